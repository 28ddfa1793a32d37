#pragma once

#include <chrono>

namespace zvonkopad {

// The time of day, read through an interface so tests can feed exact readings.
class TimeOfDay
{
public:
    virtual ~TimeOfDay() = default;
    // Time since local midnight at the clock's full resolution.
    [[nodiscard]] virtual std::chrono::nanoseconds sinceMidnight() = 0;
};

} // namespace zvonkopad
