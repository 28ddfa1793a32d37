// The program as it ships but for its reels, which play the game the screen
// reader test follows, so that it hears every kind of spin: a loss; a win
// that lifts the bank past the top title; a loss that tells the new title;
// and the loss of the whole bank. A spin beyond these fails the program.
#include "ScriptedReels.h"
#include "WindowSystemChoice.h"
#include "runProgram.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    zvonkopad::prepareWindowSystem(qVersion());
    QApplication app(argc, argv);
    zvonkopad::ScriptedReels reels{{3, 4, 0}, {2, 2, 2}, {0, 1, 2}, {5, 4, 3}};
    return zvonkopad::runProgram(app, reels);
}
