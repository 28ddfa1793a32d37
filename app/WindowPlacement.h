#pragma once

#include <functional>

class QWidget;

namespace zvonkopad {

// Where each window first opens: in the middle of the screen as the player
// sees it, with the frame that the window manager draws around it. Only the
// window system knows that frame, so the real program asks it and the tests
// put in their own.
class WindowPlacement
{
public:
    virtual ~WindowPlacement() = default;

    // Learns now what centring the window will need from the window system,
    // so that its first showing does not wait for it.
    virtual void prepare(QWidget *window) = 0;

    // The window's first showing, centred; show maps it.
    virtual void showCentred(QWidget *window, const std::function<void()> &show) = 0;

    // A window that stands over another (a message box), shown centred on
    // its owner as the player sees both, frames included; show maps it.
    // Where the frames are not known, the toolkit places it.
    virtual void showOver(QWidget *window, const QWidget *owner, const std::function<void()> &show)
    {
        static_cast<void>(window);
        static_cast<void>(owner);
        show();
    }
};

// Centres by what the toolkit knows of the window, which leaves out a frame
// still to come: where no window manager frames the windows (the in-process
// tests), that is the whole window.
WindowPlacement &toolkitPlacement();

} // namespace zvonkopad
