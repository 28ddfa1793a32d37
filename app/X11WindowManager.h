#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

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
// drops them. Those events never reach Qt while the box is up; a key the
// server hands the owner, in the moment the manager gives it the keyboard
// after a click on it, goes to the box instead.
// On closing, it tells the owner's ClicksWhileBlocked when the box closed.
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
    void noteInputAt(std::uint32_t time);

    QWidget *owner_ = nullptr;
    QWidget *box_ = nullptr;
    unsigned activeWindowAtom_ = 0;
    unsigned protocolsAtom_ = 0;
    unsigned deleteWindowAtom_ = 0;
    bool boxMapped_ = false;
    // The server time of the latest key or click the box took: the one that
    // closed it, once it is closed.
    std::uint32_t lastInput_ = 0;
    bool sawInput_ = false;
};

// A click on the window a box blocks can reach the program only after the
// box has closed. A window manager that takes a click on a window without
// the keyboard for itself (to hand it the keyboard) holds the pointer until
// it lets the click through to the window; mutter and xfwm4 under load let
// it through after the key that closed the box. Qt then takes it for a click
// on the window no longer blocked: «$1» raises the stake, «Игра» opens the
// menu, which then takes the player's next click only to close. So a click
// on the window that the X server stamped before its last box closed never
// reaches Qt, nor its release; later clicks are the player's new ones.
class ClicksWhileBlocked : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // The one of the window, made with it at its first box.
    [[nodiscard]] static ClicksWhileBlocked &of(QWidget *window);

    void boxClosedAt(std::uint32_t time);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    explicit ClicksWhileBlocked(QWidget *window);

    QWidget *window_ = nullptr;
    std::uint32_t closedAt_ = 0;
    bool closed_ = false;
    // The buttons whose press was held back, so their release is too.
    std::uint32_t heldBack_ = 0;
};

} // namespace zvonkopad
