#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

namespace zvonkopad {

// What the game needs from an X11 window manager that Qt does not ask for.
// Off X11, or with no window manager, it does nothing.

// While it lives, box has the keyboard: from the moment it is mapped, and
// again whenever the window manager hands the keyboard to owner, the window
// that box blocks. Qt only asks the manager to pass it on, and openbox
// refuses that after a click on the owner, also one made while the box was
// still being mapped.
// Qt itself must not take the owner for its active window either: for a
// window-modal box it names the owner as the window blocking it, so the
// owner's focus, or its own request to activate the owner (which a click on
// the owner sends and the X server echoes back), makes the owner active,
// and Qt hands the keys that reach the box to the blocked owner, which
// drops them. Those events never reach Qt while the box is up.
class KeyboardStaysOnBox : public QAbstractNativeEventFilter
{
public:
    KeyboardStaysOnBox(QWidget *owner, QWidget *box);
    ~KeyboardStaysOnBox() override;
    KeyboardStaysOnBox(const KeyboardStaysOnBox &) = delete;
    KeyboardStaysOnBox &operator=(const KeyboardStaysOnBox &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void giveKeyboardToBox();

    QWidget *owner_ = nullptr;
    QWidget *box_ = nullptr;
    unsigned activeWindowAtom_ = 0;
    bool boxMapped_ = false;
};

} // namespace zvonkopad
