// The program entry: the start window alone; the run goes on in the windows'
// handlers until endProgram().
#include "RandomReels.h"
#include "SystemTimeOfDay.h"
#include "WindowSystemChoice.h"
#include "X11InputDevices.h"
#include "runProgram.h"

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
    // The runtime Qt's, not the one built against: Debian upgrades Qt
    // under the program.
    zvonkopad::avoidQtNewPointerCrash(qVersion());
    QApplication app(argc, argv);
    zvonkopad::SystemTimeOfDay clock;
    zvonkopad::RandomReels reels(clock);
    return zvonkopad::runProgram(app, reels);
}
