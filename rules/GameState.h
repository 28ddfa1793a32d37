#pragma once

#include "Amount.h"
#include "ReelSource.h"

#include <array>
#include <string>
#include <string_view>

namespace zvonkopad {

struct RankTitle
{
    int threshold; // the title applies when the bank is greater than this
    std::string_view title;
};

// Tested in this order on every press of "Играть"; a later match overrides.
inline constexpr std::array<RankTitle, 4> RankTitles{{
    {1500, "игрок"},
    {3000, "любитель"},
    {5000, "профессионал"},
    {7000, "счастливчик"},
}};

// Multiplier of the stake paid for three equal symbols, by symbol index.
inline constexpr std::array<int, SymbolCount> PayoutTable{2, 5, 10, 30, 50, 100};

inline constexpr std::string_view InitialRankTitle = "Игрок";

// What every reel shows before the first spin.
inline constexpr int OpeningSymbol = 5;

struct SpinOutcome
{
    bool refused = false; // the stake was 0: nothing was played, the rest is unset
    int reel1 = 0;
    int reel2 = 0;
    int reel3 = 0;
    Amount win;   // what the payout added; 0 unless all three symbols are equal
    Amount score; // the bank after the payout
};

// The one game of a run: bank, stake, reels and rank title.
// Invariant between operations: 0 <= stavka <= score.
class GameState
{
public:
    // score := parseAmount(bankText) rounded down; stavka := 0; zvanie := "Игрок".
    GameState(std::string_view bankText, ReelSource &reels);

    // Adds the amount of a stake button. Returns false and changes nothing
    // when the stake would rise above the bank.
    [[nodiscard]] bool addStake(const Amount &amount);
    void stakeAll();   // stake := the whole bank
    void clearStake(); // stake := 0

    // zvanie from the bank by RankTitles; keeps the old title at 1500 or less.
    void updateRank();

    // One spin: refused when the stake is 0, otherwise the stake leaves the
    // bank, the reels are drawn and three equal symbols pay.
    SpinOutcome spin();

    [[nodiscard]] const Amount &stavka() const { return stavka_; }
    [[nodiscard]] const Amount &score() const { return score_; }
    [[nodiscard]] int reel1() const { return reels_[0]; }
    [[nodiscard]] int reel2() const { return reels_[1]; }
    [[nodiscard]] int reel3() const { return reels_[2]; }
    [[nodiscard]] const std::string &zvanie() const { return zvanie_; }

private:
    Amount stavka_;
    Amount score_;
    ReelSymbols reels_{OpeningSymbol, OpeningSymbol, OpeningSymbol};
    std::string zvanie_;
    ReelSource &source_;
};

// The bankruptcy rule behind the game window's bunkrot: the game is over when
// the bank is 0 or less.
[[nodiscard]] bool isBankrupt(const Amount &score);

} // namespace zvonkopad
