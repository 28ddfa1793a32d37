#pragma once

#include "WindowPlacement.h"

#include <QAbstractNativeEventFilter>
#include <QMargins>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>

struct xcb_connection_t;

namespace zvonkopad {

// Places the windows under an X11 window manager. One that offers
// _NET_REQUEST_FRAME_EXTENTS tells a window's frame before it is mapped, and
// the window is centred with it. Where the request is not offered (KWin) or
// not answered in time, the window is centred by its client area and mapped
// the first time with centre gravity, so that the manager puts the middle of
// its frame where the middle of the client area was (asked only there:
// openbox puts such a window off centre by its title bar). A window hidden
// and shown again comes back where it was. Off X11 it places as the toolkit
// does.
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

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    [[nodiscard]] static bool framed(const QWidget *window);
    std::optional<QMargins> askFrame(QWidget *window);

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
