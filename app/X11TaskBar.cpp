#include "X11TaskBar.h"

#include "X11Connection.h"

#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace zvonkopad {

namespace {

constexpr std::uint32_t MotifFunctions = 1U << 0;
constexpr std::uint32_t MotifDecorations = 1U << 1;
constexpr std::uint32_t FunctionClose = 1U << 5;
using MotifHints = std::array<std::uint32_t, 5>; // flags, functions, decorations, ...

// The window's X properties of type `type`, as 32-bit values; empty where
// it has none.
std::vector<std::uint32_t> read32(xcb_connection_t *connection, xcb_window_t window,
                                  xcb_atom_t property, xcb_atom_t type)
{
    std::vector<std::uint32_t> values;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, type, 0, 1024);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        if (reply->type == type && reply->format == 32) {
            const auto *value = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
            values.assign(value, value + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    return values;
}

// Adds "skip task bar" and "skip pager" to the window's _NET_WM_STATE; Qt
// keeps a state it finds there at the map and merges its own states into it.
void skipTaskBarAndPager(xcb_connection_t *connection, xcb_window_t id)
{
    const xcb_atom_t netWmState = internAtom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states = read32(connection, id, netWmState, XCB_ATOM_ATOM);
    for (const char *name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t state = internAtom(connection, name);
        if (std::find(states.begin(), states.end(), state) == states.end()) {
            states.push_back(state);
        }
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
}

void setMotifHints(xcb_connection_t *connection, xcb_window_t id, const MotifHints &hints)
{
    const xcb_atom_t motifHints = internAtom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motifHints, motifHints, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
}

// Qt's connection where the window may still be given its state: a mapped
// window's state is the window manager's. Qt shows a window again as it
// comes back from being minimised, and a copy written then would bring back
// the manager's mark "hidden" with it.
xcb_connection_t *beforeMap(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || (window->windowHandle() && window->windowHandle()->isVisible())) {
        return nullptr;
    }
    return connection;
}

} // namespace

// Qt has no window flag for leaving the task bar on X11, and a frameless
// window is still movable, resizable and minimisable by the window manager.
// Both are told through X properties, set before the window is mapped.
void keepOutOfTaskBar(QWidget *window)
{
    xcb_connection_t *connection = beforeMap(window);
    if (!connection) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    skipTaskBarAndPager(connection, id);
    // No decorations, and of the window functions only close.
    setMotifHints(connection, id, {MotifFunctions | MotifDecorations, FunctionClose, 0, 0, 0});
    xcb_flush(connection);
}

void keepBoxOutOfTaskBar(QWidget *box)
{
    xcb_connection_t *connection = beforeMap(box);
    if (!connection || !box->testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(box->internalWinId());
    skipTaskBarAndPager(connection, id);
    xcb_flush(connection);
}

} // namespace zvonkopad
