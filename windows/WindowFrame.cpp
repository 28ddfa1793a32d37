#include "WindowFrame.h"

#include <QPalette>
#include <QWidget>

namespace zvonkopad {

void setBackground(QWidget *window, QColor colour)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

void setTitleBarButtons(QWidget *window, Qt::WindowFlags buttons)
{
    // Without CustomizeWindowHint Qt ignores the button hints and shows all three.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | buttons);
}

void fixClientSize(QWidget *window, QSize size, Qt::WindowFlags buttons)
{
    window->setFixedSize(size);
    // Qt keeps the maximise button on a fixed-size window unless told otherwise.
    setTitleBarButtons(window, buttons);
}

} // namespace zvonkopad
