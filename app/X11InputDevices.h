#pragma once

namespace zvonkopad {

// Whether the xcb plugin of the Qt release named (qVersion(), "6.8.2") dies
// when the X server adds a pointer device while the program runs: Qt 6.8's
// plugin answers XInput 2's device-changed event for the master pointer by
// setting the device up again as a slave with no master, and reads the seat
// of that missing master (SIGSEGV in QInputDevice::seatName, from
// xi2HandleDeviceChangedEvent through populateTouchDevices). XWayland sends
// that event when its first pointer appears, as when a mouse is plugged into
// a machine that had none, or a remote desktop connects. Seen with Debian
// 13's 6.8.2, not with Debian 12's 6.4.2; later Qt source leaves master
// devices alone there.
[[nodiscard]] bool qtCrashesOnNewPointer(const char *qtVersion);

// Keeps the program clear of that crash before QApplication is made: Qt
// then takes no XInput 2 at all and reads the pointer from the core
// protocol, which is all this game needs (clicks, no touch gestures, no
// smooth scrolling).
void avoidQtNewPointerCrash(const char *qtVersion);

} // namespace zvonkopad
