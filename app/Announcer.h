#pragma once

class QString;
class QWidget;

namespace zvonkopad {

// Says a sentence to a screen reader, politely, and shows nothing. It waits
// until window is the active window, so that it follows what the screen
// reader says of the window's coming. Does nothing while no assistive
// technology listens.
void announce(QWidget *window, const QString &sentence);

} // namespace zvonkopad
