#pragma once

#include "TimeOfDay.h"

#include <chrono>

namespace zvonkopad {

// A time of day that starts at a given reading and moves by a fixed step on
// every read; a step of zero repeats the same reading.
class SteppingClock : public TimeOfDay
{
public:
    SteppingClock(std::chrono::nanoseconds start, std::chrono::nanoseconds step)
        : next_(start), step_(step)
    {
    }

    [[nodiscard]] std::chrono::nanoseconds sinceMidnight() override
    {
        const std::chrono::nanoseconds reading = next_;
        next_ += step_;
        return reading;
    }

private:
    std::chrono::nanoseconds next_;
    std::chrono::nanoseconds step_;
};

} // namespace zvonkopad
