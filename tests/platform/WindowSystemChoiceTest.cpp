// The window system the game asks Qt for, from the session's variables.
#include "WindowSystemChoice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Session
{
    const char *qtQpaPlatform;
    const char *waylandDisplay;
    const char *display;
    const char *expected; // nullptr: Qt decides as it always would
};

TEST(WindowSystemChoice, XWaylandIsPreferredAndTheUsersChoiceWins)
{
    const Session sessions[] = {
        // Plain X11 session: nothing to change.
        {nullptr, nullptr, ":0", nullptr},
        // Wayland desktop with XWayland: X11, for placement and the task bar.
        {nullptr, "wayland-0", ":0", "xcb"},
        // Wayland alone.
        {nullptr, "wayland-0", nullptr, "wayland"},
        {nullptr, "wayland-0", "", "wayland"},
        // No display at all: Qt's own error, not a guess.
        {nullptr, nullptr, nullptr, nullptr},
        {nullptr, "", ":0", nullptr},
        // The user's choice always wins, even one that cannot work here.
        {"wayland", "wayland-0", ":0", nullptr},
        {"xcb", "wayland-0", nullptr, nullptr},
        {"offscreen", nullptr, nullptr, nullptr},
        // An empty QT_QPA_PLATFORM is no choice.
        {"", "wayland-0", ":0", "xcb"},
    };
    for (const Session &s : sessions) {
        const char *chosen =
            zvonkopad::chooseQtPlatform(s.qtQpaPlatform, s.waylandDisplay, s.display);
        const auto shown = [](const char *v) {
            return v == nullptr ? std::string("(unset)") : '"' + std::string(v) + '"';
        };
        SCOPED_TRACE("QT_QPA_PLATFORM=" + shown(s.qtQpaPlatform) + " WAYLAND_DISPLAY=" +
                     shown(s.waylandDisplay) + " DISPLAY=" + shown(s.display));
        EXPECT_EQ(shown(chosen), shown(s.expected));
    }
}

} // namespace
