#pragma once

class QString;
class QWidget;

namespace zvonkopad {

// The services of the desktop that the windows use and that tests must
// observe or replace. Production plays them through Qt; tests record them.
class Platform
{
public:
    virtual ~Platform() = default;

    // The short system beep.
    virtual void beep() = 0;

    // Tells a screen reader one sentence, politely, after what it is saying:
    // what a press changed that no focus change would tell. Shows nothing.
    // The sentence waits until window is the active window, so that it
    // follows what the screen reader says of the window's coming.
    virtual void announce(QWidget *window, const QString &sentence) = 0;

    // A message box with one OK button and no icon, modal to parent; returns
    // when the player has closed it.
    virtual void showMessage(QWidget *parent, const QString &text, const QString &caption) = 0;

    // Keeps a frameless window out of the task bar and the pager, and leaves
    // the window manager only its close command. Called before every mapping
    // of the window, since the window manager forgets it when the window is
    // withdrawn.
    virtual void keepOutOfTaskBar(QWidget *window) = 0;

    // Ends the run at once: every window closes, shown or hidden. Callers
    // return straight after it, so no handler runs on.
    virtual void endProgram() = 0;
};

} // namespace zvonkopad
