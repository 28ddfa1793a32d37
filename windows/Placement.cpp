#include "Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zvonkopad {

void centerOnScreen(QWidget *window, const QMargins &frame)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QMargins drawn =
        window->windowFlags().testFlag(Qt::FramelessWindowHint) ? QMargins() : frame;
    QRect outline = QRect(window->geometry()).marginsAdded(drawn);
    outline.moveCenter(screen->availableGeometry().center());
    // The client area's place, whatever Qt knows of the frame so far.
    window->setGeometry(outline.marginsRemoved(drawn));
}

void bringToFront(QWidget *window)
{
    // show() alone leaves a minimised window in the task bar.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace zvonkopad
