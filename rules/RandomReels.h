#pragma once

#include "ReelSource.h"
#include "TimeOfDay.h"

#include <cstdint>
#include <random>

namespace zvonkopad {

// The reels of the real game: before the three draws of every spin the
// generator is reseeded from the time of day, mixed with a per-run spin count
// so that two spins reading the same clock value still draw differently.
class RandomReels : public ReelSource
{
public:
    explicit RandomReels(TimeOfDay &clock);
    [[nodiscard]] ReelSymbols drawSpin() override;

private:
    TimeOfDay &clock_;
    std::uint64_t spinCount_ = 0;
    std::mt19937_64 engine_;
};

} // namespace zvonkopad
