#pragma once

#include <QWidget>

namespace zvonkopad {

// How a window opens the others. The one owner of the windows implements it,
// so each window exists once and is created on its first use.
class WindowFlow
{
public:
    virtual ~WindowFlow() = default;

    // Creates the game window if needed and shows it as the active window.
    virtual void startGame() = 0;
    // These create the window if needed, show it and bring it to the front.
    virtual void showAbout() = 0;
    virtual void showCombo() = 0;
    virtual void showRecords() = 0; // through FrmRec::showRecords()
    // The records window for the row the bank has just taken (1 to 5), with
    // the focus in that row's name box; the owner does so, any other flow
    // only opens the window.
    virtual void showNewRecord(int row)
    {
        (void)row;
        showRecords();
    }
    virtual void showGameOver() = 0;
    // Hides a window that the window opened in the same handler, before or
    // after this, takes the place of. The one owner hides it once that
    // window has drawn itself, so that a compositing desktop never shows
    // the desktop between the two; any other flow hides it at once.
    virtual void retire(QWidget *window) { window->hide(); }
};

} // namespace zvonkopad
