#include "WaylandBoxFocus.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace zvonkopad {

namespace {

// Long enough for the click that moved the keyboard to have reached us.
constexpr int AskAgainAfter = 100; // ms

} // namespace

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
            // Once the compositor has finished handing the keyboard over,
            // and again a moment later where that brought nothing: under
            // load, the one request made at once (likely naming the input
            // before the click, still on its way) was ignored by sway in
            // about 1 run of 40.
            for (const int delay : {0, AskAgainAfter}) {
                QTimer::singleShot(delay, box, [box, owner] {
                    if (box->isVisible() && owner &&
                        QGuiApplication::focusWindow() == owner->windowHandle()) {
                        box->activateWindow();
                    }
                });
            }
        });
}

WaylandBoxFocus::~WaylandBoxFocus()
{
    QObject::disconnect(focusChanged_);
}

} // namespace zvonkopad
