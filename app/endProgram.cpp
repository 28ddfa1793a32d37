#include "endProgram.h"

#include <QApplication>
#include <QWidget>

namespace zvonkopad {

void endProgram()
{
    // Hiding rather than closing: a close event would reach windows whose
    // close ends the program, and nothing must run after this.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        window->hide();
    }
    QApplication::exit(0);
}

} // namespace zvonkopad
