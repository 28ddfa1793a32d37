// The Qt releases whose xcb plugin dies on a pointer plugged in late, and
// what the program tells them before Qt starts.
#include "X11InputDevices.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(X11InputDevices, OnlyQt68IsKeptFromXInput2)
{
    struct Release
    {
        const char *version;
        bool crashes;
    };
    // Debian 13 has 6.8.2, Debian 12 6.4.2.
    const Release releases[] = {
        {"6.8.2", true},  {"6.8.0", true},   {"6.8.3", true},   {"6.4.2", false},
        {"6.9.0", false}, {"6.10.1", false}, {"5.15.8", false}, {"7.8.0", false},
        {"", false},      {"6", false},      {nullptr, false},
    };
    for (const Release &r : releases) {
        EXPECT_EQ(zvonkopad::qtCrashesOnNewPointer(r.version), r.crashes)
            << (r.version ? r.version : "(null)");
    }
}

TEST(X11InputDevices, TheCrashingReleaseIsToldToTakeNoXInput2)
{
    unsetenv("QT_XCB_NO_XI2");
    zvonkopad::avoidQtNewPointerCrash("6.4.2");
    EXPECT_EQ(std::getenv("QT_XCB_NO_XI2"), nullptr);
    zvonkopad::avoidQtNewPointerCrash("6.8.2");
    ASSERT_NE(std::getenv("QT_XCB_NO_XI2"), nullptr);
    EXPECT_STREQ(std::getenv("QT_XCB_NO_XI2"), "1");
    unsetenv("QT_XCB_NO_XI2");
}

} // namespace
