#include "X11InputDevices.h"

#include <cstdio>
#include <cstdlib>

namespace zvonkopad {

bool qtCrashesOnNewPointer(const char *qtVersion)
{
    int major = 0;
    int minor = 0;
    if (qtVersion == nullptr || std::sscanf(qtVersion, "%d.%d", &major, &minor) != 2) {
        return false;
    }
    return major == 6 && minor == 8;
}

void avoidQtNewPointerCrash(const char *qtVersion)
{
    if (qtCrashesOnNewPointer(qtVersion)) {
        // Read by the xcb plugin as it connects: set, whatever its value.
        setenv("QT_XCB_NO_XI2", "1", 0);
    }
}

} // namespace zvonkopad
