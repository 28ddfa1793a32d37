#include "WindowOwner.h"

#include "FrmAbout.h"
#include "FrmGame.h"
#include "FrmGameOver.h"
#include "FrmMain.h"
#include "FrmRec.h"
#include "Placement.h"
#include "Platform.h"
#include "frmCombo.h"

namespace zvonkopad {

namespace {

template <typename Window> Window *createDeletedOnClose(Platform &platform)
{
    auto *window = new Window();
    window->setAttribute(Qt::WA_DeleteOnClose);
    centerOnScreen(window, platform.frameExtents(window));
    return window;
}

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
        centerOnScreen(main_.get(), platform_.frameExtents(main_.get()));
    }
    bringToFront(main_.get());
}

void WindowOwner::startGame()
{
    if (!game_) {
        game_ = std::make_unique<FrmGame>(platform_, *this, table_, reels_);
        centerOnScreen(game_.get(), platform_.frameExtents(game_.get()));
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
        centerOnScreen(records_.get(), platform_.frameExtents(records_.get()));
    }
    records_->showRecords();
}

void WindowOwner::showGameOver()
{
    if (!gameOver_) {
        gameOver_ = std::make_unique<FrmGameOver>(platform_);
        centerOnScreen(gameOver_.get(), platform_.frameExtents(gameOver_.get()));
    }
    bringToFront(gameOver_.get());
}

} // namespace zvonkopad
