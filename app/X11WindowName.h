#pragma once

class QWidget;

namespace zvonkopad {

// The window, about to go for good while a new one of the same title comes,
// stops counting as one of that title for a window manager that numbers
// windows of equal titles (KWin would show the new one as «Звонкопад <2>»
// for the rest of the run). Its X name gets an invisible mark, which the
// manager reads before it takes in the window mapped next. Off X11 it does
// nothing.
void giveTitleToNextWindow(QWidget *leaving);

} // namespace zvonkopad
