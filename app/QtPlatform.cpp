#include "QtPlatform.h"

#include "ApplicationTitle.h"
#include "X11TaskBar.h"
#include "X11WindowManager.h"
#include "endProgram.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace zvonkopad {

QtPlatform::QtPlatform()
    : soundTheme_(ApplicationTitleUtf8, QGuiApplication::desktopFileName().toStdString()),
      systemBeep_(QGuiApplication::platformName(), soundTheme_, [] { QApplication::beep(); })
{
}

void QtPlatform::beep()
{
    systemBeep_.beep();
}

void QtPlatform::showMessage(QWidget *parent, const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::WindowModal);
    const KeyboardStaysOnBox keyboard(parent, &box);
    box.exec();
}

void QtPlatform::keepOutOfTaskBar(QWidget *window)
{
    zvonkopad::keepOutOfTaskBar(window);
}

void QtPlatform::endProgram()
{
    zvonkopad::endProgram();
}

} // namespace zvonkopad
