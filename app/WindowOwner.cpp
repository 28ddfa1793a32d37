#include "WindowOwner.h"

#include "FrmAbout.h"
#include "FrmGame.h"
#include "FrmGameOver.h"
#include "FrmMain.h"
#include "FrmRec.h"
#include "Placement.h"
#include "WindowWatcher.h"
#include "X11FirstFrame.h"
#include "X11WindowName.h"
#include "frmCombo.h"

#include <QAccessible>
#include <QEvent>
#include <QImage>
#include <QTimer>

#include <utility>

namespace zvonkopad {

namespace {

// Runs a task once, when the event loop is next idle after the window's first
// paint, so the task never holds up the first pixels.
class AfterFirstPaint : public WindowWatcher
{
    Q_OBJECT

public:
    AfterFirstPaint(QWidget *window, std::function<void()> task)
        : WindowWatcher(window), task_(std::move(task))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                task_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> task_;
};

// A window with no task-bar entry to come back from: when the window system
// minimises it anyway, it shows itself again at once.
class NeverMinimised : public WindowWatcher
{
    Q_OBJECT

public:
    using WindowWatcher::WindowWatcher;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange && window()->isMinimized()) {
            // Queued, so the window system's change is through before it is
            // undone; not after endProgram(), which hides every window.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (window()->isVisible() && window()->isMinimized()) {
                        bringToFront(window());
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

// While it lives, assistive technology hears nothing of what the program
// does. A screen reader that hears of a control takes its states then, and
// when a hidden window is shown Qt tells it of the window alone: the labels
// and reels of the game window built ahead would stay hidden to Orca's flat
// review. Built unheard, they are first looked at once the window is shown.
class Unheard
{
public:
    Unheard() : previous_(QAccessible::installUpdateHandler([](QAccessibleEvent *) {})) {}
    ~Unheard() { QAccessible::installUpdateHandler(previous_); }
    Unheard(const Unheard &) = delete;
    Unheard &operator=(const Unheard &) = delete;

private:
    QAccessible::UpdateHandler previous_;
};

} // namespace

WindowOwner::WindowOwner(Platform &platform, ReelSource &reels, WindowPlacement &placement)
    : platform_(platform), reels_(reels), placement_(placement)
{
}

WindowOwner::~WindowOwner()
{
    delete about_.data();
    delete combo_.data();
}

FrmAbout *WindowOwner::frmAbout() const
{
    return about_;
}

frmCombo *WindowOwner::combo() const
{
    return combo_;
}

// The longest an old window waits for its successor to be on the screen.
constexpr int RetireBound = 500; // ms

void WindowOwner::opened(QWidget *window)
{
    arriving_ = window;
    auto done = [this, shown = QPointer<QWidget>(window)] {
        if (arriving_ == shown) {
            arriving_ = nullptr;
        }
        hideRetired();
    };
    if (!tellWhenFirstOnScreen(window, done)) {
        new AfterFirstPaint(window, done);
    }
}

void WindowOwner::retire(QWidget *window)
{
    // A compositing desktop (GNOME Shell) shows a new X window only once it
    // has its first picture, and drops a window hidden at once: the desktop
    // showed between the two, and the focus could go nowhere. So the old
    // window stays until its successor is on the screen, where the manager
    // says so, or else has painted; at the end of the handler where the
    // handler opened none.
    retired_.append(window);
    QTimer::singleShot(0, window, [this] {
        if (!arriving_) {
            hideRetired();
        }
    });
    QTimer::singleShot(RetireBound, window, [this] { hideRetired(); });
}

void WindowOwner::hideRetired()
{
    for (const QPointer<QWidget> &window : std::exchange(retired_, {})) {
        if (window) {
            window->hide();
        }
    }
}

void WindowOwner::openFirstTime(QWidget *window)
{
    placement_.showCentred(window, [window] { bringToFront(window); });
}

template <typename Window> Window *WindowOwner::createDeletedOnClose()
{
    auto *window = new Window();
    window->setAttribute(Qt::WA_DeleteOnClose);
    openFirstTime(window);
    return window;
}

void WindowOwner::showStart()
{
    if (!main_) {
        main_ = std::make_unique<FrmMain>(platform_, *this);
        new AfterFirstPaint(main_.get(), [this] { prepareGame(); });
        openFirstTime(main_.get());
        return;
    }
    bringToFront(main_.get());
}

void WindowOwner::prepareGame()
{
    if (game_ || preparedGame_) {
        return;
    }
    const Unheard unheard;
    preparedGame_ = std::make_unique<FrmGame>(platform_, *this, table_, reels_);
    // What the window manager has to say about its frame is asked now, so
    // that the hand-over does not wait for it.
    placement_.prepare(preparedGame_.get());
    // Drawn once off screen: loads its fonts and scales its picture now.
    QImage scratch(preparedGame_->size(), QImage::Format_RGB32);
    preparedGame_->render(&scratch);
}

void WindowOwner::startGame()
{
    if (game_) {
        bringToFront(game_.get());
        return;
    }
    game_ = preparedGame_ ? std::move(preparedGame_)
                          : std::make_unique<FrmGame>(platform_, *this, table_, reels_);
    // The start window goes just after the game window comes (its handler
    // hides it), so there is always a window on screen; but it must not
    // count as the game window's namesake meanwhile.
    if (main_) {
        giveTitleToNextWindow(main_.get());
    }
    opened(game_.get());
    openFirstTime(game_.get());
}

void WindowOwner::showAbout()
{
    if (!about_) {
        about_ = createDeletedOnClose<FrmAbout>();
        return;
    }
    bringToFront(about_);
}

void WindowOwner::showCombo()
{
    if (!combo_) {
        combo_ = createDeletedOnClose<frmCombo>();
        return;
    }
    bringToFront(combo_);
}

void WindowOwner::showRecords()
{
    if (!records_) {
        records_ = std::make_unique<FrmRec>(platform_, table_);
        placement_.showCentred(records_.get(), [this] { records_->showRecords(); });
        return;
    }
    records_->showRecords();
}

void WindowOwner::showNewRecord(int row)
{
    showRecords();
    records_->showNewRecord(row);
}

void WindowOwner::showGameOver()
{
    if (!gameOver_) {
        gameOver_ = std::make_unique<FrmGameOver>(platform_);
        new NeverMinimised(gameOver_.get());
        opened(gameOver_.get());
        openFirstTime(gameOver_.get());
        return;
    }
    bringToFront(gameOver_.get());
}

} // namespace zvonkopad

#include "WindowOwner.moc"
