#pragma once

#include "TimeOfDay.h"

namespace zvonkopad {

// The local time of day from the system clock.
class SystemTimeOfDay : public TimeOfDay
{
public:
    [[nodiscard]] std::chrono::nanoseconds sinceMidnight() override;
};

} // namespace zvonkopad
