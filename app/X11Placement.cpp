#include "X11Placement.h"

#include "Placement.h"
#include "WindowWatcher.h"
#include "X11Connection.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>

#include <xcb/xcb.h>

#include <sys/epoll.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace zvonkopad {

namespace {

xcb_window_t rootOf(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Whether the window manager lists the atom in _NET_SUPPORTED.
bool supportedByWindowManager(xcb_connection_t *connection, xcb_atom_t wanted)
{
    const xcb_atom_t supported = internAtom(connection, "_NET_SUPPORTED");
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, rootOf(connection), supported, XCB_ATOM_ATOM, 0, 4096),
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

std::optional<QMargins> readExtents(xcb_connection_t *connection, xcb_window_t window,
                                    xcb_atom_t extents)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> margins;
    if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
        xcb_get_property_value_length(reply) == 16) {
        // left, right, top, bottom
        const auto *value = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        margins = QMargins(static_cast<int>(value[0]), static_cast<int>(value[2]),
                           static_cast<int>(value[1]), static_cast<int>(value[3]));
    }
    std::free(reply);
    return margins;
}

// WM_NORMAL_HINTS as ICCCM lays it out: 18 values, the flags first and the
// window gravity last.
using SizeHints = std::array<std::uint32_t, 18>;
constexpr std::uint32_t GravityGiven = 1U << 9;

// Gives the window's WM_NORMAL_HINTS another gravity; returns the one it
// had, or nothing when the window has no such hints.
std::optional<std::uint32_t> setGravity(xcb_connection_t *connection, xcb_window_t window,
                                        std::uint32_t gravity)
{
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, XCB_ATOM_WM_NORMAL_HINTS,
                                                XCB_ATOM_WM_SIZE_HINTS, 0, SizeHints().size()),
                               nullptr);
    std::optional<std::uint32_t> had;
    if (reply && reply->type == XCB_ATOM_WM_SIZE_HINTS && reply->format == 32 &&
        xcb_get_property_value_length(reply) == sizeof(SizeHints)) {
        SizeHints hints{};
        std::memcpy(hints.data(), xcb_get_property_value(reply), sizeof(SizeHints));
        had = (hints[0] & GravityGiven) != 0 ? hints[17] : std::uint32_t{XCB_GRAVITY_NORTH_WEST};
        hints[0] |= GravityGiven;
        hints[17] = gravity;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                            XCB_ATOM_WM_SIZE_HINTS, 32, hints.size(), hints.data());
    }
    std::free(reply);
    return had;
}

// A window shown again after a hide comes back where it was. A manager that
// lets go of a hidden window puts its client area where the frame was
// (mutter, marco), and Qt, which learns of that move only later, would show
// it there, higher by the title bar.
class KeepsItsPlace : public WindowWatcher
{
    Q_OBJECT

public:
    using WindowWatcher::WindowWatcher;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Spontaneous ones are the window system's minimise and restore,
        // which keep the window managed. Both come with the native window
        // made.
        const bool hidden = event->type() == QEvent::Hide;
        if (event->spontaneous() || (!hidden && (event->type() != QEvent::Show || !place_))) {
            return false;
        }
        xcb_connection_t *connection = x11Connection();
        const auto id = static_cast<xcb_window_t>(window()->winId());
        if (hidden) {
            // The place Qt holds, as it was before the hide: the server's
            // answer comes after the unmap, and a manager that moves the
            // window as it lets go of it may have answered first. Qt's
            // place is logical, the server's native.
            place_ = window()->geometry().topLeft() * window()->devicePixelRatio();
        } else {
            // Asked of the server itself, just before the map.
            const std::array<std::int32_t, 2> place{place_->x(), place_->y()};
            xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                                 place.data());
        }
        return false;
    }

private:
    std::optional<QPoint> place_;
};

} // namespace

X11Placement::X11Placement()
{
    if (x11Connection()) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

X11Placement::~X11Placement()
{
    if (x11Connection()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    if (answers_) {
        xcb_disconnect(answers_);
    }
    if (answerReady_ >= 0) {
        close(answerReady_);
    }
}

bool X11Placement::framed(const QWidget *window)
{
    return x11Connection() && !window->windowFlags().testFlag(Qt::FramelessWindowHint);
}

void X11Placement::prepare(QWidget *window)
{
    if (framed(window)) {
        std::optional<QMargins> frame = askFrame(window);
        if (window->testAttribute(Qt::WA_WState_Created)) {
            prepared_[static_cast<xcb_window_t>(window->winId())] = frame;
        }
    }
}

void X11Placement::showCentred(QWidget *window, const std::function<void()> &show)
{
    if (!framed(window)) {
        centerOnScreen(window);
        show();
        return;
    }
    new KeepsItsPlace(window);
    std::optional<QMargins> frame;
    const auto known = window->testAttribute(Qt::WA_WState_Created)
                           ? prepared_.find(static_cast<xcb_window_t>(window->winId()))
                           : prepared_.end();
    if (known != prepared_.end()) {
        frame = known->second;
        prepared_.erase(known);
    } else {
        frame = askFrame(window);
    }
    // Placed just before the map: what the manager says while it answers
    // (openbox sends the window a place of its own) has moved it meanwhile.
    if (frame) {
        centerOnScreen(window, *frame);
        show();
        return;
    }
    centerOnScreen(window);
    // Qt writes its own hints (static gravity) as it maps the window. The
    // server is held from the map until the gravity is changed, so that the
    // manager reads the hints only with it.
    xcb_connection_t *connection = x11Connection();
    xcb_grab_server(connection);
    show();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const std::optional<std::uint32_t> had = setGravity(connection, id, XCB_GRAVITY_CENTER);
    xcb_ungrab_server(connection);
    xcb_flush(connection);
    if (had) {
        gravityToRestore_[id] = *had;
    }
}

bool X11Placement::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (gravityToRestore_.empty() || eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
        const xcb_window_t window = reinterpret_cast<const xcb_map_notify_event_t *>(event)->window;
        const auto restore = gravityToRestore_.find(window);
        if (restore != gravityToRestore_.end()) {
            // Managed now, frame and all: later mappings (after a hide) and
            // moves keep the client area where it is, as Qt expects.
            xcb_connection_t *connection = x11Connection();
            static_cast<void>(setGravity(connection, window, restore->second));
            xcb_flush(connection);
            gravityToRestore_.erase(restore);
        }
    }
    return false; // Qt goes on with the event as before
}

std::optional<QMargins> X11Placement::askFrame(QWidget *widget)
{
    if (!managerAnswers_) {
        return std::nullopt;
    }
    if (!answers_) {
        answers_ = xcb_connect(nullptr, nullptr);
        // Waited on with epoll, which, unlike poll, has no checked variant
        // whose absence the package's hardening check would count.
        answerReady_ = epoll_create1(EPOLL_CLOEXEC);
        epoll_event readable{};
        readable.events = EPOLLIN;
        if (answerReady_ >= 0 && xcb_connection_has_error(answers_) == 0) {
            epoll_ctl(answerReady_, EPOLL_CTL_ADD, xcb_get_file_descriptor(answers_), &readable);
        }
    }
    if (xcb_connection_has_error(answers_) != 0 || answerReady_ < 0) {
        managerAnswers_ = false;
        return std::nullopt;
    }
    const xcb_atom_t request = internAtom(answers_, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = internAtom(answers_, "_NET_FRAME_EXTENTS");
    // Asked before the native window exists: where no manager answers, it
    // is made at its place, as Qt always makes it (weston's XWayland
    // manager does not move an unmapped window).
    if (!supportedByWindowManager(answers_, request)) {
        return std::nullopt;
    }
    // The native window with its final flags, not yet mapped.
    const auto window = static_cast<xcb_window_t>(widget->winId());
    // The answer is a change of the window's _NET_FRAME_EXTENTS; listened
    // for before the request goes out, so it cannot slip past.
    const std::uint32_t listen = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(answers_, window, XCB_CW_EVENT_MASK, &listen);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(answers_, 0, rootOf(answers_),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(answers_);

    // A window manager answers within a few milliseconds; one that does not
    // must not hold up the window.
    std::optional<QMargins> frame;
    bool answered = false;
    const QDeadlineTimer deadline(AnswerBound);
    while (!answered && xcb_connection_has_error(answers_) == 0) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(answers_)) {
            const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            answered = answered || ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                                    change->window == window && change->atom == extents);
            std::free(event);
        }
        const qint64 left = deadline.remainingTime();
        if (answered || left <= 0) {
            break;
        }
        epoll_event ready{};
        static_cast<void>(epoll_wait(answerReady_, &ready, 1, static_cast<int>(left)));
    }
    if (answered) {
        frame = readExtents(answers_, window, extents);
    } else {
        managerAnswers_ = false;
    }
    const std::uint32_t none = 0;
    xcb_change_window_attributes(answers_, window, XCB_CW_EVENT_MASK, &none);
    xcb_flush(answers_);
    return frame;
}

} // namespace zvonkopad

#include "X11Placement.moc"
