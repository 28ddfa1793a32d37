#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace zvonkopad {

// On Wayland, a compositor that knows nothing of modality (sway: no
// xdg-dialog) gives the keyboard to the window a box blocks when the player
// clicks it, and raises that window over the box, so the box could be
// neither seen nor answered. Whenever the owner gets the keyboard while the
// box lives, the box asks for it back (xdg-activation, which such a
// compositor grants to the window that has the keyboard). Elsewhere (X11
// has KeyboardStaysOnBox) it does nothing.
class WaylandBoxFocus
{
public:
    WaylandBoxFocus(QWidget *owner, QWidget *box);
    ~WaylandBoxFocus();
    WaylandBoxFocus(const WaylandBoxFocus &) = delete;
    WaylandBoxFocus &operator=(const WaylandBoxFocus &) = delete;

private:
    QMetaObject::Connection focusChanged_;
};

} // namespace zvonkopad
