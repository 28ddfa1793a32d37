#include "X11WindowManager.h"

#include "X11Connection.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

namespace zvonkopad {

namespace {

// Whether the window manager lists the atom in _NET_SUPPORTED.
bool supportedByWindowManager(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t wanted)
{
    const xcb_atom_t supported = internAtom(connection, "_NET_SUPPORTED");
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr);
    bool found = false;
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count && !found; ++i) {
            found = atoms[i] == wanted;
        }
    }
    std::free(reply);
    return found;
}

bool readExtents(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t extents,
                 QMargins &margins)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    const bool found = reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
                       xcb_get_property_value_length(reply) == 16;
    if (found) {
        // left, right, top, bottom
        const auto *value = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        margins = QMargins(static_cast<int>(value[0]), static_cast<int>(value[2]),
                           static_cast<int>(value[1]), static_cast<int>(value[3]));
    }
    std::free(reply);
    return found;
}

} // namespace

QMargins frameExtents(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection) {
        return {};
    }
    // Asked before the native window exists: where no manager answers, the
    // window is made and placed as Qt always does.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t request = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = internAtom(connection, "_NET_FRAME_EXTENTS");
    if (!supportedByWindowManager(connection, root, request)) {
        return {};
    }
    // The native window with its final flags, not yet mapped.
    const auto id = static_cast<xcb_window_t>(window->winId());

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);

    // A window manager answers within a few milliseconds; one that does not
    // must not hold up the window, which then opens centred by its client area.
    QMargins margins;
    const QDeadlineTimer deadline(200);
    while (!readExtents(connection, id, extents, margins)) {
        if (deadline.hasExpired()) {
            return {};
        }
        QThread::usleep(500);
    }
    return margins;
}

KeyboardStaysOnBox::KeyboardStaysOnBox(QWidget *owner, QWidget *box)
{
    if (!owner || !x11Connection()) {
        return;
    }
    owner_ = static_cast<unsigned>(owner->window()->winId());
    box_ = static_cast<unsigned>(box->winId());
    QCoreApplication::instance()->installNativeEventFilter(this);
}

KeyboardStaysOnBox::~KeyboardStaysOnBox()
{
    if (box_ != 0) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

bool KeyboardStaysOnBox::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    switch (event->response_type & 0x7F) {
    case XCB_MAP_NOTIFY:
        if (reinterpret_cast<const xcb_map_notify_event_t *>(event)->window == box_) {
            boxMapped_ = true;
            giveKeyboardToBox();
        }
        break;
    case XCB_FOCUS_IN: {
        const auto *focus = reinterpret_cast<const xcb_focus_in_event_t *>(event);
        // Grabs move the focus only for a moment (a menu of the window
        // manager); before its map the box cannot take the keyboard, and
        // takes it when mapped.
        if (focus->event == owner_ && boxMapped_ && focus->mode != XCB_NOTIFY_MODE_GRAB &&
            focus->mode != XCB_NOTIFY_MODE_UNGRAB && focus->detail != XCB_NOTIFY_DETAIL_POINTER) {
            giveKeyboardToBox();
        }
        break;
    }
    default:
        break;
    }
    return false; // Qt goes on with the event as before
}

void KeyboardStaysOnBox::giveKeyboardToBox()
{
    xcb_connection_t *connection = x11Connection();
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, box_, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

} // namespace zvonkopad
