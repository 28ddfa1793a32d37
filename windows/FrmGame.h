#pragma once

#include "Amount.h"
#include "ReelSource.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QLabel;
class QString;

namespace zvonkopad {

class FaceButton;
class GameState;
class Platform;
class RecordTable;
class ReelSource;
class WindowFlow;
struct SpinOutcome;

// The slot machine. Each handler calls one operation of the game or of the
// records table and then refreshes the displays from what it leaves.
//
// Every control, menu and menu item carries its name as objectName. A reel is
// a small container named "Picture1" to "Picture3" holding its six boxes,
// named "Picture1_0" to "Picture1_5" and carrying their symbol as the
// dynamic property "index".
class FrmGame : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int ReelCount = std::tuple_size_v<ReelSymbols>;
    static constexpr int BoxesPerReel = SymbolCount;

    FrmGame(Platform &platform, WindowFlow &flow, RecordTable &records, ReelSource &reels);
    ~FrmGame() override;

    // The bankruptcy test after every spin: at 0 or less the game window
    // hides for good and the game-over window opens.
    void bunkrot(const Amount &score);

    // Makes reel 0 (left), 1 or 2 show the box of one symbol and no other.
    void showReel(int reel, int symbol);

protected:
    // Closing through the frame ends the run, as "Выход" does; hiding in
    // bunkrot is not a close and does not come here.
    void closeEvent(QCloseEvent *event) override;

private:
    // The rows of the button table and of the colour menu, one named row per
    // control, so what a control does stands beside its look.
    struct Button;
    struct ColourItem;
    struct Rows;

    void createControls();
    void createMenus();

    void Cmd1_Click();
    void Cmd5_Click();
    void Cmd10_Click();
    void Cmd30_Click();
    void Cmd50_Click();
    void Cmd100_Click();
    void CmdAll_Click();
    void CmdCancel_Click();
    void cmbPlay_Click();
    void cmdRec_Click();
    void cmdCombo_Click();

    void mnuBlack_Click();
    void mnuSBlue_Click();
    void mnuBlue_Click();
    void mnuTBlue_Click();
    void mnuSGreen_Click();
    void mnuGreen_Click();
    void mnuTGreen_Click();
    void mnuSalat_Click();
    void mnuGrey_Click();
    void mnuRec_Click();
    void mnuAddInRec_Click();
    void mnuExit_Click();
    void mnuAbout_Click();

    // What every stake button does with its own row: the beep if the row
    // says so, then its amount.
    void addStake(const Button &button);
    // What every colour item does with its own row.
    void showColour(const ColourItem &item);
    // What the records button and its menu item both do.
    void addToRecords();

    void showScore();
    void showStavka(const QString &text);
    void showZvanie();
    // A display's accessible name: what it shows, then its value ("Банк: 940").
    static void nameDisplay(QLabel *display, const char *what);

    // What a screen reader is told of a press, in one sentence.
    void announceStavka();
    void announceSpin(const QString &newTitle, const Amount &stake, const SpinOutcome &outcome);
    // "Левый барабан: золотой седан": reel 0 to 2 showing symbol.
    [[nodiscard]] static QString reelName(int reel, int symbol);
    // "Серебристый хэтчбек, серо-голубой седан, золотой седан".
    [[nodiscard]] static QString reelsSentence(int left, int middle, int right);

    Platform &platform_;
    WindowFlow &flow_;
    RecordTable &records_;
    std::unique_ptr<GameState> state_;

    QLabel *lblZvanie_ = nullptr;
    QLabel *lblScore_ = nullptr;
    QLabel *lblStavka_ = nullptr;
    std::array<QWidget *, ReelCount> reel_{};
    std::array<std::array<QWidget *, BoxesPerReel>, ReelCount> boxes_{};
};

} // namespace zvonkopad
