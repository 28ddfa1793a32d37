#include "SystemBeep.h"

#include "SoundTheme.h"

#include <utility>

namespace zvonkopad {

SystemBeep::SystemBeep(QString platformName, SoundTheme &theme, std::function<void()> xBell)
    : platformName_(std::move(platformName)), theme_(theme), xBell_(std::move(xBell))
{
}

void SystemBeep::beep()
{
    if (platformName_ == QLatin1String("xcb")) {
        xBell_();
        return;
    }
    // Themes that lack the window-system bell usually carry the plain one.
    if (!theme_.play("bell-window-system")) {
        (void)theme_.play("bell");
    }
}

} // namespace zvonkopad
