/*
 * Settles Qt's platform through the environment, so it has to run before the QApplication is made.
 */
#include "WindowSystemChoice.h"

#include "X11InputDevices.h"

#include <cstdlib>

namespace zvonkopad {

namespace {

bool isSet(const char *value)
{
    return value != nullptr && *value != '\0';
}

} // namespace

const char *chooseQtPlatform(const char *qtQpaPlatform, const char *waylandDisplay,
                             const char *display)
{
    // Null leaves the environment as it is, for instance with DISPLAY=:0 and no WAYLAND_DISPLAY.
    if (isSet(qtQpaPlatform) || !isSet(waylandDisplay)) {
        return nullptr;
    }
    return isSet(display) ? "xcb" : "wayland";
}

void prepareWindowSystem(const char *qtVersion)
{
    if (const char *platform =
            chooseQtPlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"),
                             std::getenv("DISPLAY"))) {
        // Overwrites, because a variable that is set but empty counts as unset here.
        setenv("QT_QPA_PLATFORM", platform, 1);
    }
    avoidQtNewPointerCrash(qtVersion);
}

} // namespace zvonkopad
