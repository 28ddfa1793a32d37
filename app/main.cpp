// The program entry: the start window alone; the run goes on in the windows'
// handlers until endProgram().
#include "Accessibility.h"
#include "Look.h"
#include "QtPlatform.h"
#include "RandomReels.h"
#include "SystemTimeOfDay.h"
#include "WindowOwner.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zvonkopad"));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZVONKOPAD_APP_ID));
    zvonkopad::setUpLook(app);
    zvonkopad::installAccessibility();

    zvonkopad::QtPlatform platform;
    zvonkopad::SystemTimeOfDay clock;
    zvonkopad::RandomReels reels(clock);
    zvonkopad::WindowOwner windows(platform, reels);
    windows.showStart();
    return QApplication::exec();
}
