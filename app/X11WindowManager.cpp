#include "X11WindowManager.h"

#include "X11Connection.h"

#include <QCoreApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace zvonkopad {

namespace {

xcb_window_t windowOf(const QWidget *widget)
{
    // Not winId(): before the box is shown, that would make the box native
    // and with it every child of its owner, and a click on such a child
    // asks to activate the owner even while the owner is still active.
    return static_cast<xcb_window_t>(widget->internalWinId());
}

} // namespace

KeyboardStaysOnBox::KeyboardStaysOnBox(QWidget *owner, QWidget *box)
{
    xcb_connection_t *connection = x11Connection();
    if (!owner || !connection) {
        return;
    }
    owner_ = owner->window();
    box_ = box;
    activeWindowAtom_ = internAtom(connection, "_NET_ACTIVE_WINDOW");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

KeyboardStaysOnBox::~KeyboardStaysOnBox()
{
    if (box_) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

bool KeyboardStaysOnBox::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const xcb_window_t owner = windowOf(owner_);
    switch (event->response_type & 0x7F) {
    case XCB_MAP_NOTIFY:
        if (reinterpret_cast<const xcb_map_notify_event_t *>(event)->window == windowOf(box_)) {
            boxMapped_ = true;
            giveKeyboardToBox();
        }
        break;
    case XCB_FOCUS_IN: {
        const auto *focus = reinterpret_cast<const xcb_focus_in_event_t *>(event);
        // Qt skips those that only say where the pointer is; once the box
        // is closed, the owner is Qt's again.
        if (focus->event != owner || focus->detail == XCB_NOTIFY_DETAIL_POINTER ||
            !box_->isVisible()) {
            break;
        }
        // Grabs move the focus only for a moment (a menu of the window
        // manager); before its map the box cannot take the keyboard, and
        // takes it when mapped.
        if (boxMapped_ && focus->mode != XCB_NOTIFY_MODE_GRAB &&
            focus->mode != XCB_NOTIFY_MODE_UNGRAB) {
            giveKeyboardToBox();
        }
        return true;
    }
    case XCB_CLIENT_MESSAGE: {
        const auto *request = reinterpret_cast<const xcb_client_message_event_t *>(event);
        if (request->type == activeWindowAtom_ && request->window == owner && box_->isVisible()) {
            return true; // the window manager alone answers it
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
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, windowOf(box_), XCB_CURRENT_TIME);
    xcb_flush(connection);
}

} // namespace zvonkopad
