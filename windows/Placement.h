#pragma once

#include <QMargins>

class QWidget;

namespace zvonkopad {

// Centres a window that has not been shown yet as the player will see it:
// its client area with the frame that the window system will draw around it
// (none for a frameless window, or where the frame is not known).
void centerOnScreen(QWidget *window, const QMargins &frame = {});
// Shows the window, or brings it to the front if it is shown (restoring it
// when minimised), and makes it active.
void bringToFront(QWidget *window);

} // namespace zvonkopad
