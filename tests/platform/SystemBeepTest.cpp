// The beep takes the X bell on X11 and the sound theme everywhere else, with
// the plain bell as the fallback, and stays silent when nothing can sound.
#include "SystemBeep.h"
#include "FakeSoundTheme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zvonkopad {
namespace {

using Events = std::vector<std::string>;

TEST(SystemBeepTest, X11RingsTheXBellAndLeavesTheThemeAlone)
{
    FakeSoundTheme theme({"bell-window-system", "bell"});
    int bells = 0;
    SystemBeep beep(QStringLiteral("xcb"), theme, [&] { ++bells; });

    beep.beep();
    beep.beep();

    EXPECT_EQ(bells, 2);
    EXPECT_TRUE(theme.asked.empty());
}

TEST(SystemBeepTest, PlatformsWithoutAnXBellPlayTheThemesBell)
{
    struct Case
    {
        const char *themeHas;
        Events expected;
    };
    const std::vector<Case> cases = {
        {"bell-window-system", {"bell-window-system"}},
        {"bell", {"bell-window-system", "bell"}},
    };
    for (const char *platform : {"wayland", "wayland-egl", "offscreen", "eglfs", ""}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string("platform '") + platform + "', theme has " + c.themeHas);
            FakeSoundTheme theme({c.themeHas});
            int bells = 0;
            SystemBeep beep(QString::fromLatin1(platform), theme, [&] { ++bells; });

            beep.beep();

            EXPECT_EQ(theme.asked, c.expected);
            EXPECT_EQ(bells, 0);
        }
    }
}

TEST(SystemBeepTest, ANoSoundThemeLeavesTheBeepSilentAndReadyToTryAgain)
{
    FakeSoundTheme theme({});
    int bells = 0;
    SystemBeep beep(QStringLiteral("wayland"), theme, [&] { ++bells; });

    EXPECT_NO_THROW(beep.beep());
    EXPECT_NO_THROW(beep.beep());

    // A sound server that comes up later is used: nothing is given up for good.
    EXPECT_EQ(theme.asked, (Events{"bell-window-system", "bell", "bell-window-system", "bell"}));
    EXPECT_EQ(bells, 0);
}

} // namespace
} // namespace zvonkopad
