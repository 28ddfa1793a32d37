#pragma once

class QWidget;

namespace zvonkopad {

// The window stops counting as one of its title for a window manager that
// numbers windows of equal titles (KWin shows a second «Звонкопад» as
// «Звонкопад <2>» for as long as both are managed): its X name gets an
// invisible mark, which the manager reads before it takes in a window mapped
// after it. Qt's own title, which the accessibility bus reads, stays as it
// is. Off X11 it does nothing.
void keepTitleApart(QWidget *window);

// The window, about to go for good while a new one of the same title comes,
// leaves that title to the new one.
inline void giveTitleToNextWindow(QWidget *leaving)
{
    keepTitleApart(leaving);
}

} // namespace zvonkopad
