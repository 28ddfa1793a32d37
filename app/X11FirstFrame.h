#pragma once

#include <functional>

class QWidget;

namespace zvonkopad {

// A compositing manager that reads the extended _NET_WM_SYNC_REQUEST counter
// (mutter and muffin, also as GNOME Shell's XWayland) shows a window only
// from a picture its client calls whole, and says when that picture is on
// the screen with _NET_WM_FRAME_DRAWN. Without the counter, GNOME Shell
// showed the game window once black before its first picture, and the old
// window, hidden at the new one's first paint, left the bare desktop for a
// frame.
//
// So the window's first showing is held until Qt has painted it, and
// onScreen runs once the manager has drawn that picture on the screen.
// Where Qt keeps no basic counter for the window to go beside, onScreen runs
// after the first paint. Returns false, doing nothing, off X11 or under a
// manager that does not say; the caller then goes by the first paint
// alone. Call before the window is first shown.
bool tellWhenFirstOnScreen(QWidget *window, std::function<void()> onScreen);

} // namespace zvonkopad
