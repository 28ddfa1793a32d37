#pragma once

class QWidget;

namespace zvonkopad {

// Leaves the window out of the task bar and the pager and lets the window
// manager only close it. Call it before the window is mapped; on a platform
// other than X11 it does nothing.
void keepOutOfTaskBar(QWidget *window);

// A message box, which keeps its frame and its window manager's buttons,
// out of the task bar and the pager: Plasma's task bar gives a window-modal
// box an entry of its own. Call it at every showing, once Qt has made the
// box's X window and before it maps it, since managers drop a withdrawn
// window's state. (KWin's minimise button on the box stays: KWin ignores
// the Motif hint for it and keeps modal dialogs minimisable, which
// minimises the owner with them.)
void keepBoxOutOfTaskBar(QWidget *box);

} // namespace zvonkopad
