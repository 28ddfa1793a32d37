#include "SystemBeep.h"

#include "SoundTheme.h"

#include <utility>

namespace zvonkopad {

SystemBeep::SystemBeep(QString platformName, SoundTheme &theme, std::function<void()> xBell)
    : platformName(std::move(platformName)), theme(theme), xBell(std::move(xBell))
{
}

void SystemBeep::beep()
{
    if (platformName == QLatin1String("xcb")) {
        xBell();
        return;
    }
    // Themes that lack the window-system bell usually carry the plain one.
    if (!theme.play("bell-window-system")) {
        (void)theme.play("bell");
    }
}

} // namespace zvonkopad
