#include "RandomReels.h"

#include <cstdint>
#include <random>

namespace zvonkopad {

namespace {

// The splitmix64 finaliser: a bijection of 64-bit words whose every output bit
// depends on every input bit, so seeds from nearby inputs look unrelated.
[[nodiscard]] std::uint64_t mix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15U;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9U;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebU;
    return x ^ (x >> 31);
}

} // namespace

RandomReels::RandomReels(TimeOfDay &clock) : clock_(clock) {}

ReelSymbols RandomReels::drawSpin()
{
    // Reseeded on every spin from the time of day. The spin count goes into the
    // seed too: two spins that read the same clock value must still differ. For
    // one reading, or for one count, distinct inputs give distinct seeds.
    const auto nanoseconds = static_cast<std::uint64_t>(clock_.sinceMidnight().count());
    engine_.seed(mix(mix(nanoseconds) + spinCount_++));

    std::uniform_int_distribution<int> symbol(0, SymbolCount - 1);
    ReelSymbols reels{};
    for (int &reel : reels) {
        reel = symbol(engine_);
    }
    return reels;
}

} // namespace zvonkopad
