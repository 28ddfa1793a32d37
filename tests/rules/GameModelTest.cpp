#include "GameState.h"
#include "ScriptedReels.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

namespace zvonkopad {
namespace {

// A second, plain account of the game for small banks, written from the rules
// rather than from GameState, to hold against it step by step. It reads the
// payout and rank tables themselves, which GameStateTest pins: what it holds
// apart is how they are applied.
struct ModelGame
{
    long bank = 0;
    long stake = 0;
    int reels[3] = {OpeningSymbol, OpeningSymbol, OpeningSymbol};
    std::string title{InitialRankTitle};
    int played = 0;

    bool add(long amount)
    {
        if (bank - stake < amount) {
            return false;
        }
        stake += amount;
        return true;
    }

    // The highest threshold below the bank; none: the title stays.
    void rank()
    {
        for (auto row = RankTitles.rbegin(); row != RankTitles.rend(); ++row) {
            if (bank > row->threshold) {
                title = row->title;
                return;
            }
        }
    }

    // Returns the win, or -1 for a refused spin.
    long spin(const ReelSymbols &drawn)
    {
        if (stake == 0) {
            return -1;
        }
        ++played;
        reels[0] = drawn[0];
        reels[1] = drawn[1];
        reels[2] = drawn[2];
        const bool triple = drawn[0] == drawn[1] && drawn[1] == drawn[2];
        const long win = triple ? stake * PayoutTable.at(static_cast<std::size_t>(drawn[0])) : 0;
        bank += win - stake;
        stake = 0;
        return win;
    }
};

void expectSame(const GameState &game, const ModelGame &model, const ScriptedReels &reels)
{
    ASSERT_EQ(game.score(), model.bank);
    ASSERT_EQ(game.stavka(), model.stake);
    ASSERT_EQ(game.reel1(), model.reels[0]);
    ASSERT_EQ(game.reel2(), model.reels[1]);
    ASSERT_EQ(game.reel3(), model.reels[2]);
    ASSERT_EQ(game.zvanie(), model.title);
    ASSERT_EQ(isBankrupt(game.score()), model.bank <= 0);
    ASSERT_EQ(reels.draws(), model.played);
    ASSERT_LE(0, game.stavka());
    ASSERT_LE(game.stavka(), game.score());
}

// Random runs of every operation, with reels rigged to win often, must keep
// GameState and the model in the same state after every step.
TEST(GameModel, RandomOperationSequencesMatchTheModel)
{
    std::mt19937 random(20240607);
    const long startingBanks[] = {1000, 0, 1, 99, 1500, 2999, 5001, 7000};
    const long amounts[] = {1, 5, 10, 30, 50, 100};

    for (int run = 0; run < 400; ++run) {
        const long start = startingBanks[random() % std::size(startingBanks)];
        ScriptedReels reels;
        GameState game(std::to_string(start), reels);
        ModelGame model;
        model.bank = start;

        for (int step = 0; step < 300 && model.bank < 1'000'000'000'000L; ++step) {
            const unsigned op = random() % 20;
            std::string what;
            if (op < 8) {
                const long amount = amounts[random() % 6];
                what = "addStake " + std::to_string(amount);
                ASSERT_EQ(game.addStake(amount), model.add(amount)) << what;
            } else if (op < 10) {
                what = "stakeAll";
                game.stakeAll();
                model.stake = model.bank;
            } else if (op < 11) {
                what = "clearStake";
                game.clearStake();
                model.stake = 0;
            } else if (op < 14) {
                what = "updateRank";
                game.updateRank();
                model.rank();
            } else {
                ReelSymbols drawn{static_cast<int>(random() % 6), static_cast<int>(random() % 6),
                                  static_cast<int>(random() % 6)};
                if (random() % 3 == 0) {
                    drawn[1] = drawn[2] = drawn[0];
                }
                if (model.stake != 0) {
                    reels.push(drawn);
                }
                const long win = model.spin(drawn);
                const SpinOutcome outcome = game.spin();
                what = "spin";
                ASSERT_EQ(outcome.refused, win < 0) << what;
                if (!outcome.refused) {
                    ASSERT_EQ(outcome.win, win);
                    ASSERT_EQ(outcome.score, model.bank);
                    ASSERT_EQ(outcome.reel1, drawn[0]);
                    ASSERT_EQ(outcome.reel2, drawn[1]);
                    ASSERT_EQ(outcome.reel3, drawn[2]);
                }
            }
            SCOPED_TRACE("run " + std::to_string(run) + ", step " + std::to_string(step) + ": " +
                         what);
            expectSame(game, model, reels);
            if (testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
}

} // namespace
} // namespace zvonkopad
