#pragma once

class QWidget;

namespace zvonkopad {

// Leaves the window out of the task bar and the pager and lets the window
// manager only close it. Call it before the window is mapped; on a platform
// other than X11 it does nothing.
void keepOutOfTaskBar(QWidget *window);

} // namespace zvonkopad
