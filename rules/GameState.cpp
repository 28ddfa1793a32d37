#include "GameState.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zvonkopad {

GameState::GameState(std::string_view bankText, ReelSource &reels)
    : stavka_(0), score_(parseAmount(bankText)), zvanie_(InitialRankTitle), source_(reels)
{
}

bool GameState::addStake(const Amount &amount)
{
    // A negative amount would break 0 <= stavka; the buttons only offer positive ones.
    if (amount < 0 || stavka_ + amount > score_) {
        return false;
    }
    stavka_ += amount;
    return true;
}

void GameState::stakeAll()
{
    stavka_ = score_;
}

void GameState::clearStake()
{
    stavka_ = 0;
}

void GameState::updateRank()
{
    // Every row is tested; the last one that holds wins. At 1500 or less none
    // holds and the title stays what it was.
    for (const RankTitle &rank : RankTitles) {
        if (score_ > rank.threshold) {
            zvanie_ = rank.title;
        }
    }
}

SpinOutcome GameState::spin()
{
    SpinOutcome outcome;
    if (stavka_ == 0) {
        outcome.refused = true;
        return outcome;
    }

    // Drawn before anything changes, so that a faulty source leaves the game as it was.
    const ReelSymbols drawn = source_.drawSpin();
    for (const int symbol : drawn) {
        if (symbol < 0 || symbol >= SymbolCount) {
            throw std::out_of_range("reel symbol " + std::to_string(symbol) + " is outside 0 to " +
                                    std::to_string(SymbolCount - 1));
        }
    }

    score_ -= stavka_;
    reels_ = drawn;

    Amount win = 0;
    for (int k = 0; k < SymbolCount; ++k) {
        if (reels_[0] == k && reels_[1] == reels_[0] && reels_[2] == reels_[1]) {
            win = stavka_ * PayoutTable[static_cast<std::size_t>(k)];
        }
    }
    score_ += win;
    stavka_ = 0;

    outcome.reel1 = reels_[0];
    outcome.reel2 = reels_[1];
    outcome.reel3 = reels_[2];
    outcome.win = win;
    outcome.score = score_;
    return outcome;
}

bool isBankrupt(const Amount &score)
{
    return score <= 0;
}

} // namespace zvonkopad
