#include "WindowOwner.h"

#include "FrmAbout.h"
#include "FrmGame.h"
#include "FrmGameOver.h"
#include "FrmMain.h"
#include "FrmRec.h"
#include "Placement.h"
#include "Platform.h"
#include "frmCombo.h"

#include <QEvent>
#include <QImage>
#include <QTimer>

#include <functional>
#include <utility>

namespace zvonkopad {

namespace {

// A window's first placement: centred with the frame the window manager will
// give it, so the player sees it centred as a whole.
void placeFirstTime(Platform &platform, QWidget *window)
{
    centerOnScreen(window, platform.frameExtents(window));
}

template <typename Window> Window *createDeletedOnClose(Platform &platform)
{
    auto *window = new Window();
    window->setAttribute(Qt::WA_DeleteOnClose);
    placeFirstTime(platform, window);
    return window;
}

// Runs a task once, when the event loop is next idle after the window's first
// paint, so the task never holds up the first pixels.
class AfterFirstPaint : public QObject
{
    Q_OBJECT

public:
    AfterFirstPaint(QWidget *window, std::function<void()> task)
        : QObject(window), task_(std::move(task))
    {
        window->installEventFilter(this);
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

} // namespace

WindowOwner::WindowOwner(Platform &platform, ReelSource &reels) : platform_(platform), reels_(reels)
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

void WindowOwner::showStart()
{
    if (!main_) {
        main_ = std::make_unique<FrmMain>(platform_, *this);
        placeFirstTime(platform_, main_.get());
        new AfterFirstPaint(main_.get(), [this] { prepareGame(); });
    }
    bringToFront(main_.get());
}

void WindowOwner::prepareGame()
{
    if (game_ || preparedGame_) {
        return;
    }
    preparedGame_ = std::make_unique<FrmGame>(platform_, *this, table_, reels_);
    // Drawn once off screen: loads its fonts and scales its picture now.
    QImage scratch(preparedGame_->size(), QImage::Format_RGB32);
    preparedGame_->render(&scratch);
}

void WindowOwner::startGame()
{
    if (!game_) {
        game_ = preparedGame_ ? std::move(preparedGame_)
                              : std::make_unique<FrmGame>(platform_, *this, table_, reels_);
        placeFirstTime(platform_, game_.get());
    }
    bringToFront(game_.get());
}

void WindowOwner::showAbout()
{
    if (!about_) {
        about_ = createDeletedOnClose<FrmAbout>(platform_);
    }
    bringToFront(about_);
}

void WindowOwner::showCombo()
{
    if (!combo_) {
        combo_ = createDeletedOnClose<frmCombo>(platform_);
    }
    bringToFront(combo_);
}

void WindowOwner::showRecords()
{
    if (!records_) {
        records_ = std::make_unique<FrmRec>(platform_, table_);
        placeFirstTime(platform_, records_.get());
    }
    records_->showRecords();
}

void WindowOwner::showGameOver()
{
    if (!gameOver_) {
        gameOver_ = std::make_unique<FrmGameOver>(platform_);
        placeFirstTime(platform_, gameOver_.get());
    }
    bringToFront(gameOver_.get());
}

} // namespace zvonkopad

#include "WindowOwner.moc"
