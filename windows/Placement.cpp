#include "Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zvonkopad {

void centerOnScreen(QWidget *window, const QMargins &frame)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    QRect outline = QRect(window->geometry()).marginsAdded(frame);
    outline.moveCenter(screen->availableGeometry().center());
    // The client area's place: the window manager puts its frame around it
    // where it stands.
    window->setGeometry(outline.marginsRemoved(frame));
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
