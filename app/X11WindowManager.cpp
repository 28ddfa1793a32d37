#include "X11WindowManager.h"

#include "X11Connection.h"

#include <QCoreApplication>
#include <QString>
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

// Server times wrap around every 49 days.
bool isBefore(std::uint32_t time, std::uint32_t other)
{
    return static_cast<std::int32_t>(time - other) < 0;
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
    protocolsAtom_ = internAtom(connection, "WM_PROTOCOLS");
    deleteWindowAtom_ = internAtom(connection, "WM_DELETE_WINDOW");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

KeyboardStaysOnBox::~KeyboardStaysOnBox()
{
    if (box_) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        if (sawInput_) {
            ClicksWhileBlocked::of(owner_).boxClosedAt(lastInput_);
        }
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
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: {
        // Key press and release events share one layout.
        auto *key = static_cast<xcb_key_press_event_t *>(message);
        if (!box_->isVisible()) {
            break;
        }
        if (key->event == owner && boxMapped_) {
            // Qt would drop it at the blocked owner; it goes where the
            // player sees the keyboard.
            key->event = windowOf(box_);
            key->child = XCB_NONE;
        }
        if (key->event == windowOf(box_)) {
            noteInputAt(key->time);
        }
        break;
    }
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: {
        const auto *button = reinterpret_cast<const xcb_button_press_event_t *>(event);
        if (button->event == windowOf(box_)) {
            noteInputAt(button->time);
        }
        break;
    }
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
        // The close button of the box's title bar.
        if (request->type == protocolsAtom_ && request->window == windowOf(box_) &&
            request->format == 32 && request->data.data32[0] == deleteWindowAtom_) {
            noteInputAt(request->data.data32[1]);
        }
        break;
    }
    default:
        break;
    }
    return false; // Qt goes on with the event as before
}

void KeyboardStaysOnBox::noteInputAt(std::uint32_t time)
{
    if (time == XCB_CURRENT_TIME) {
        return;
    }
    if (!sawInput_ || isBefore(lastInput_, time)) {
        lastInput_ = time;
    }
    sawInput_ = true;
}

void KeyboardStaysOnBox::giveKeyboardToBox()
{
    xcb_connection_t *connection = x11Connection();
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, windowOf(box_), XCB_CURRENT_TIME);
    xcb_flush(connection);
}

ClicksWhileBlocked::ClicksWhileBlocked(QWidget *window) : QObject(window), window_(window)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ClicksWhileBlocked &ClicksWhileBlocked::of(QWidget *window)
{
    window = window->window();
    auto *clicks = window->findChild<ClicksWhileBlocked *>(QString(), Qt::FindDirectChildrenOnly);
    return clicks ? *clicks : *new ClicksWhileBlocked(window);
}

void ClicksWhileBlocked::boxClosedAt(std::uint32_t time)
{
    if (!closed_ || isBefore(closedAt_, time)) {
        closedAt_ = time;
    }
    closed_ = true;
}

bool ClicksWhileBlocked::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !closed_) {
        return false;
    }
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const auto type = event->response_type & 0x7F;
    if (type != XCB_BUTTON_PRESS && type != XCB_BUTTON_RELEASE) {
        return false;
    }
    // Press and release events share one layout.
    const auto *button = reinterpret_cast<const xcb_button_press_event_t *>(event);
    if (button->event != windowOf(window_) || button->detail >= 32) {
        return false;
    }
    const std::uint32_t bit = 1U << button->detail;
    if (type == XCB_BUTTON_PRESS && isBefore(button->time, closedAt_)) {
        heldBack_ |= bit;
        return true;
    }
    if (type == XCB_BUTTON_RELEASE && (heldBack_ & bit)) {
        heldBack_ &= ~bit;
        return true;
    }
    return false;
}

} // namespace zvonkopad
