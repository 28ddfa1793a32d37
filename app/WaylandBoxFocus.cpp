#include "WaylandBoxFocus.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace zvonkopad {

WaylandBoxFocus::WaylandBoxFocus(QWidget *owner, QWidget *box)
{
    if (!owner || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    focusChanged_ = QObject::connect(
        qGuiApp, &QGuiApplication::focusWindowChanged, box,
        [owner = QPointer<QWidget>(owner->window()), box = QPointer<QWidget>(box)](QWindow *now) {
            if (!owner || !box || now != owner->windowHandle()) {
                return;
            }
            // Once the compositor has finished handing the keyboard over.
            QTimer::singleShot(0, box, [box] {
                if (box->isVisible()) {
                    box->activateWindow();
                }
            });
        });
}

WaylandBoxFocus::~WaylandBoxFocus()
{
    QObject::disconnect(focusChanged_);
}

} // namespace zvonkopad
