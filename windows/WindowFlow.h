#pragma once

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
    virtual void showGameOver() = 0;
};

} // namespace zvonkopad
