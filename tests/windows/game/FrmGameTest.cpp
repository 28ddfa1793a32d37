// The game window's handlers: what each one does to the bank, the stake, the
// reels and the rank title, and the exact beeps, message boxes and windows
// that go with it.
#include "GameTestSupport.h"
#include "GameWindowTable.h"

#include "FrmAbout.h"
#include "FrmGameOver.h"
#include "FrmRec.h"
#include "GameState.h"
#include "RecordTable.h"
#include "ScriptedReels.h"
#include "SymbolNames.h"
#include "WindowOwner.h"
#include "frmCombo.h" // complete types for the owner's window pointers

#include <QAction>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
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

    // The largest stake buttons first; "$1" makes up any rest.
    void stake(Amount amount) const
    {
        std::vector<const GameButton *> buttons;
        for (const GameButton &button : GameButtons) {
            if (button.stake != 0) {
                buttons.push_back(&button);
            }
        }
        std::sort(buttons.begin(), buttons.end(),
                  [](const GameButton *a, const GameButton *b) { return a->stake > b->stake; });
        for (const GameButton *button : buttons) {
            while (amount >= button->stake) {
                click(game_, button->name);
                amount -= button->stake;
            }
        }
    }

    void spin(ReelSymbols symbols) const
    {
        reels_.push(symbols);
        click(game_, "cmbPlay");
    }

    // Winning spins on symbol 0 and losing ones take the bank to any positive
    // amount; all-in wins multiply it, so a few dozen spins reach any bank a
    // test asks for. A win gains the stake times one less than the payout: a
    // loss first makes the gap a whole number of such gains.
    void reachBank(const Amount &target) const
    {
        constexpr int MostSpins = 64;
        const long gain = PayoutTable[0] - 1;
        for (int spins = 0; shownBank(game_) != target; ++spins) {
            if (spins == MostSpins) {
                throw std::runtime_error("the bank " + formatAmount(shownBank(game_)) +
                                         " did not reach " + formatAmount(target) + " in " +
                                         std::to_string(MostSpins) + " spins");
            }
            const Amount bank = shownBank(game_);
            const Amount gap = target - bank;
            const Amount rest = gap > 0 ? Amount(gap % gain) : Amount(0);
            if (gap > 0 && gap >= bank * gain) {
                click(game_, "CmdAll");
                spin({0, 0, 0});
            } else if (gap > 0 && rest == 0) {
                stake(gap / gain);
                spin({0, 0, 0});
            } else {
                stake(gap > 0 ? Amount(gain - rest) : Amount(-gap));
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
    EXPECT_EQ(game->focusWidget(), child(game, GameFocusOrder[0]));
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
};

void PrintTo(const SpinCase &c, std::ostream *out)
{
    *out << c.stake << " on " << c.symbols[0] << c.symbols[1] << c.symbols[2];
}

class Spins : public GameWindow, public ::testing::WithParamInterface<SpinCase>
{
};

TEST_P(Spins, PayTheStakeTimesTheSymbolsMultiplierOnlyForThreeEqualSymbols)
{
    // The multipliers themselves are the rules' table, pinned by its own test.
    const SpinCase &c = GetParam();
    const long staked = c.stake == 0 ? 1000 : c.stake;
    const bool three = c.symbols[0] == c.symbols[1] && c.symbols[1] == c.symbols[2];
    const long won = three ? staked * PayoutTable[static_cast<std::size_t>(c.symbols[0])] : 0;
    if (c.stake == 0) {
        click(game, "CmdAll");
    } else {
        player.stake(c.stake);
    }
    player.spin(c.symbols);
    EXPECT_EQ(bank(), QString::number(1000 - staked + won));
    EXPECT_EQ(stavka(), "0");
    EXPECT_TRUE(game->isVisible());
    EXPECT_EQ(owner.frmGameOver(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(GameWindow, Spins,
                         ::testing::Values(SpinCase{10, {3, 3, 3}}, SpinCase{10, {0, 0, 0}},
                                           SpinCase{10, {4, 4, 2}}, SpinCase{10, {2, 4, 4}},
                                           // all-in on symbol 5: 0 after the stake, then the win
                                           SpinCase{0, {5, 5, 5}}));

TEST_F(GameWindow, AllInThatLosesHidesTheGameAndOpensTheGameOverWindow)
{
    click(game, "CmdAll");
    platform.take();
    player.spin({4, 4, 2});

    EXPECT_EQ(bank(), "0");
    EXPECT_EQ(stavka(), "0");
    ASSERT_NE(owner.frmGameOver(), nullptr);
    // Once the game-over window has painted: no moment without a window.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !game->isVisible(); }));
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
    std::string stavkaAfter;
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
    EXPECT_EQ(text(game, "lblStavka"), QString::fromStdString(c.stavkaAfter));
    EXPECT_EQ(text(game, "lblScore"), "1000");
    EXPECT_EQ(shownSymbols(window), (std::array{5, 5, 5}));
}

// The stake buttons from their table rows, the other controls here; the
// colour items have their own cases below.
std::vector<HandlerCase> handlerCases()
{
    std::vector<HandlerCase> cases;
    for (const GameButton &button : GameButtons) {
        if (button.stake != 0) {
            cases.push_back(
                {button.name, false,
                 button.beeps ? std::vector<const char *>{"beep"} : std::vector<const char *>{},
                 std::to_string(button.stake)});
        }
    }
    const HandlerCase others[] = {
        HandlerCase{"CmdAll", false, {"beep"}, "1000"},
        HandlerCase{"CmdCancel", false, {"beep"}, "0"},
        HandlerCase{"cmdCombo", false, {"showCombo", "beep"}, "0"},
        HandlerCase{"cmbPlay", false, {"beep", "message Сделайте ставку! | Сделайте ставку!"}, "0"},
        HandlerCase{"cmdRec", false, {"showRecords"}, "0"},
        HandlerCase{"mnuAddInRec", true, {"showRecords"}, "0"},
        HandlerCase{"mnuRec", true, {"showRecords"}, "0"},
        HandlerCase{"mnuAbout", true, {"showAbout"}, "0"},
        HandlerCase{"mnuExit", true, {"endProgram"}, "0"},
    };
    cases.insert(cases.end(), std::begin(others), std::end(others));
    return cases;
}

INSTANTIATE_TEST_SUITE_P(GameWindow, Handlers, ::testing::ValuesIn(handlerCases()),
                         [](const auto &info) { return std::string(info.param.control); });

// A button or menu item without a case would go untested unseen.
TEST_F(GameHandlers, EveryButtonAndMenuItemHasItsCase)
{
    std::vector<std::string> covered;
    for (const HandlerCase &c : handlerCases()) {
        covered.emplace_back(c.control);
    }
    for (const GameColour &c : GameColours) {
        covered.emplace_back(c.item);
    }
    const auto hasCase = [&covered](const QString &name) {
        return std::find(covered.begin(), covered.end(), name.toStdString()) != covered.end();
    };
    for (const QPushButton *button : window.findChildren<QPushButton *>()) {
        EXPECT_TRUE(hasCase(button->objectName())) << button->objectName().toStdString();
    }
    for (const QAction *item : window.findChildren<QAction *>()) {
        if (!item->menu() && !item->objectName().isEmpty()) {
            EXPECT_TRUE(hasCase(item->objectName())) << item->objectName().toStdString();
        }
    }
}

struct RefusalCase
{
    const char *name;
    int built;      // stake built with the buttons first
    bool thenAllIn; // and then "Ва Банк"
    const char *control;
    bool refused;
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
    if (gameButton(c.control)->beeps) {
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
    ::testing::Values(RefusalCase{"ReachingTheBankExactly", 900, false, "Cmd100", false, "1000"},
                      RefusalCase{"PassingTheBank", 950, false, "Cmd100", true, "950"},
                      RefusalCase{"SilentTen", 995, false, "Cmd10", true, "995"},
                      RefusalCase{"FiveBeepsFirst", 996, false, "Cmd5", true, "996"},
                      RefusalCase{"AllInReplacesTheStake", 30, true, "Cmd1", true, "1000"}),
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
    std::string title;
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
    EXPECT_EQ(zvanie(), QString::fromStdString(GetParam().title));
}

// At each threshold of the rules' table, which their own test pins, and just
// above it.
std::vector<RankCase> rankCases()
{
    std::vector<RankCase> cases;
    std::string below(InitialRankTitle);
    for (const auto &[threshold, title] : RankTitles) {
        cases.push_back({threshold, below});
        cases.push_back({threshold + 1, std::string(title)});
        below = title;
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(GameWindow, RankTitle, ::testing::ValuesIn(rankCases()),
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

    // A win on symbol 1 that lifts the bank from below the first threshold.
    const long first = RankTitles[0].threshold;
    const long second = RankTitles[1].threshold;
    player.reachBank(first - 100);
    player.stake(725);
    platform.take();
    player.spin({1, 1, 1});
    EXPECT_EQ(platform.take(), calls({"beep", "title Игрок"}));

    // The next press brings the title up to date before its beep, refused or
    // not: to the rules' title for the lifted bank.
    ScriptedReels noSpins;
    GameState rules(text(game, "lblScore").toStdString(), noSpins);
    rules.updateRank();
    click(game, "cmbPlay");
    EXPECT_EQ(platform.take(),
              calls({"beep", "title " + QString::fromStdString(rules.zvanie()), NoStake}));

    player.reachBank((first + second) / 2);
    click(game, "cmbPlay");
    EXPECT_EQ(text(game, "lblZvanie"), QString::fromUtf8(RankTitles[0].title));
    player.reachBank(first - 500);
    click(game, "cmbPlay");
    EXPECT_EQ(text(game, "lblZvanie"), QString::fromUtf8(RankTitles[0].title));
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

class ColourMenu : public GameWindow, public ::testing::WithParamInterface<GameColour>
{
};

TEST_P(ColourMenu, ColoursOnlyTheWindowBackground)
{
    const GameColour &c = GetParam();
    if (c.colour == 0x000000) {
        trigger(game, "mnuGrey"); // so that black is a change to see
        platform.take();
    }
    const QImage before = grabClient(*game);
    const QImage barBefore = game->menuBar()->grab().toImage();

    trigger(game, c.item);
    EXPECT_EQ(platform.take(), c.beeps ? calls({"beep"}) : calls({}));

    const QImage after = grabClient(*game);
    const auto place = [this](const char *name) { return child(game, name)->geometry(); };
    const QRect leftReel = place("Picture1");
    EXPECT_EQ(hex(after.pixel(leftReel.left() - 5, leftReel.center().y())), hex(c.colour))
        << "the window's own background";
    // The transparent labels show it around their red text (the caption up to
    // where the title display begins).
    EXPECT_EQ(hex(dominantColour(after, place("Label1").intersected(
                                            {0, 0, place("lblZvanie").left(), after.height()}))),
              hex(c.colour));
    EXPECT_EQ(hex(dominantColour(after, place("lblZvanie"))), hex(c.colour));
    // The opaque labels keep their own colours, away from the rows that
    // overlap their edges.
    EXPECT_EQ(hex(dominantColour(after, place("lblScore").adjusted(0, 0, 0, -1))), "#E9B436");
    EXPECT_EQ(hex(dominantColour(after, place("lblStavka").adjusted(1, 1, -1, 0))), "#800000");
    // Picture, reels, displays and buttons are drawn exactly as before.
    std::vector<const char *> unchanged = {"Image1",   "Picture1", "Picture2",
                                           "Picture3", "lblScore", "lblStavka"};
    for (const GameButton &button : GameButtons) {
        unchanged.push_back(button.name);
    }
    for (const char *name : unchanged) {
        const QRect area = place(name);
        EXPECT_EQ(after.copy(area), before.copy(area)) << name;
    }
    EXPECT_EQ(game->menuBar()->grab().toImage(), barBefore) << "the menu bar keeps its look";
}

INSTANTIATE_TEST_SUITE_P(GameWindow, ColourMenu, ::testing::ValuesIn(GameColours),
                         [](const auto &info) { return std::string(info.param.item); });

// A beeping item beeps again when its colour is already shown; the others
// never beep, however often they are chosen.
TEST_F(GameWindow, ColourItemsBeepEveryTimeOrNever)
{
    for (const GameColour &c : GameColours) {
        SCOPED_TRACE(c.item);
        trigger(game, c.item);
        trigger(game, c.item);
        EXPECT_EQ(platform.take(), c.beeps ? calls({"beep", "beep"}) : calls({}));
    }
}

} // namespace
} // namespace zvonkopad::test
