#include "WindowSystemChoice.h"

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
    if (isSet(qtQpaPlatform) || !isSet(waylandDisplay)) {
        return nullptr;
    }
    return isSet(display) ? "xcb" : "wayland";
}

} // namespace zvonkopad
