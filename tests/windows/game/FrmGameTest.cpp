// The game window's handlers: what each one does to the bank, the stake, the
// reels and the rank title, and the exact beeps, message boxes and windows
// that go with it.
#include "GameTestSupport.h"

#include "FrmAbout.h"
#include "FrmGameOver.h"
#include "FrmRec.h"
#include "GameState.h"
#include "RecordTable.h"
#include "ScriptedReels.h"
#include "SymbolNames.h"
#include "WindowOwner.h"
#include "frmCombo.h" // complete types for the owner's window pointers

#include <QMenuBar>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zvonkopad::test {
namespace {

const QString NoMoney = message("Не хватает денег", "Звонкопад");
const QString NoStake = message("Сделайте ставку!", "Сделайте ставку!");

QStringList calls(std::initializer_list<QString> expected)
{
    return QStringList(expected);
}

// Builds stakes and plays spins on one game window the way a player does,
// through its buttons.
class Player
{
public:
    Player(FrmGame *&game, ScriptedReels &reels) : game_(game), reels_(reels) {}

    void stake(Amount amount) const
    {
        for (const auto &[button, value] :
             {std::pair{"Cmd100", 100}, {"Cmd50", 50}, {"Cmd10", 10}, {"Cmd5", 5}, {"Cmd1", 1}}) {
            while (amount >= value) {
                click(game_, button);
                amount -= value;
            }
        }
    }

    void spin(ReelSymbols symbols) const
    {
        reels_.push(symbols);
        click(game_, "cmbPlay");
    }

    // Winning spins on symbol 0 (twice the stake) and losing ones take the
    // bank to any positive amount; all-in wins double it, so a few dozen
    // spins reach any bank a test asks for.
    void reachBank(const Amount &target) const
    {
        constexpr int MostSpins = 64;
        for (int spins = 0; shownBank(game_) != target; ++spins) {
            if (spins == MostSpins) {
                throw std::runtime_error("the bank " + formatAmount(shownBank(game_)) +
                                         " did not reach " + formatAmount(target) + " in " +
                                         std::to_string(MostSpins) + " spins");
            }
            const Amount bank = shownBank(game_);
            if (target > bank && target - bank >= bank) {
                click(game_, "CmdAll");
                spin({0, 0, 0});
            } else if (target > bank) {
                stake(target - bank);
                spin({0, 0, 0});
            } else {
                stake(bank - target);
                spin({4, 4, 2});
            }
        }
    }

private:
    FrmGame *&game_;
    ScriptedReels &reels_;
};

// A run in the game window, opened through the owner of the windows.
class GameWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner.startGame();
        game = owner.frmGame();
        platform.take();
    }

    [[nodiscard]] QString bank() const { return text(game, "lblScore"); }
    [[nodiscard]] QString stavka() const { return text(game, "lblStavka"); }
    [[nodiscard]] QString zvanie() const { return text(game, "lblZvanie"); }

    RecordingPlatform platform;
    ScriptedReels reels;
    WindowOwner owner{platform, reels};
    FrmGame *game = nullptr;
    Player player{game, reels};
};

// The game window alone, with every window opening logged beside the beeps.
class GameHandlers : public ::testing::Test
{
protected:
    RecordingPlatform platform;
    ScriptedReels reels;
    RecordTable table;
    LoggingFlow flow{platform};
    FrmGame window{platform, flow, table, reels};
    FrmGame *game = &window;
    Player player{game, reels};
};

TEST_F(GameWindow, OpensWithTheStartingBankAndSymbolFiveOnEveryReel)
{
    EXPECT_TRUE(game->isVisible());
    EXPECT_EQ(bank(), "1000");
    EXPECT_EQ(stavka(), "0");
    EXPECT_EQ(zvanie(), "Игрок");
    EXPECT_EQ(shownSymbols(*game), (std::array{5, 5, 5}));
    EXPECT_EQ(game->focusWidget(), child(game, "Cmd1"));
    EXPECT_EQ(game->windowTitle(), "Звонкопад");
    EXPECT_FALSE(game->windowIcon().isNull());
    EXPECT_EQ(dominantColour(grabClient(*game), {0, 240, 8, 65}), 0x000000u);
    EXPECT_TRUE(platform.calls.isEmpty());
}

TEST_F(GameWindow, PlaysAWholeTurnAndShowsOnlyTheNewSymbols)
{
    click(game, "Cmd10");
    EXPECT_EQ(stavka(), "10");
    EXPECT_TRUE(platform.take().isEmpty()); // "$10" is silent

    player.spin({0, 1, 2});
    EXPECT_EQ(platform.take(), calls({"beep"}));
    EXPECT_EQ(bank(), "990");
    EXPECT_EQ(stavka(), "0");
    EXPECT_EQ(zvanie(), "Игрок");
    EXPECT_EQ(shownSymbols(*game), (std::array{0, 1, 2}));
    for (int r = 0; r < FrmGame::ReelCount; ++r) {
        EXPECT_EQ(child(game, QStringLiteral("Picture%1").arg(r + 1))->accessibleDescription(),
                  QString::fromUtf8(symbolName(r)))
            << "a screen reader hears the new car";
    }

    // A new symbol replaces the old one; an equal one leaves it showing.
    player.stake(5);
    player.spin({2, 1, 2});
    EXPECT_EQ(shownSymbols(*game), (std::array{2, 1, 2}));
    EXPECT_EQ(bank(), "985");
    EXPECT_TRUE(game->isVisible());
}

struct SpinCase
{
    int stake; // 0: "Ва Банк"
    ReelSymbols symbols;
    const char *bankAfter;
};

void PrintTo(const SpinCase &c, std::ostream *out)
{
    *out << c.bankAfter;
}

class Spins : public GameWindow, public ::testing::WithParamInterface<SpinCase>
{
};

TEST_P(Spins, PayTheStakeTimesTheSymbolsMultiplierOnlyForThreeEqualSymbols)
{
    const SpinCase &c = GetParam();
    if (c.stake == 0) {
        click(game, "CmdAll");
    } else {
        player.stake(c.stake);
    }
    player.spin(c.symbols);
    EXPECT_EQ(bank(), c.bankAfter);
    EXPECT_EQ(stavka(), "0");
    EXPECT_TRUE(game->isVisible());
    EXPECT_EQ(owner.frmGameOver(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(GameWindow, Spins,
                         ::testing::Values(SpinCase{10, {3, 3, 3}, "1290"}, // 30 times, not 20
                                           SpinCase{10, {0, 0, 0}, "1010"},
                                           SpinCase{10, {4, 4, 2}, "990"},
                                           SpinCase{10, {2, 4, 4}, "990"},
                                           // all-in on symbol 5: 0 after the stake, then 100 times
                                           SpinCase{0, {5, 5, 5}, "100000"}));

TEST_F(GameWindow, AllInThatLosesHidesTheGameAndOpensTheGameOverWindow)
{
    click(game, "CmdAll");
    platform.take();
    player.spin({4, 4, 2});

    EXPECT_EQ(bank(), "0");
    EXPECT_EQ(stavka(), "0");
    EXPECT_FALSE(game->isVisible());
    ASSERT_NE(owner.frmGameOver(), nullptr);
    EXPECT_TRUE(owner.frmGameOver()->isVisible());
    // Hiding is not closing: the run goes on in the game-over window.
    EXPECT_EQ(platform.take(), calls({"beep"}));
}

TEST_F(GameHandlers, BankruptcyShowsTheEmptyBankThenHidesBeforeTheGameOverWindow)
{
    window.show();
    bool visibleAtGameOver = true;
    QString bankAtGameOver;
    flow.onGameOver = [&] {
        visibleAtGameOver = window.isVisible();
        bankAtGameOver = text(game, "lblScore");
    };
    click(game, "CmdAll");
    player.spin({1, 2, 3});
    EXPECT_EQ(platform.take(), calls({"beep", "beep", "showGameOver"}));
    EXPECT_FALSE(visibleAtGameOver);
    EXPECT_EQ(bankAtGameOver, "0");
    EXPECT_EQ(text(game, "lblStavka"), "0");
}

TEST_F(GameHandlers, BankruptcyTestActsOnlyOnAnEmptyBank)
{
    window.show();
    window.bunkrot(1);
    EXPECT_TRUE(window.isVisible());
    window.bunkrot(-1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(platform.take(), calls({"showGameOver"}));
}

struct HandlerCase
{
    const char *control;
    bool menuItem;
    std::vector<const char *> calls;
    const char *stavkaAfter;
};

void PrintTo(const HandlerCase &c, std::ostream *out)
{
    *out << c.control;
}

class Handlers : public GameHandlers, public ::testing::WithParamInterface<HandlerCase>
{
};

TEST_P(Handlers, MakeTheirCallsInOrder)
{
    const HandlerCase &c = GetParam();
    if (c.menuItem) {
        trigger(game, c.control);
    } else {
        click(game, c.control);
    }
    QStringList expected;
    for (const char *call : c.calls) {
        expected << QString::fromUtf8(call);
    }
    EXPECT_EQ(platform.take(), expected);
    EXPECT_EQ(text(game, "lblStavka"), c.stavkaAfter);
    EXPECT_EQ(text(game, "lblScore"), "1000");
    EXPECT_EQ(shownSymbols(window), (std::array{5, 5, 5}));
}

INSTANTIATE_TEST_SUITE_P(
    GameWindow, Handlers,
    ::testing::Values(
        HandlerCase{"Cmd1", false, {"beep"}, "1"}, HandlerCase{"Cmd5", false, {"beep"}, "5"},
        HandlerCase{"Cmd10", false, {}, "10"}, HandlerCase{"Cmd30", false, {"beep"}, "30"},
        HandlerCase{"Cmd50", false, {"beep"}, "50"}, HandlerCase{"Cmd100", false, {"beep"}, "100"},
        HandlerCase{"CmdAll", false, {"beep"}, "1000"},
        HandlerCase{"CmdCancel", false, {"beep"}, "0"},
        HandlerCase{"cmdCombo", false, {"showCombo", "beep"}, "0"},
        HandlerCase{"cmbPlay", false, {"beep", "message Сделайте ставку! | Сделайте ставку!"}, "0"},
        HandlerCase{"cmdRec", false, {"showRecords"}, "0"},
        HandlerCase{"mnuAddInRec", true, {"showRecords"}, "0"},
        HandlerCase{"mnuRec", true, {"showRecords"}, "0"},
        HandlerCase{"mnuAbout", true, {"showAbout"}, "0"},
        HandlerCase{"mnuExit", true, {"endProgram"}, "0"}),
    [](const auto &info) { return std::string(info.param.control); });

struct RefusalCase
{
    const char *name;
    int built;      // stake built with the buttons first
    bool thenAllIn; // and then "Ва Банк"
    const char *control;
    bool refused;
    bool beeps;
    const char *stavkaAfter;
};

void PrintTo(const RefusalCase &c, std::ostream *out)
{
    *out << c.name;
}

class StakeLimit : public GameHandlers, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(StakeLimit, RefusesAStakeAboveTheBankAndKeepsEverythingElse)
{
    const RefusalCase &c = GetParam();
    player.stake(c.built);
    if (c.thenAllIn) {
        click(game, "CmdAll");
    }
    platform.take();

    click(game, c.control);
    QStringList expected;
    if (c.beeps) {
        expected << "beep";
    }
    if (c.refused) {
        expected << NoMoney;
        EXPECT_EQ(platform.messageParent, &window);
    }
    EXPECT_EQ(platform.take(), expected);
    EXPECT_EQ(text(game, "lblStavka"), c.stavkaAfter);
    EXPECT_EQ(text(game, "lblScore"), "1000");
    EXPECT_EQ(text(game, "lblZvanie"), "Игрок");
    EXPECT_EQ(shownSymbols(window), (std::array{5, 5, 5}));
}

INSTANTIATE_TEST_SUITE_P(
    GameWindow, StakeLimit,
    ::testing::Values(RefusalCase{"ReachingTheBankExactly", 900, false, "Cmd100", false, true,
                                  "1000"},
                      RefusalCase{"PassingTheBank", 950, false, "Cmd100", true, true, "950"},
                      RefusalCase{"SilentTen", 995, false, "Cmd10", true, false, "995"},
                      RefusalCase{"FiveBeepsFirst", 996, false, "Cmd5", true, true, "996"},
                      RefusalCase{"AllInReplacesTheStake", 30, true, "Cmd1", true, true, "1000"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GameWindow, RefusedSpinLeavesBankStakeAndReelsOfTheLastSpin)
{
    player.stake(10);
    player.spin({1, 2, 3});
    platform.take();

    click(game, "cmbPlay");
    EXPECT_EQ(platform.take(), calls({"beep", NoStake}));
    EXPECT_EQ(platform.messageParent, game);
    EXPECT_EQ(bank(), "990");
    EXPECT_EQ(stavka(), "0");
    EXPECT_EQ(shownSymbols(*game), (std::array{1, 2, 3}));

    click(game, "CmdCancel"); // with a stake of 0 it still beeps
    EXPECT_EQ(platform.take(), calls({"beep"}));
    EXPECT_EQ(stavka(), "0");
}

struct RankCase
{
    int bank;
    const char *title;
};

void PrintTo(const RankCase &c, std::ostream *out)
{
    *out << c.bank;
}

class RankTitle : public GameWindow, public ::testing::WithParamInterface<RankCase>
{
};

TEST_P(RankTitle, IsEarnedOnlyAboveEachThreshold)
{
    player.reachBank(GetParam().bank);
    click(game, "cmbPlay"); // refused, but the title follows the bank
    EXPECT_EQ(zvanie(), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(GameWindow, RankTitle,
                         ::testing::Values(RankCase{1500, "Игрок"}, RankCase{1501, "игрок"},
                                           RankCase{3000, "игрок"}, RankCase{3001, "любитель"},
                                           RankCase{5000, "любитель"},
                                           RankCase{5001, "профессионал"},
                                           RankCase{7000, "профессионал"},
                                           RankCase{7001, "счастливчик"}),
                         [](const auto &info) { return std::to_string(info.param.bank); });

// Logs the rank display as it reads when each beep sounds.
class TitleAtBeep : public RecordingPlatform
{
public:
    void beep() override
    {
        RecordingPlatform::beep();
        calls << QStringLiteral("title ") + title();
    }
    std::function<QString()> title;
};

TEST(GameWindowRank, LagsOnePressBehindTheBankAndNeverReturnsToTheStartingTitle)
{
    TitleAtBeep platform;
    ScriptedReels reels;
    RecordTable table;
    LoggingFlow flow{platform};
    FrmGame window{platform, flow, table, reels};
    FrmGame *game = &window;
    const Player player{game, reels};
    platform.title = [&] { return text(game, "lblZvanie"); };

    player.reachBank(1400);
    player.stake(725);
    platform.take();
    player.spin({1, 1, 1}); // 1400 - 725 + 5 * 725
    EXPECT_EQ(text(game, "lblScore"), "4300");
    EXPECT_EQ(platform.take(), calls({"beep", "title Игрок"}));

    // The next press brings the title up to date before its beep, refused or not.
    click(game, "cmbPlay");
    EXPECT_EQ(platform.take(), calls({"beep", "title любитель", NoStake}));

    player.reachBank(2000);
    click(game, "cmbPlay");
    EXPECT_EQ(text(game, "lblZvanie"), "игрок");
    player.reachBank(1000);
    click(game, "cmbPlay");
    EXPECT_EQ(text(game, "lblZvanie"), "игрок");
}

class RecordsAction : public GameWindow, public ::testing::WithParamInterface<const char *>
{
protected:
    void act() const
    {
        if (QString::fromUtf8(GetParam()).startsWith("mnu")) {
            trigger(game, GetParam());
        } else {
            click(game, GetParam());
        }
    }
};

TEST_P(RecordsAction, PutsTheBankIntoTheTableAndShowsTheRowItTook)
{
    player.stake(30); // a stake not yet played is still part of the bank
    platform.take();
    act();
    EXPECT_EQ(owner.recordTable().row(1).scoreText, "1000");
    EXPECT_TRUE(owner.recordTable().row(1).editable);
    ASSERT_NE(owner.frmRec(), nullptr);
    EXPECT_TRUE(owner.frmRec()->isVisible());
    EXPECT_TRUE(platform.take().isEmpty());
}

TEST_P(RecordsAction, DoesNothingForABankBelowEveryRow)
{
    player.reachBank(9);
    platform.take();
    act();
    EXPECT_EQ(owner.recordTable().row(5).scoreText, "10");
    EXPECT_FALSE(owner.recordTable().row(5).editable);
    EXPECT_EQ(owner.frmRec(), nullptr);
    EXPECT_TRUE(platform.take().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(GameWindow, RecordsAction, ::testing::Values("cmdRec", "mnuAddInRec"),
                         [](const auto &info) { return std::string(info.param); });

TEST_F(GameWindow, RecordsMenuItemShowsTheTableUnchanged)
{
    trigger(game, "mnuRec");
    ASSERT_NE(owner.frmRec(), nullptr);
    EXPECT_TRUE(owner.frmRec()->isVisible());
    EXPECT_EQ(owner.recordTable().row(1).scoreText, "100");
    EXPECT_FALSE(owner.recordTable().row(1).editable);
    EXPECT_TRUE(platform.take().isEmpty());
}

TEST_F(GameWindow, ClosingThroughTheFrameEndsTheProgramWithoutABeep)
{
    EXPECT_TRUE(game->close());
    EXPECT_EQ(platform.take(), calls({"endProgram"}));
}

struct ColourCase
{
    const char *item;
    QRgb colour;
    bool beeps;
};

void PrintTo(const ColourCase &c, std::ostream *out)
{
    *out << c.item;
}

class ColourMenu : public GameWindow, public ::testing::WithParamInterface<ColourCase>
{
};

TEST_P(ColourMenu, ColoursOnlyTheWindowBackground)
{
    const ColourCase &c = GetParam();
    if (c.colour == 0x000000) {
        trigger(game, "mnuGrey"); // so that black is a change to see
        platform.take();
    }
    const QImage before = grabClient(*game);
    const QImage barBefore = game->menuBar()->grab().toImage();

    trigger(game, c.item);
    EXPECT_EQ(platform.take(), c.beeps ? calls({"beep"}) : calls({}));

    const QImage after = grabClient(*game);
    EXPECT_EQ(hex(after.pixel(3, 270)), hex(c.colour)) << "the window's own background";
    // The transparent labels show it around their red text.
    EXPECT_EQ(hex(dominantColour(after, {24, 8, 152, 17})), hex(c.colour));
    EXPECT_EQ(hex(dominantColour(after, {176, 0, 105, 25})), hex(c.colour));
    // The opaque labels keep their own colours.
    EXPECT_EQ(hex(dominantColour(after, {16, 312, 393, 24})), "#E9B436");
    EXPECT_EQ(hex(dominantColour(after, {97, 337, 231, 24})), "#800000");
    // Picture, reels, displays and buttons are drawn exactly as before.
    for (const char *name : {"Image1", "Picture1", "Picture2", "Picture3", "lblScore", "lblStavka",
                             "cmdCombo", "cmbPlay", "cmdRec", "Cmd1", "Cmd5", "Cmd10", "Cmd30",
                             "Cmd50", "Cmd100", "CmdAll", "CmdCancel"}) {
        const QRect area = child(game, name)->geometry();
        EXPECT_EQ(after.copy(area), before.copy(area)) << name;
    }
    EXPECT_EQ(game->menuBar()->grab().toImage(), barBefore) << "the menu bar keeps its look";
}

INSTANTIATE_TEST_SUITE_P(GameWindow, ColourMenu,
                         ::testing::Values(ColourCase{"mnuBlack", 0x000000, true},
                                           ColourCase{"mnuSBlue", 0x0000FF, false},
                                           ColourCase{"mnuBlue", 0x000080, false},
                                           ColourCase{"mnuTBlue", 0x000040, false},
                                           ColourCase{"mnuSGreen", 0x00C000, false},
                                           ColourCase{"mnuGreen", 0x008000, false},
                                           ColourCase{"mnuTGreen", 0x004000, false},
                                           ColourCase{"mnuSalat", 0x80FF80, false},
                                           ColourCase{"mnuGrey", 0x808080, false}),
                         [](const auto &info) { return std::string(info.param.item); });

TEST_F(GameWindow, BlackBeepsEveryTimeAndTheOtherColoursNever)
{
    trigger(game, "mnuBlack");
    trigger(game, "mnuBlack");
    trigger(game, "mnuGrey");
    trigger(game, "mnuGrey");
    EXPECT_EQ(platform.take(), calls({"beep", "beep"}));
}

} // namespace
} // namespace zvonkopad::test
