#pragma once

namespace zvonkopad {

// The Qt platform the game asks for at start, from three variables of the
// session (each null or empty when unset):
//   QT_QPA_PLATFORM set        -> null: the user's own choice stands;
//   WAYLAND_DISPLAY and DISPLAY -> "xcb": on a Wayland desktop with XWayland
//                                  the windows run on X11, where they can be
//                                  centred, keep out of the task bar and ring
//                                  the X bell;
//   WAYLAND_DISPLAY alone       -> "wayland": no X server to run on;
//   otherwise                   -> null: Qt's own default.
[[nodiscard]] const char *chooseQtPlatform(const char *qtQpaPlatform, const char *waylandDisplay,
                                           const char *display);

// Tells Qt, before QApplication is made, what it must know of the window
// system: the platform chosen as above from this process's environment, and
// the way clear of the crash in X11InputDevices.h. qtVersion is qVersion().
void prepareWindowSystem(const char *qtVersion);

} // namespace zvonkopad
