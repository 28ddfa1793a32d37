#include "X11Placement.h"

#include "Placement.h"
#include "WindowWatcher.h"
#include "X11Connection.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtMath>

#include <xcb/xcb.h>

#include <sys/epoll.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace zvonkopad {

namespace {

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

// Asks the manager to put the middle of the window, frame included, where
// the middle of the client area placed (device pixels) would be: centre
// gravity told in the request itself, not read from WM_NORMAL_HINTS. The
// size goes with the place, as it is: Debian 13's mutter takes a size the
// request leaves out for none, and shrinks the window to a pixel.
void askCentredPlace(xcb_connection_t *connection, xcb_window_t window, QRect placed)
{
    constexpr std::uint32_t XGiven = 1U << 8;
    constexpr std::uint32_t YGiven = 1U << 9;
    constexpr std::uint32_t WidthGiven = 1U << 10;
    constexpr std::uint32_t HeightGiven = 1U << 11;
    constexpr std::uint32_t FromApplication = 1U << 12;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = internAtom(connection, "_NET_MOVERESIZE_WINDOW");
    message.data.data32[0] =
        XCB_GRAVITY_CENTER | XGiven | YGiven | WidthGiven | HeightGiven | FromApplication;
    message.data.data32[1] = static_cast<std::uint32_t>(placed.x());
    message.data.data32[2] = static_cast<std::uint32_t>(placed.y());
    message.data.data32[3] = static_cast<std::uint32_t>(placed.width());
    message.data.data32[4] = static_cast<std::uint32_t>(placed.height());
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
}

// Makes the window's X window as its showing would. Not through winId(),
// which marks a message box native and with it every child of its owner.
// QWidget::create() is protected; C++ lets a class that makes it public
// hand out a pointer to it.
void makeNativeWindow(QWidget *window)
{
    struct Maker : QWidget
    {
        using QWidget::create;
    };
    (window->*&Maker::create)(0, true, true);
}

// Takes the steps of resizing out of the window's WM_NORMAL_HINTS. None of
// our windows has any, but at a scale of a fraction Qt asks for steps of a
// logical pixel rounded to whole device pixels (two at 1.5x), and a manager
// then cuts a length of an odd number of device pixels by one.
void dropResizeSteps(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, XCB_ATOM_WM_NORMAL_HINTS,
                                                XCB_ATOM_WM_SIZE_HINTS, 0, SizeHints().size()),
                               nullptr);
    constexpr std::uint32_t StepsGiven = 1U << 6;
    constexpr std::uint32_t BaseGiven = 1U << 8;
    if (reply && reply->type == XCB_ATOM_WM_SIZE_HINTS && reply->format == 32 &&
        xcb_get_property_value_length(reply) == sizeof(SizeHints)) {
        SizeHints hints{};
        std::memcpy(hints.data(), xcb_get_property_value(reply), sizeof(SizeHints));
        if ((hints[0] & StepsGiven) != 0) {
            hints[0] &= ~(StepsGiven | BaseGiven);
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                                XCB_ATOM_WM_SIZE_HINTS, 32, hints.size(), hints.data());
        }
    }
    std::free(reply);
}

const QScreen *screenOf(const QWidget *window)
{
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// The screen's work area in device pixels: _NET_WORKAREA of the current
// desktop, read as the manager writes it, within the screen. Qt's logical
// one is rounded at a scale of a fraction.
QRectF deviceWorkArea(const QScreen *screen)
{
    const qreal ratio = screen->devicePixelRatio();
    const QPoint origin = screen->geometry().topLeft();
    const QRect whole(origin, screen->geometry().size() * ratio);
    xcb_connection_t *connection = x11Connection();
    const xcb_window_t root = rootOf(connection);
    const auto cardinals = [connection, root](const char *name) {
        std::vector<std::uint32_t> values;
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, root, internAtom(connection, name), XCB_ATOM_CARDINAL,
                             0, 1024),
            nullptr);
        if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32) {
            const auto *value = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
            values.assign(value, value + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return values;
    };
    const std::vector<std::uint32_t> areas = cardinals("_NET_WORKAREA");
    const std::vector<std::uint32_t> desktop = cardinals("_NET_CURRENT_DESKTOP");
    const std::size_t at = 4 * (desktop.empty() ? 0 : desktop.front());
    if (areas.size() < at + 4) {
        return whole;
    }
    const QRect area(static_cast<int>(areas[at]), static_cast<int>(areas[at + 1]),
                     static_cast<int>(areas[at + 2]), static_cast<int>(areas[at + 3]));
    return area.intersects(whole) ? area.intersected(whole) : whole;
}

// The client area's place on the screen, as the server has it now.
std::optional<QPoint> placeOnScreen(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, rootOf(connection), 0, 0),
        nullptr);
    std::optional<QPoint> place;
    if (reply) {
        place = QPoint(reply->dst_x, reply->dst_y);
    }
    std::free(reply);
    return place;
}

// A mapped window as the player sees it, frame included, in device pixels.
std::optional<QRectF> deviceFrameOf(const QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    if (!id || !window->isVisible()) {
        return std::nullopt;
    }
    const std::optional<QPoint> place = placeOnScreen(connection, id);
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    std::optional<QRectF> outline;
    if (place && geometry) {
        const QMargins frame =
            readExtents(connection, id, internAtom(connection, "_NET_FRAME_EXTENTS"))
                .value_or(QMargins());
        outline =
            QRectF(QRect(*place, QSize(geometry->width, geometry->height)).marginsAdded(frame));
    }
    std::free(geometry);
    return outline;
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
        xcb_connection_t *connection = x11Connection();
        const auto id = static_cast<xcb_window_t>(window()->internalWinId());
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Paint:
            // Where it stands while shown, from the server itself, once
            // it is managed and whenever it moves: by Qt's hide event a
            // manager may already have moved the window it let go of.
            if (window()->isVisible() && (event->type() == QEvent::Move || !shownAt_)) {
                shownAt_ = placeOnScreen(connection, id);
            }
            break;
        case QEvent::Hide:
            // Spontaneous ones are the window system's minimise and
            // restore, which keep the window managed.
            if (!event->spontaneous()) {
                place_ = shownAt_ ? shownAt_ : placeOnScreen(connection, id);
            }
            break;
        case QEvent::Show:
            if (!event->spontaneous() && place_) {
                comeBack(connection, id);
            }
            break;
        default:
            break;
        }
        return false;
    }

    void comeBack(xcb_connection_t *connection, xcb_window_t id)
    {
        // Qt's own idea of the place first, which it would otherwise give
        // the server again at the map where, at a scale, its logical place
        // of the move and the window's differ.
        const QScreen *screen = screenOf(window());
        window()->setGeometry(QRect(X11Placement::logicalPlace(*place_, screen->devicePixelRatio(),
                                                               screen->geometry().topLeft()),
                                    window()->size()));
        // Asked of the server itself, just before the map.
        const std::array<std::int32_t, 2> place{place_->x(), place_->y()};
        xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                             place.data());
        shownAt_ = place_;
    }

private:
    std::optional<QPoint> shownAt_;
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
            prepared_[static_cast<xcb_window_t>(window->internalWinId())] = frame;
        }
    }
}

QPoint X11Placement::deviceCorner(const QRectF &target, QSize client, const QMargins &frame)
{
    const QPointF corner = target.center() -
                           QPointF(client.width() + frame.left() + frame.right(),
                                   client.height() + frame.top() + frame.bottom()) /
                               2 +
                           QPointF(frame.left(), frame.top());
    return corner.toPoint();
}

QPoint X11Placement::logicalPlace(QPoint device, qreal ratio, QPoint origin)
{
    // Qt puts a logical place p at qRound((p - origin) * ratio) + origin;
    // of the two logical places either side, the one it puts nearer.
    const auto nearest = [ratio](int wanted, int from) {
        const int offset = wanted - from;
        const int below = qFloor(offset / ratio);
        const int above = below + 1;
        const int missBelow = std::abs(qRound(below * ratio) - offset);
        const int missAbove = std::abs(qRound(above * ratio) - offset);
        return from + (missAbove < missBelow ? above : below);
    };
    return {nearest(device.x(), origin.x()), nearest(device.y(), origin.y())};
}

QRect X11Placement::place(QWidget *window, const QRectF &target, const QMargins &frame)
{
    const QScreen *screen = screenOf(window);
    const qreal ratio = screen->devicePixelRatio();
    // Qt makes a logical length l device pixels qRound(l * ratio) long.
    const QSize client(qRound(window->width() * ratio), qRound(window->height() * ratio));
    const QPoint corner = deviceCorner(target, client, frame);
    // The client area's place, not move()'s, which Qt takes for the frame's.
    window->setGeometry(
        QRect(logicalPlace(corner, ratio, screen->geometry().topLeft()), window->size()));
    if (ratio == 1) {
        return {corner, client};
    }
    // Logical places are ratio device pixels apart: the place in device
    // pixels is told to the server itself, before the map.
    makeNativeWindow(window);
    xcb_connection_t *connection = x11Connection();
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    const std::array<std::int32_t, 2> place{corner.x(), corner.y()};
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place.data());
    xcb_flush(connection);
    return {corner, client};
}

void X11Placement::showCentred(QWidget *window, const std::function<void()> &show)
{
    if (!x11Connection()) {
        centerOnScreen(window);
        show();
        return;
    }
    if (framed(window)) {
        new KeepsItsPlace(window);
    }
    showAt(window, deviceWorkArea(screenOf(window)), When::BeforeShowing, show);
}

void X11Placement::showOver(QWidget *window, const QWidget *owner,
                            const std::function<void()> &show)
{
    const std::optional<QRectF> ownerFrame =
        owner && framed(window) ? deviceFrameOf(owner->window()) : std::nullopt;
    if (!ownerFrame) {
        show();
        return;
    }
    showAt(window, *ownerFrame, When::AtShowEvent, show);
}

std::optional<QMargins> X11Placement::frameOf(QWidget *window)
{
    const auto known = window->testAttribute(Qt::WA_WState_Created)
                           ? prepared_.find(static_cast<xcb_window_t>(window->internalWinId()))
                           : prepared_.end();
    if (known == prepared_.end()) {
        return askFrame(window);
    }
    std::optional<QMargins> frame = known->second;
    prepared_.erase(known);
    return frame;
}

void X11Placement::showAt(QWidget *window, const QRectF &target, When when,
                          const std::function<void()> &show)
{
    // A frameless window has none to ask for.
    const std::optional<QMargins> frame = framed(window) ? frameOf(window) : QMargins();
    const bool byGravity = !frame;
    const bool scaled = screenOf(window)->devicePixelRatio() != 1;
    // Qt writes its own hints (static gravity, steps of resizing) as it maps
    // the window. Where they must change, the server is held from the map
    // until they are, so that the manager reads the hints only as changed;
    // held after the frame is asked, which the manager must be free to answer.
    xcb_connection_t *connection = x11Connection();
    bool held = false;
    const auto hold = [connection, &held, holds = byGravity || scaled] {
        if (holds) {
            xcb_grab_server(connection);
            held = true;
        }
    };
    // Placed just before the map: what the manager says while it answers
    // (openbox sends the window a place of its own) has moved it meanwhile.
    QRect placed;
    if (when == When::AtShowEvent) {
        new AtShowEvents(
            window, AtShowEvents::Times::Once, [this, window, target, frame, &hold, &placed] {
                // A message box sizes itself only once it counts as visible:
                // asked now to lay itself out, it has the size it maps with.
                QEvent layout(QEvent::LayoutRequest);
                QCoreApplication::sendEvent(window, &layout);
                // Asked again of a window that is now its final size: openbox
                // gives a resizable window a handle that a fixed one lacks.
                const std::optional<QMargins> sized = frame ? askFrame(window) : std::nullopt;
                placed = place(window, target, sized.value_or(frame.value_or(QMargins())));
                hold();
            });
    } else {
        placed = place(window, target, frame.value_or(QMargins()));
        hold();
    }
    show();
    if (!held) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    if (scaled) {
        dropResizeSteps(connection, id);
    }
    const std::optional<std::uint32_t> had =
        byGravity ? setGravity(connection, id, XCB_GRAVITY_CENTER) : std::nullopt;
    xcb_ungrab_server(connection);
    // The grab does not hold every manager: XWayland lets its own through
    // (KWin on Wayland), which may read the hints at the map, before their
    // centre gravity, and frame the window with the client area where it
    // was asked, higher by half the title bar. The place is asked once
    // more, after the map, with the gravity in the request; a manager that
    // read the centre gravity leaves the window where it is.
    if (byGravity &&
        supportedByWindowManager(connection, internAtom(connection, "_NET_MOVERESIZE_WINDOW"))) {
        askCentredPlace(connection, id, placed);
    }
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
    // The native window with its final flags, not yet mapped, and what Qt
    // has told of it on its own connection through to the server before
    // the manager looks at it (a box's size hints, fixed at its showing).
    makeNativeWindow(widget);
    const auto window = static_cast<xcb_window_t>(widget->internalWinId());
    // Steps of resizing would make the window resizable to openbox, which
    // tells a frame with a handle for it.
    if (screenOf(widget)->devicePixelRatio() != 1) {
        dropResizeSteps(x11Connection(), window);
    }
    std::free(
        xcb_get_input_focus_reply(x11Connection(), xcb_get_input_focus(x11Connection()), nullptr));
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
        // Zeros are no answer: mutter 44 and later, which frame X11 windows
        // in a client of their own, tell them and then put a title bar
        // around the window all the same.
        if (frame && frame->isNull()) {
            frame.reset();
        }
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
