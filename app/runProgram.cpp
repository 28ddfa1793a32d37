#include "runProgram.h"

#include "Accessibility.h"
#include "Look.h"
#include "QtPlatform.h"
#include "WindowOwner.h"

#include <QApplication>

namespace zvonkopad {

int runProgram(QApplication &app, ReelSource &reels)
{
    QApplication::setApplicationName(QStringLiteral("zvonkopad"));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZVONKOPAD_APP_ID));
    setUpLook(app);
    installAccessibility();

    QtPlatform platform;
    WindowOwner windows(platform, reels);
    windows.showStart();
    return QApplication::exec();
}

} // namespace zvonkopad
