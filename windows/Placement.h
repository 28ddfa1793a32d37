#pragma once

#include <QMargins>

class QWidget;

namespace zvonkopad {

// Centres the window as the player sees it, with the frame that the window
// system will draw around it.
void centerOnScreen(QWidget *window, const QMargins &frame = {});
// Shows the window, or brings it to the front if it is shown (restoring it
// when minimised), and makes it active.
void bringToFront(QWidget *window);

} // namespace zvonkopad
