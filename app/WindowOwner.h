#pragma once

#include "RecordTable.h"
#include "WindowFlow.h"
#include "WindowPlacement.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace zvonkopad {

class FrmAbout;
class FrmGame;
class FrmGameOver;
class FrmMain;
class FrmRec;
class Platform;
class ReelSource;
class frmCombo;

// Owns the one instance of each window of a run and the records table, and
// creates each window on its first use, centred by placement.
class WindowOwner : public WindowFlow
{
public:
    WindowOwner(Platform &platform, ReelSource &reels,
                WindowPlacement &placement = toolkitPlacement());
    ~WindowOwner() override;
    WindowOwner(const WindowOwner &) = delete;
    WindowOwner &operator=(const WindowOwner &) = delete;

    // Program start: the start window alone, centred. Once it has been drawn,
    // the game window is built hidden, so that opening it costs no more
    // than showing it.
    void showStart();

    void startGame() override;
    void showAbout() override;
    void showCombo() override;
    void showRecords() override;
    void showNewRecord(int row) override;
    void showGameOver() override;
    // Hidden once the window shown in the same handler is on the screen
    // (where the window manager says so) or else has painted, or at the end
    // of the handler where none was shown; within half a second at most.
    void retire(QWidget *window) override;

    // The windows as they are now; null before their first use, and for the
    // About and combinations windows after the player has closed them.
    [[nodiscard]] FrmMain *frmMain() const { return main_.get(); }
    [[nodiscard]] FrmGame *frmGame() const { return game_.get(); }
    [[nodiscard]] FrmRec *frmRec() const { return records_.get(); }
    [[nodiscard]] FrmAbout *frmAbout() const;
    [[nodiscard]] frmCombo *combo() const;
    [[nodiscard]] FrmGameOver *frmGameOver() const { return gameOver_.get(); }
    [[nodiscard]] RecordTable &recordTable() { return table_; }

private:
    void prepareGame();
    void openFirstTime(QWidget *window);
    void opened(QWidget *window);
    void hideRetired();
    template <typename Window> Window *createDeletedOnClose();

    Platform &platform_;
    ReelSource &reels_;
    WindowPlacement &placement_;
    RecordTable table_;
    // The windows that live as long as the run are the owner's alone: closing
    // one through its frame only hides it (the game-over window's close ends
    // the run), so nothing else ever destroys them.
    std::unique_ptr<FrmMain> main_;
    std::unique_ptr<FrmGame> game_;
    // Built ahead and not yet shown; becomes game_ when the game starts.
    std::unique_ptr<FrmGame> preparedGame_;
    std::unique_ptr<FrmRec> records_;
    std::unique_ptr<FrmGameOver> gameOver_;
    // A window opened in this handler that is not yet on the screen, and the
    // windows it takes the place of, to hide once it is.
    QPointer<QWidget> arriving_;
    QList<QPointer<QWidget>> retired_;
    // These two the player destroys by closing them through their frame (Qt
    // deletes them on close) and the next opening creates them anew, so the
    // owner only follows them; it deletes them itself if they are still open
    // at its end.
    QPointer<FrmAbout> about_;
    QPointer<frmCombo> combo_;
};

} // namespace zvonkopad
