#pragma once

#include <xcb/xcb.h>

namespace zvonkopad {

// The X connection Qt runs on, or null on any other window system.
[[nodiscard]] xcb_connection_t *x11Connection();

// The atom of name, or XCB_ATOM_NONE when the server gives none.
[[nodiscard]] xcb_atom_t internAtom(xcb_connection_t *connection, const char *name);

// The root window of the connection's first screen, the one Qt runs on.
[[nodiscard]] xcb_window_t rootOf(xcb_connection_t *connection);

// Whether the window manager lists the atom in _NET_SUPPORTED.
[[nodiscard]] bool supportedByWindowManager(xcb_connection_t *connection, xcb_atom_t wanted);

} // namespace zvonkopad
