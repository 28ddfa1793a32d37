#pragma once

class QWidget;

namespace zvonkopad {

void centerOnScreen(QWidget *window);
// Shows the window, or brings it to the front if it is shown (restoring it
// when minimised), and makes it active.
void bringToFront(QWidget *window);

} // namespace zvonkopad
