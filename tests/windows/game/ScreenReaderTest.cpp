// What a blind player is told: the one sentence each press announces, the
// names that say what every display, reel and button shows, and the game
// window built on demand while a screen reader may listen. Nothing here
// shows on screen: the beeps, boxes and windows are FrmGameTest's.
#include "GameTestSupport.h"

#include "FrmGame.h"
#include "FrmGameOver.h"
#include "FrmMain.h"
#include "FrmRec.h"
#include "GameState.h"
#include "ScriptedReels.h"
#include "SymbolNames.h"
#include "WindowOwner.h"
#include "frmCombo.h" // complete types for the owner's window pointers

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace zvonkopad::test {
namespace {

// The title the bank earns on the next press of "Играть".
QString titleFor(long bank)
{
    // The scan keeps the last match, so the highest title wins only while RankTitles runs from low
    // to high thresholds. The comparison is strict: a bank equal to a threshold has not earned
    // that title yet.
    std::string_view title = "Игрок";
    for (const RankTitle &rank : RankTitles) {
        if (bank > rank.threshold) {
            title = rank.title;
        }
    }
    // The view carries its own length, which is passed on so that the conversion does not depend
    // on a terminating null.
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

// The name comes with its capital, as it opens a sentence; expectations lower-case it wherever a
// car follows other words.
QString car(int symbol)
{
    return QString::fromUtf8(symbolName(symbol));
}

// One run's windows, with the game window open.
struct OneRun
{
    // startGame() must come before frmGame() is read. Opening the window already announces a
    // sentence, so platform.announced is not empty once a run is built.
    OneRun()
    {
        owner.startGame();
        game = owner.frmGame();
    }

    // The outcome is queued before the press, so that it is there when "cmbPlay" asks for the
    // reels.
    void spin(ReelSymbols symbols)
    {
        reels.push(symbols);
        click(game, "cmbPlay");
    }

    // The order of these members matters: owner is constructed with platform and reels, so they
    // must exist before it and outlive it.
    RecordingPlatform platform;
    ScriptedReels reels;
    WindowOwner owner{platform, reels};
    FrmGame *game = nullptr;
};

class ScreenReader : public ::testing::Test, public OneRun
{
};

struct AnnouncementCase
{
    const char *what;
    std::function<void(OneRun &)> play;
    // An empty list means that the presses must announce nothing.
    QStringList said; // "<window>: <sentence>", after the game window's opening one
};

TEST_F(ScreenReader, EachPressIsToldOnceAsOneSentence)
{
    // A spin spends its stake even when it wins. With all 1000 staked the bank is 1000 - 1000 +
    // 1000 * PayoutTable[5], so it equals the payout alone.
    const long won = 1000L * PayoutTable[5];
    const AnnouncementCase cases[] = {
        {"two stake buttons",
         [](OneRun &t) {
             click(t.game, "Cmd10");
             click(t.game, "Cmd50");
         },
         {"FrmGame: Ставка 10", "FrmGame: Ставка 60"}},
        {"a refused stake tells the stake kept",
         [](OneRun &t) {
             // The whole bank is already staked, so one more cannot be added; the second press
             // still speaks and repeats 1000.
             click(t.game, "CmdAll");
             click(t.game, "Cmd1");
         },
         {"FrmGame: Ставка 1000", "FrmGame: Ставка 1000"}},
        {"reset", [](OneRun &t) { click(t.game, "CmdCancel"); }, {"FrmGame: Ставка 0"}},
        {"a loss: the three cars, the stake lost, the bank",
         [](OneRun &t) {
             click(t.game, "Cmd10");
             // Drops the stake's own sentence, leaving only what the spin says: 1000 - 10 = 990.
             t.platform.announced.clear();
             t.spin({3, 2, 5});
         },
         {"FrmGame: " + car(3) + ", " + car(2).toLower() + ", " + car(5).toLower() +
          ". Проигрыш 10. Банк 990."}},
        {"a win: the three of a kind, the payout, the bank",
         [](OneRun &t) {
             click(t.game, "CmdAll");
             t.platform.announced.clear();
             // Since the whole bank was staked, payout and bank are the same number, and one
             // argument fills both places marked %1.
             t.spin({0, 0, 0});
         },
         {QStringLiteral("FrmGame: Три белых седана! Выигрыш %1. Банк %1.")
              .arg(1000L * PayoutTable[0])}},
        {"a new title comes first in the spin's sentence",
         [](OneRun &t) {
             click(t.game, "CmdAll");
             // This win raises the bank, but the title it earns is told only on the following
             // press, which here is the losing spin: a pair pays nothing, and the bank ends at won
             // - 10.
             t.spin({5, 5, 5});
             click(t.game, "Cmd10");
             t.platform.announced.clear();
             t.spin({3, 3, 4});
         },
         {QStringLiteral("FrmGame: Новое звание: %1. %2, %3, %4. Проигрыш 10. Банк %5.")
              .arg(titleFor(won), car(3), car(3).toLower(), car(4).toLower())
              .arg(won - 10)}},
        {"a spin refused for want of a stake tells nothing",
         [](OneRun &t) { t.spin({0, 1, 2}); },
         {}},
        {"but a new title all the same",
         [](OneRun &t) {
             click(t.game, "CmdAll");
             t.spin({5, 5, 5});
             t.platform.announced.clear();
             // The winning spin used up the stake, so this press cannot spin; the title is the
             // whole sentence.
             click(t.game, "cmbPlay");
         },
         {"FrmGame: Новое звание: " + titleFor(won) + "."}},
        {"the spin that empties the bank ends with the game",
         [](OneRun &t) {
             click(t.game, "CmdAll");
             t.platform.announced.clear();
             // Losing all 1000 leaves 0, and the end of the game is told in the same sentence by
             // the game window, not by the game-over window.
             t.spin({1, 2, 3});
         },
         {"FrmGame: " + car(1) + ", " + car(2).toLower() + ", " + car(3).toLower() +
          ". Проигрыш 1000. Банк 0. Игра окончена!!!"}},
        {"a place in the records",
         [](OneRun &t) { click(t.game, "cmdRec"); },
         {"FrmRec: Место 1 в рекордах, 1000. Введите имя и нажмите OK."}},
        {"a name saved",
         [](OneRun &t) {
             click(t.game, "cmdRec");
             t.platform.announced.clear();
             // A bank of 1000 takes row 1 of a fresh table, hence "Text1" and its button "CmdOK1".
             child<QLineEdit>(t.owner.frmRec(), "Text1")->setText(QStringLiteral("Иван"));
             click(t.owner.frmRec(), "CmdOK1");
         },
         {"FrmRec: Имя Иван сохранено в строке 1."}},
        {"a row saved with no name",
         [](OneRun &t) {
             click(t.game, "cmdRec");
             t.platform.announced.clear();
             click(t.owner.frmRec(), "CmdOK1");
         },
         {"FrmRec: Строка 1 сохранена."}},
        {"the records opened from the menu tell nothing",
         [](OneRun &t) { trigger(t.game, "mnuRec"); },
         {}},
    };
    for (const AnnouncementCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own run, with a bank of 1000, no stake and no saved records, so the
        // cases do not depend on their order.
        OneRun fresh;
        fresh.platform.announced.clear();
        c.play(fresh);
        // Whole lists are compared, so an extra, repeated or misplaced sentence fails as well as a
        // wrong one.
        EXPECT_EQ(fresh.platform.announced, c.said);
    }
}

TEST_F(ScreenReader, TheGameWindowTellsWhatItOpensWith)
{
    EXPECT_EQ(platform.announced,
              QStringList{"FrmGame: " + car(OpeningSymbol) + ", " + car(OpeningSymbol).toLower() +
                          ", " + car(OpeningSymbol).toLower() +
                          ". Банк 1000. Ставка 0. Звание: Игрок."});
}

// The name box of the row taken has the focus, whichever row it is.
TEST_F(ScreenReader, ThePlaceTakenHasTheFocusInItsNameBox)
{
    click(game, "cmdRec"); // 1000: row 1
    click(game, "Cmd10");
    // Three different cars lose the stake of 10, giving the 990 that ranks below the first 1000.
    spin({0, 1, 2});
    click(game, "cmdRec"); // 990: row 2, the first pushed down
    FrmRec *records = owner.frmRec();
    // Qt reports a focus widget only for an active window, so the check has to wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(records));
    EXPECT_EQ(QApplication::focusWidget(), child(records, "Text2"));
    EXPECT_EQ(platform.announced.last(),
              "FrmRec: Место 2 в рекордах, 990. Введите имя и нажмите OK.");
}

TEST_F(ScreenReader, EveryDisplayReelAndPictureIsNamedByWhatItShows)
{
    click(game, "Cmd50");
    // Each reel gets a different car, so a name taken from the wrong reel shows up. The loss
    // leaves 1000 - 50 = 950.
    spin({3, 0, 4});
    // A new stake after the spin starts from 0 and shows 10, while the bank display stays at 950
    // until the next spin.
    click(game, "Cmd10");
    // The owner's other windows are opened here so that the pointers in the table below are set.
    owner.showStart();
    owner.showRecords();
    owner.showGameOver();
    struct Name
    {
        const QWidget *window;
        const char *control; // nullptr: the window itself
        QString name;
    };
    // The number after the underscore is the box's own car: "Picture3_5" names car 5 although the
    // third reel shows car 4.
    const Name names[] = {
        {game, "lblScore", "Банк: 950"},
        {game, "lblStavka", "Ставка: 10"},
        {game, "Picture1", "Левый барабан: " + car(3).toLower()},
        {game, "Picture2", "Средний барабан: " + car(0).toLower()},
        {game, "Picture3", "Правый барабан: " + car(4).toLower()},
        // Each box says its reel and car, shown or not: flat review reads the shown one.
        {game, "Picture1_3", "Левый барабан: " + car(3).toLower()},
        {game, "Picture3_5", "Правый барабан: " + car(5).toLower()},
        {owner.frmMain(), "Image1", "Казино: рулетка, игорный стол, кости и карты"},
        {owner.frmGameOver(), nullptr, "Игра окончена!!!"},
        {owner.frmRec(), "CmdOK1", "OK, строка 1"},
        {owner.frmRec(), "CmdOK5", "OK, строка 5"},
    };
    for (const Name &n : names) {
        SCOPED_TRACE(n.control ? n.control : "window");
        // Stops the test before a window that was not opened is searched for its control.
        ASSERT_NE(n.window, nullptr);
        const QWidget *named = n.control ? child(n.window, n.control) : n.window;
        EXPECT_EQ(named->accessibleName(), n.name);
    }
}

} // namespace
} // namespace zvonkopad::test
