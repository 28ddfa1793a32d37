#pragma once

#include "RecordTable.h"
#include "WindowFlow.h"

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
// creates each window on its first use.
class WindowOwner : public WindowFlow
{
public:
    WindowOwner(Platform &platform, ReelSource &reels);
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
    void showGameOver() override;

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

    Platform &platform_;
    ReelSource &reels_;
    RecordTable table_;
    std::unique_ptr<FrmMain> main_;
    std::unique_ptr<FrmGame> game_;
    // Built ahead and not yet shown; becomes game_ when the game starts.
    std::unique_ptr<FrmGame> preparedGame_;
    std::unique_ptr<FrmRec> records_;
    std::unique_ptr<FrmGameOver> gameOver_;
    // Closed through their frame these two are destroyed; the next opening
    // creates them anew.
    QPointer<FrmAbout> about_;
    QPointer<frmCombo> combo_;
};

} // namespace zvonkopad
