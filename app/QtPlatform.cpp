#include "QtPlatform.h"

#include "endProgram.h"

#include <QApplication>
#include <QMessageBox>

namespace zvonkopad {

void QtPlatform::beep()
{
    QApplication::beep();
}

void QtPlatform::showMessage(QWidget *parent, const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::WindowModal);
    box.exec();
}

void QtPlatform::endProgram()
{
    zvonkopad::endProgram();
}

} // namespace zvonkopad
