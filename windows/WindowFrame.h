#pragma once

#include <QColor>
#include <QSize>
#include <Qt>

class QWidget;

namespace zvonkopad {

// The window's own background; transparent children show it.
void setBackground(QWidget *window, QColor colour);

// A framed window with exactly the given title-bar buttons (minimise,
// maximise, close hints).
void setTitleBarButtons(QWidget *window, Qt::WindowFlags buttons);

// Fixes the client area at size and leaves only the given title-bar buttons.
void fixClientSize(QWidget *window, QSize size, Qt::WindowFlags buttons);

} // namespace zvonkopad
