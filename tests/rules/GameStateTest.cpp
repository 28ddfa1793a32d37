#include "GameState.h"
#include "ScriptedReels.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zvonkopad {
namespace {

// Amounts like those of the game window's stake buttons, which its own tests
// pin; the rules take any amount.
constexpr std::array<int, 6> StakeAmounts{1, 5, 10, 30, 50, 100};

// Builds a stake from the stake buttons, largest first, as a player could.
void buildStake(GameState &game, long target)
{
    Amount left = target;
    for (auto it = StakeAmounts.rbegin(); it != StakeAmounts.rend(); ++it) {
        while (left >= *it) {
            ASSERT_TRUE(game.addStake(*it)) << "building a stake of " << target;
            left -= *it;
        }
    }
}

TEST(GameState, StartsFromTheBankText)
{
    ScriptedReels reels;
    const GameState game("1000", reels);
    EXPECT_EQ(game.score(), 1000);
    EXPECT_EQ(game.stavka(), 0);
    EXPECT_EQ(game.zvanie(), "Игрок");
    // What the game window shows on its reels before the first spin.
    EXPECT_EQ(game.reel1(), 5);
    EXPECT_EQ(game.reel2(), 5);
    EXPECT_EQ(game.reel3(), 5);

    EXPECT_EQ(GameState("12.9", reels).score(), 12);
    EXPECT_EQ(GameState(" 1000 $", reels).score(), 1000);
}

struct StakeCase
{
    std::string_view name;
    long bank;
    long stakeBefore;
    int amount;
    bool accepted;
    long stakeAfter;
};

// The limit is a strict greater-than on the sum: reaching the bank exactly is
// fine, passing it by any amount refuses the amount whole.
TEST(GameState, AddStakeRefusesOnlyARiseAboveTheBank)
{
    const StakeCase cases[] = {
        {"first dollar", 1000, 0, 1, true, 1},
        {"reaches the bank exactly", 1000, 900, 100, true, 1000},
        {"one dollar to the bank", 1000, 999, 1, true, 1000},
        {"would pass the bank by 50", 1000, 950, 100, false, 950},
        {"stake already the whole bank", 1000, 1000, 1, false, 1000},
        {"ten on a bank of nine", 9, 0, 10, false, 0},
        {"empty bank", 0, 0, 1, false, 0},
    };
    for (const StakeCase &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedReels reels;
        GameState game(std::to_string(c.bank), reels);
        buildStake(game, c.stakeBefore);
        EXPECT_EQ(game.addStake(c.amount), c.accepted);
        EXPECT_EQ(game.stavka(), c.stakeAfter);
        EXPECT_EQ(game.score(), c.bank);
    }
}

TEST(GameState, AddStakeRefusesANegativeAmount)
{
    ScriptedReels reels;
    GameState game("1000", reels);
    buildStake(game, 30);
    EXPECT_FALSE(game.addStake(-40));
    EXPECT_EQ(game.stavka(), 30);
}

// "Ва Банк" replaces what was built; "Сброс" throws it away; neither touches the bank.
TEST(GameState, StakeAllReplacesAndClearStakeDiscards)
{
    ScriptedReels reels;
    GameState game("1000", reels);
    ASSERT_TRUE(game.addStake(30));
    game.stakeAll();
    EXPECT_EQ(game.stavka(), 1000);
    EXPECT_FALSE(game.addStake(1));
    EXPECT_EQ(game.stavka(), 1000);

    game.clearStake();
    EXPECT_EQ(game.stavka(), 0);
    game.clearStake();
    EXPECT_EQ(game.stavka(), 0);
    EXPECT_EQ(game.score(), 1000);
    EXPECT_EQ(reels.draws(), 0);
}

TEST(GameState, EmptyBankStakesNothing)
{
    ScriptedReels reels{{4, 4, 2}};
    GameState game("1000", reels);
    game.stakeAll();
    ASSERT_EQ(game.spin().score, 0);

    game.stakeAll();
    EXPECT_EQ(game.stavka(), 0);
    for (const int amount : StakeAmounts) {
        EXPECT_FALSE(game.addStake(amount)) << amount;
    }
    EXPECT_TRUE(game.spin().refused);
}

struct RankCase
{
    long bank;
    std::string_view title;
};

// Four strict tests, the last that holds wins; at 1500 or less the title stays.
TEST(GameState, UpdateRankFollowsTheBankStrictly)
{
    const RankCase cases[] = {
        {0, "Игрок"},
        {1000, "Игрок"},
        {1500, "Игрок"},
        {1501, "игрок"},
        {3000, "игрок"},
        {3001, "любитель"},
        {5000, "любитель"},
        {5001, "профессионал"},
        {7000, "профессионал"},
        {7001, "счастливчик"},
        {100000000, "счастливчик"},
    };
    for (const RankCase &c : cases) {
        ScriptedReels reels;
        GameState game(std::to_string(c.bank), reels);
        game.updateRank();
        EXPECT_EQ(game.zvanie(), c.title) << "bank " << c.bank;
    }
}

// Once earned, a title falls only to the title of the bank's own range and never
// back to the starting "Игрок". The banks lie 500 inside the ranges that the
// table above pins.
TEST(GameState, RankKeepsTheLastTitleAtOrBelowTheFirstThreshold)
{
    const long first = RankTitles[0].threshold;
    const long second = RankTitles[1].threshold;
    ScriptedReels reels{{0, 1, 2}, {0, 1, 2}};
    GameState game(std::to_string(second + 500), reels);
    game.updateRank();
    EXPECT_EQ(game.zvanie(), RankTitles[1].title);

    buildStake(game, second - first);
    (void)game.spin();
    ASSERT_EQ(game.score(), first + 500);
    EXPECT_EQ(game.zvanie(), RankTitles[1].title) << "a spin leaves the title alone";
    game.updateRank();
    EXPECT_EQ(game.zvanie(), RankTitles[0].title);

    buildStake(game, 1000);
    (void)game.spin();
    ASSERT_EQ(game.score(), first - 500);
    game.updateRank();
    EXPECT_EQ(game.zvanie(), RankTitles[0].title);
}

struct SpinCase
{
    std::string_view name;
    long bank;
    long stake;
    ReelSymbols reels;
    long win;
    long bankAfter;
};

// The stake leaves the bank first; three equal symbols pay stake times the
// symbol's multiplier on top of the reduced bank; any other triple pays nothing.
TEST(GameState, SpinPaysThreeEqualSymbols)
{
    const SpinCase cases[] = {
        {"three 0 pay x2", 1000, 10, {0, 0, 0}, 20, 1010},
        {"three 1 pay x5", 1000, 10, {1, 1, 1}, 50, 1040},
        {"three 2 pay x10", 1000, 10, {2, 2, 2}, 100, 1090},
        {"three 3 pay x30, not x20", 1000, 10, {3, 3, 3}, 300, 1290},
        {"three 4 pay x50", 1000, 10, {4, 4, 4}, 500, 1490},
        {"three 5 pay x100", 1000, 10, {5, 5, 5}, 1000, 1990},
        {"all-in on three 5", 1000, 1000, {5, 5, 5}, 100000, 100000},
        {"first two equal", 1000, 10, {4, 4, 2}, 0, 990},
        {"last two equal", 1000, 10, {0, 3, 3}, 0, 990},
        {"outer two equal", 1000, 10, {2, 5, 2}, 0, 990},
        {"all different", 1000, 10, {5, 4, 3}, 0, 990},
        {"all-in lost", 1000, 1000, {4, 4, 2}, 0, 0},
        {"one dollar on three 0", 1, 1, {0, 0, 0}, 2, 2},
    };
    for (const SpinCase &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedReels reels{c.reels};
        GameState game(std::to_string(c.bank), reels);
        buildStake(game, c.stake);

        const SpinOutcome outcome = game.spin();
        EXPECT_FALSE(outcome.refused);
        EXPECT_EQ(outcome.reel1, c.reels[0]);
        EXPECT_EQ(outcome.reel2, c.reels[1]);
        EXPECT_EQ(outcome.reel3, c.reels[2]);
        EXPECT_EQ(outcome.win, c.win);
        EXPECT_EQ(outcome.score, c.bankAfter);

        EXPECT_EQ(game.score(), c.bankAfter);
        EXPECT_EQ(game.stavka(), 0);
        EXPECT_EQ(game.reel1(), c.reels[0]);
        EXPECT_EQ(game.reel2(), c.reels[1]);
        EXPECT_EQ(game.reel3(), c.reels[2]);
        EXPECT_EQ(game.zvanie(), "Игрок");
        EXPECT_EQ(isBankrupt(game.score()), c.bankAfter == 0);
        EXPECT_EQ(reels.draws(), 1);
    }
}

// A spin without a stake plays nothing: no draw, and the reels keep showing the
// last spin played (or the opening symbols before the first).
TEST(GameState, SpinWithoutAStakeIsRefused)
{
    ScriptedReels reels{{1, 2, 3}};
    GameState game("1000", reels);
    EXPECT_TRUE(game.spin().refused);
    EXPECT_EQ(reels.draws(), 0);
    EXPECT_EQ(game.reel1(), 5);
    EXPECT_EQ(game.reel2(), 5);
    EXPECT_EQ(game.reel3(), 5);

    buildStake(game, 30);
    (void)game.spin();
    game.updateRank();
    ASSERT_TRUE(game.addStake(5));
    game.clearStake();
    EXPECT_TRUE(game.spin().refused);
    EXPECT_EQ(reels.draws(), 1);
    EXPECT_EQ(game.score(), 970);
    EXPECT_EQ(game.stavka(), 0);
    EXPECT_EQ(game.reel1(), 1);
    EXPECT_EQ(game.reel2(), 2);
    EXPECT_EQ(game.reel3(), 3);
}

// A source that breaks its promise of symbols 0 to 5 must not corrupt the game.
TEST(GameState, SpinRejectsASymbolOutsideTheReel)
{
    for (const ReelSymbols &bad : {ReelSymbols{6, 6, 6}, ReelSymbols{0, 0, -1}}) {
        ScriptedReels reels{bad};
        GameState game("1000", reels);
        buildStake(game, 100);
        EXPECT_THROW((void)game.spin(), std::out_of_range);
        EXPECT_EQ(game.score(), 1000);
        EXPECT_EQ(game.stavka(), 100);
        EXPECT_EQ(game.reel1(), 5);
    }
}

TEST(GameState, BankruptAtZeroOrLess)
{
    EXPECT_TRUE(isBankrupt(Amount(0)));
    EXPECT_TRUE(isBankrupt(Amount(-1)));
    EXPECT_FALSE(isBankrupt(Amount(1)));
    EXPECT_FALSE(isBankrupt(Amount("1" + std::string(40, '0'), 10)));
}

// Each all-in win on symbol 5 multiplies the bank by its payout; sixty of them
// from 1000 must leave every digit in place, far past 2^53 and 2^64.
TEST(GameState, AllInWinsOnTheTopSymbolStayExact)
{
    const int top = PayoutTable[5];
    ScriptedReels reels;
    GameState game("1000", reels);
    mpz_class expected = 1000;
    for (int i = 1; i <= 60; ++i) {
        reels.push({5, 5, 5});
        game.stakeAll();
        const Amount staked = game.stavka();
        const SpinOutcome outcome = game.spin();
        expected *= top;
        ASSERT_EQ(outcome.win, staked * top) << "spin " << i;
        ASSERT_EQ(formatAmount(game.score()), expected.get_str()) << "spin " << i;
    }
    const std::string bank = formatAmount(game.score());
    EXPECT_GT(bank.size(), 100U);
    EXPECT_EQ(parseAmount(bank), game.score());

    // Stakes and their limit stay exact at this size too.
    game.stakeAll();
    EXPECT_FALSE(game.addStake(1));
    game.clearStake();
    EXPECT_TRUE(game.addStake(1));
    reels.push({4, 4, 2});
    EXPECT_EQ(formatAmount(game.spin().score), mpz_class(expected - 1).get_str());
}

} // namespace
} // namespace zvonkopad
