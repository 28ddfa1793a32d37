// A real libcanberra call where no sound server answers must come back at
// once, so a beep never holds up the handler that sounds it.
#include "CanberraSoundTheme.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace zvonkopad {
namespace {

TEST(CanberraSoundThemeTest, WithoutASoundServerPlayingReturnsAtOnce)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    {
        std::optional<CanberraSoundTheme> theme;
        theme.emplace("Звонкопад", "org.example.Zvonkopad.Test");
        // Whether it sounds depends on the machine; that it returns does not.
        (void)theme->play("bell-window-system");
        (void)theme->play("bell");
        (void)theme->play("bell");
        theme.reset();
    }
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
}

} // namespace
} // namespace zvonkopad
