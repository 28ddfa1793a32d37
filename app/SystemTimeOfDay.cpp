/*
 * Splits one clock reading into local whole seconds and a sub-second rest, then adds them.
 */
#include "SystemTimeOfDay.h"

#include <ctime>

namespace zvonkopad {

std::chrono::nanoseconds SystemTimeOfDay::sinceMidnight()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The clock face's reading, not time elapsed: after a change of the clocks the two differ.
    const auto wholeSeconds =
        hours(local.tm_hour) + minutes(local.tm_min) + std::chrono::seconds(local.tm_sec);
    const auto fraction =
        now.time_since_epoch() - duration_cast<std::chrono::seconds>(now.time_since_epoch());
    return duration_cast<nanoseconds>(wholeSeconds) + duration_cast<nanoseconds>(fraction);
}

} // namespace zvonkopad
