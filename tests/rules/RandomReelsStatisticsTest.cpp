#include "GameState.h"
#include "RandomReels.h"
#include "SteppingClock.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <iomanip>
#include <iostream>
#include <numeric>
#include <sstream>
#include <string>

namespace zvonkopad {
namespace {

using namespace std::chrono_literals;

constexpr int Spins = 600'000;

// Critical values of the chi-square distribution at the 99% level.
constexpr double ChiSquare99Dof5 = 15.086;
constexpr double ChiSquare99Dof35 = 57.342;
constexpr double ChiSquare99Dof215 = 270.68;

template <std::size_t N> double chiSquare(const std::array<long long, N> &observed, long long total)
{
    const double expected = static_cast<double>(total) / static_cast<double>(N);
    double sum = 0;
    for (const long long o : observed) {
        const double d = static_cast<double>(o) - expected;
        sum += d * d / expected;
    }
    return sum;
}

struct Figures
{
    std::array<double, 3> reel{};
    double triples = 0;
    std::array<double, 3> consecutive{};
    double returnToPlayer = 0;
};

// Plays the real reels through the game, one dollar a spin, and gathers the
// frequencies the figures are made of.
Figures play(TimeOfDay &clock)
{
    RandomReels reels(clock);
    GameState game("1000000000", reels);

    std::array<std::array<long long, SymbolCount>, 3> single{};
    std::array<long long, 216> triple{};
    std::array<std::array<long long, 36>, 3> pair{};
    Amount paid = 0;
    ReelSymbols previous{};

    for (int n = 0; n < Spins; ++n) {
        if (!game.addStake(1)) {
            ADD_FAILURE() << "the bank ran out at spin " << n;
            break;
        }
        const SpinOutcome outcome = game.spin();
        const ReelSymbols spin{outcome.reel1, outcome.reel2, outcome.reel3};
        paid += outcome.win;
        for (std::size_t r = 0; r < 3; ++r) {
            const auto s = static_cast<std::size_t>(spin[r]);
            ++single[r].at(s);
            if (n > 0) {
                ++pair[r].at(static_cast<std::size_t>(previous[r]) * SymbolCount + s);
            }
        }
        ++triple.at(
            static_cast<std::size_t>((spin[0] * SymbolCount + spin[1]) * SymbolCount + spin[2]));
        previous = spin;
    }

    Figures f;
    for (std::size_t r = 0; r < 3; ++r) {
        f.reel[r] = chiSquare(single[r], Spins);
        f.consecutive[r] = chiSquare(pair[r], Spins - 1);
    }
    f.triples = chiSquare(triple, Spins);
    f.returnToPlayer = paid.get_d() / Spins;
    return f;
}

// What a dollar brings back on fair reels: each of the SymbolCount^3 equal
// draws pays only as three of a kind, at the rules' multiplier.
double expectedReturn()
{
    constexpr int Draws = SymbolCount * SymbolCount * SymbolCount;
    return static_cast<double>(std::accumulate(PayoutTable.begin(), PayoutTable.end(), 0)) / Draws;
}

void check(const Figures &f)
{
    std::ostringstream out;
    out << std::fixed << std::setprecision(3) << "chi-square reels (5 dof, < 15.086): " << f.reel[0]
        << ' ' << f.reel[1] << ' ' << f.reel[2] << "; triples (215 dof, < 270.68): " << f.triples
        << "; consecutive spins (35 dof, < 57.342): " << f.consecutive[0] << ' ' << f.consecutive[1]
        << ' ' << f.consecutive[2] << std::setprecision(5)
        << "; return to player: " << f.returnToPlayer << " (expected " << expectedReturn() << ')';
    std::cout << out.str() << '\n';
    testing::Test::RecordProperty("figures", out.str());

    for (std::size_t r = 0; r < 3; ++r) {
        EXPECT_LT(f.reel[r], ChiSquare99Dof5) << "reel " << r + 1;
        EXPECT_LT(f.consecutive[r], ChiSquare99Dof35) << "reel " << r + 1;
    }
    EXPECT_LT(f.triples, ChiSquare99Dof215);
    EXPECT_NEAR(f.returnToPlayer, expectedReturn(), 0.05);
}

// The fixed readings make every run draw the same spins, so these figures never
// change from run to run.

// A clock that is read faster than it ticks gives the same value to every spin;
// the spin count alone must then keep the reels fair and independent.
TEST(RandomReelsStatistics, SameReadingForEverySpin)
{
    SteppingClock clock(12h + 34min + 56s + 789012345ns, 0ns);
    check(play(clock));
}

// Spins a microsecond apart give seeds that differ only in their low digits.
TEST(RandomReelsStatistics, ReadingsOneMicrosecondApart)
{
    SteppingClock clock(9h + 15min + 0s + 123456789ns, 1us);
    check(play(clock));
}

} // namespace
} // namespace zvonkopad
