#include "RandomReels.h"
#include "SteppingClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <set>
#include <utility>
#include <vector>

namespace zvonkopad {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::nanoseconds noon = 12h + 34min + 56s + 789012345ns;

class ListClock : public TimeOfDay
{
public:
    explicit ListClock(std::vector<std::chrono::nanoseconds> readings)
        : readings_(std::move(readings))
    {
    }
    [[nodiscard]] std::chrono::nanoseconds sinceMidnight() override
    {
        return readings_.at(next_++);
    }

private:
    std::vector<std::chrono::nanoseconds> readings_;
    std::size_t next_ = 0;
};

// Reseeding on every spin means a spin's symbols depend on its own clock
// reading and its place in the run, and on nothing that an earlier spin left.
TEST(RandomReels, EachSpinDependsOnlyOnItsReadingAndItsPlace)
{
    std::vector<std::chrono::nanoseconds> readings;
    for (int i = 0; i < 20; ++i) {
        readings.push_back(noon + i * 1s);
    }
    std::vector<std::chrono::nanoseconds> changed = readings;
    changed[3] += 1ns;

    ListClock clockA(readings);
    ListClock clockB(changed);
    RandomReels a(clockA);
    RandomReels b(clockB);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const ReelSymbols x = a.drawSpin();
        const ReelSymbols y = b.drawSpin();
        if (i == 3) {
            EXPECT_NE(x, y) << "a reading 1 ns later drew the same symbols";
        } else {
            EXPECT_EQ(x, y) << "spin " << i;
        }
    }
}

// Neither a clock that reads the same value again nor readings that differ only
// in the finest or the highest digits may repeat one spin over and over.
TEST(RandomReels, NearbyReadingsDrawDifferently)
{
    const struct
    {
        const char *name;
        std::chrono::nanoseconds step;
        bool freshSourceEachSpin;
    } cases[] = {
        {"one reading for every spin", 0ns, false},
        {"readings 1 ns apart, first spin of a run each", 1ns, true},
        {"readings 1 us apart, first spin of a run each", 1us, true},
        {"readings 2^32 ns apart, first spin of a run each", std::chrono::nanoseconds(1LL << 32),
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SteppingClock clock(noon, c.step);
        RandomReels shared(clock);
        std::set<ReelSymbols> seen;
        for (int i = 0; i < 60; ++i) {
            ReelSymbols spin{};
            if (c.freshSourceEachSpin) {
                RandomReels fresh(clock);
                spin = fresh.drawSpin();
            } else {
                spin = shared.drawSpin();
            }
            for (const int symbol : spin) {
                ASSERT_GE(symbol, 0);
                ASSERT_LT(symbol, SymbolCount);
            }
            seen.insert(spin);
        }
        // 60 fair spins show about 52 different triples of the 216.
        EXPECT_GE(seen.size(), 40U);
    }
}

} // namespace
} // namespace zvonkopad
