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

// Qt has no window flag for leaving the task bar on X11, and a frameless
// window is still movable, resizable and minimisable by the window manager.
// Both are told through X properties, set before the window is mapped: Qt
// keeps a _NET_WM_STATE it finds there and merges its own states into it.
void keepOutOfTaskBar(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    // A mapped window's state is the window manager's: Qt shows a window
    // again as it comes back from being minimised, and a copy written then
    // would bring back the manager's mark "hidden" with it.
    if (!connection || (window->windowHandle() && window->windowHandle()->isVisible())) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());

    const xcb_atom_t netWmState = internAtom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, id, netWmState, XCB_ATOM_ATOM, 0, 1024);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        if (reply->type == XCB_ATOM_ATOM && reply->format == 32) {
            const auto *value = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            states.assign(value, value + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    for (const char *name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t state = internAtom(connection, name);
        if (std::find(states.begin(), states.end(), state) == states.end()) {
            states.push_back(state);
        }
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());

    // Motif hints: no decorations, and of the window functions only close.
    constexpr std::uint32_t FunctionsAndDecorations = (1U << 0) | (1U << 1);
    constexpr std::uint32_t FunctionClose = 1U << 5;
    const std::array<std::uint32_t, 5> motif{FunctionsAndDecorations, FunctionClose, 0, 0, 0};
    const xcb_atom_t motifHints = internAtom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motifHints, motifHints, 32,
                        static_cast<std::uint32_t>(motif.size()), motif.data());
    xcb_flush(connection);
}

} // namespace zvonkopad
