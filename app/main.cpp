// The program entry: the start window alone; the run goes on in the windows'
// handlers until endProgram().
#include "RandomReels.h"
#include "SystemTimeOfDay.h"
#include "WindowSystemChoice.h"
#include "runProgram.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Qt reads the platform when the application is built, so it is chosen
    // before; from the runtime Qt's version, not the one built against, since
    // Debian upgrades Qt under the program.
    zvonkopad::prepareWindowSystem(qVersion());
    QApplication app(argc, argv);
    zvonkopad::SystemTimeOfDay clock;
    zvonkopad::RandomReels reels(clock);
    return zvonkopad::runProgram(app, reels);
}
