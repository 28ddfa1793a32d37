#include "RandomReels.h"

#include <cstdint>
#include <random>

namespace zvonkopad {

RandomReels::RandomReels(TimeOfDay &clock) : clock_(clock) {}

ReelSymbols RandomReels::drawSpin()
{
    // Reseeded on every spin from the time of day. The spin count goes into the
    // seed too: two spins that read the same clock value must still differ.
    const auto nanoseconds = static_cast<std::uint64_t>(clock_.sinceMidnight().count());
    const std::uint64_t spin = spinCount_++;
    std::seed_seq seed{
        static_cast<std::uint32_t>(nanoseconds),
        static_cast<std::uint32_t>(nanoseconds >> 32),
        static_cast<std::uint32_t>(spin),
        static_cast<std::uint32_t>(spin >> 32),
    };
    engine_.seed(seed);

    std::uniform_int_distribution<int> symbol(0, SymbolCount - 1);
    ReelSymbols reels{};
    for (int &reel : reels) {
        reel = symbol(engine_);
    }
    return reels;
}

} // namespace zvonkopad
