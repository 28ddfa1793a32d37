/*
 * Wires the program's services together on the stack, where they live until the event loop
 * returns.
 */
#include "runProgram.h"

#include "Accessibility.h"
#include "Look.h"
#include "QtPlatform.h"
#include "WindowOwner.h"
#include "X11Placement.h"

#include <QApplication>

namespace zvonkopad {

int runProgram(QApplication &app, ReelSource &reels)
{
    QApplication::setApplicationName(QStringLiteral("zvonkopad"));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZVONKOPAD_APP_ID));
    setUpLook(app);
    installAccessibility();

    // Declared before platform and windows, which both receive it: locals die in reverse order, so
    // it outlives them.
    X11Placement placement;
    QtPlatform platform(placement);
    WindowOwner windows(platform, reels, placement);
    windows.showStart();
    return QApplication::exec();
}

} // namespace zvonkopad
