#pragma once

class QMessageBox;
class QString;
class QWidget;

namespace zvonkopad {

class WindowPlacement;

// What a message box needs from the desktop beyond what Qt gives it.

// Once, at the box's making: as wide as a title bar needs to show the
// caption whole, out of the task bar at every showing, and titled apart from
// its owner where both have the same title (KWin would number the box
// «Звонкопад <2>»).
void fitMessageBox(QMessageBox &box, const QWidget *owner, const QString &caption);

// Shows the box modal to its owner and returns once the player has closed
// it: over the middle of the owner's frame, with no task-bar or pager entry
// of its own (Plasma gives a window-modal box one).
void runMessageBox(QMessageBox &box, const QWidget *owner, WindowPlacement &placement);

// The narrowest client area whose title bar shows caption whole under the
// window managers the tests run.
[[nodiscard]] int widthForCaption(const QString &caption);

} // namespace zvonkopad
