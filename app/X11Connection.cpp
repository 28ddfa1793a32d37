/*
 * Finds the X connection Qt holds and puts questions to the server over a connection the caller
 * passes in. An atom or property lookup waits for its reply, so it costs a round trip; the root
 * comes from setup data xcb already holds.
 */
#include "X11Connection.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zvonkopad {

xcb_connection_t *x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    // The 0 has the server create a name it does not know yet, so XCB_ATOM_NONE here means the
    // request failed.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

xcb_window_t rootOf(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

bool supportedByWindowManager(xcb_connection_t *connection, xcb_atom_t wanted)
{
    const xcb_atom_t supported = internAtom(connection, "_NET_SUPPORTED");
    // The length counts 32-bit units: at most 4096 atoms are read.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, rootOf(connection), supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr);
    bool found = false;
    // A property that is not set comes back with another type, and the answer is false.
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        // The length is in bytes: 40 make 10 atoms.
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count && !found; ++i) {
            found = atoms[i] == wanted;
        }
    }
    std::free(reply);
    return found;
}

} // namespace zvonkopad
