// Microbenchmarks of the rules: one spin, and writing out a bank that 60
// all-in wins on the top symbol made of the starting 1000.
#include "Amount.h"
#include "GameState.h"
#include "RandomReels.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace zvonkopad;

// A clock that moves on by a microsecond per reading, so every spin reseeds.
class TickingClock : public TimeOfDay
{
public:
    std::chrono::nanoseconds sinceMidnight() override
    {
        now_ += std::chrono::microseconds(1);
        return now_;
    }

private:
    std::chrono::nanoseconds now_{std::chrono::hours(12)};
};

void spin(benchmark::State &state)
{
    TickingClock clock;
    RandomReels reels(clock);
    GameState game("1000000000000", reels);
    for (auto _ : state) {
        (void)game.addStake(1);
        SpinOutcome outcome = game.spin();
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(spin);

void formatHugeBank(benchmark::State &state)
{
    Amount bank = 1000;
    for (int i = 0; i < 60; ++i) {
        bank *= 100;
    }
    for (auto _ : state) {
        std::string text = formatAmount(bank);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(formatHugeBank);

} // namespace

BENCHMARK_MAIN();
