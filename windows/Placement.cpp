#include "Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zvonkopad {

void centerOnScreen(QWidget *window, const QMargins &frame)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QPoint centre = screen->availableGeometry().center();
    if (frame.isNull() || window->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        // The frame is the window manager's to add: the window's position is
        // its frame's, which the manager keeps in place.
        QRect outline = window->frameGeometry();
        outline.moveCenter(centre);
        window->move(outline.topLeft());
        return;
    }
    QRect outline = QRect(window->geometry()).marginsAdded(frame);
    outline.moveCenter(centre);
    // The client area's place, whatever Qt knows of the frame so far.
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
