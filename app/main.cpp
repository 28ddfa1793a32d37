// The program entry: the start window alone; the run goes on in the windows'
// handlers until endProgram().
#include "Accessibility.h"
#include "Look.h"
#include "QtPlatform.h"
#include "RandomReels.h"
#include "SystemTimeOfDay.h"
#include "WindowOwner.h"
#include "WindowSystemChoice.h"
#include "X11Placement.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char *argv[])
{
    // Qt reads the platform when the application is built, so the choice
    // between X11 and Wayland is made before.
    if (const char *platform =
            zvonkopad::chooseQtPlatform(std::getenv("QT_QPA_PLATFORM"),
                                        std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"))) {
        qputenv("QT_QPA_PLATFORM", platform);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zvonkopad"));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZVONKOPAD_APP_ID));
    zvonkopad::setUpLook(app);
    zvonkopad::installAccessibility();

    zvonkopad::QtPlatform platform;
    zvonkopad::SystemTimeOfDay clock;
    zvonkopad::RandomReels reels(clock);
    zvonkopad::X11Placement placement;
    zvonkopad::WindowOwner windows(platform, reels, placement);
    windows.showStart();
    return QApplication::exec();
}
