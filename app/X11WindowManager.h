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

    unsigned owner_ = 0;
    unsigned box_ = 0;
    bool boxMapped_ = false;
};

} // namespace zvonkopad
