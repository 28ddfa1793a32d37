#pragma once

#include "WindowPlacement.h"

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QPoint>
#include <QRectF>
#include <QSize>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>

struct xcb_connection_t;

namespace zvonkopad {

// Places the windows under an X11 window manager. One that offers
// _NET_REQUEST_FRAME_EXTENTS tells a window's frame before it is mapped, and
// the window is centred with it. Where the request is not offered (KWin),
// not answered in time, or answered with an empty frame (mutter 44 and
// later draw frames in a client of their own and tell zeros, then frame the
// window with a title bar), the window is centred by its client area and
// mapped the first time with centre gravity, so that the manager puts the
// middle of its frame where the middle of the client area was (asked only
// there: openbox puts such a window off centre by its title bar), and the
// place is asked once more after the map with the gravity in the request,
// for a manager that read the hints before the gravity was in them. A
// window hidden and shown again comes back where it was. Off X11 it places
// as the toolkit does.
//
// The manager tells frames and work area in device pixels, Qt places by
// logical ones: the place is worked out in device pixels and turned into
// logical ones once, in place(). At a scale of a fraction Qt also asks for
// steps of resizing that none of our windows has; they are taken out before
// the manager sees them.
class X11Placement : public WindowPlacement, public QAbstractNativeEventFilter
{
public:
    // How long a window's opening waits at most for the manager's answer.
    static constexpr std::chrono::milliseconds AnswerBound{200};

    X11Placement();
    ~X11Placement() override;
    X11Placement(const X11Placement &) = delete;
    X11Placement &operator=(const X11Placement &) = delete;

    void prepare(QWidget *window) override;
    void showCentred(QWidget *window, const std::function<void()> &show) override;
    void showOver(QWidget *window, const QWidget *owner,
                  const std::function<void()> &show) override;

    // The logical place that Qt puts nearest a device place, on a screen
    // at origin with ratio device pixels to a logical one.
    [[nodiscard]] static QPoint logicalPlace(QPoint device, qreal ratio, QPoint origin);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    // Where a client area of client size (device pixels) goes for the
    // middle of the window, frame included (device pixels, none where the
    // manager centres it by gravity), to lie on the middle of target.
    [[nodiscard]] static QPoint deviceCorner(const QRectF &target, QSize client,
                                             const QMargins &frame);
    // Places the window there: Qt's logical place, and at a scale the
    // device place told to the server itself. Returns the client area's
    // place and size in device pixels.
    static QRect place(QWidget *window, const QRectF &target, const QMargins &frame);
    [[nodiscard]] static bool framed(const QWidget *window);
    std::optional<QMargins> askFrame(QWidget *window);
    // The frame told for the window, asked now where it was not asked ahead.
    std::optional<QMargins> frameOf(QWidget *window);
    // How a window is placed on its target: before its showing, or at its
    // show event (a message box, which sizes itself only then).
    enum class When
    {
        BeforeShowing,
        AtShowEvent
    };
    // Places the window's middle on target's (device pixels) and maps it.
    void showAt(QWidget *window, const QRectF &target, When when,
                const std::function<void()> &show);

    // The answers come on a connection of our own, so the wait for them
    // takes no event from Qt's; opened on the first request.
    xcb_connection_t *answers_ = nullptr;
    int answerReady_ = -1; // an epoll set of that connection's socket
    // Cleared once a request has gone unanswered: later windows do not wait.
    bool managerAnswers_ = true;
    // The answers for windows prepared and not yet shown; none where the
    // manager gave none.
    std::map<unsigned, std::optional<QMargins>> prepared_;
    // Mapped with centre gravity and not yet managed, with the gravity Qt gave.
    std::map<unsigned, std::uint32_t> gravityToRestore_;
};

} // namespace zvonkopad
