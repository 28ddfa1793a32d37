#pragma once

#include <xcb/xcb.h>

namespace zvonkopad {

// The X connection Qt runs on, or null on any other window system.
[[nodiscard]] xcb_connection_t *x11Connection();

// The atom of name, or XCB_ATOM_NONE when the server gives none.
[[nodiscard]] xcb_atom_t internAtom(xcb_connection_t *connection, const char *name);

} // namespace zvonkopad
