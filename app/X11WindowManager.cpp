#include "X11WindowManager.h"

#include "X11Connection.h"

#include <QCoreApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace zvonkopad {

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
