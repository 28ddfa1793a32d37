#include "QtPlatform.h"

#include "ApplicationTitle.h"
#include "X11TaskBar.h"
#include "X11WindowManager.h"
#include "endProgram.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <memory>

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
    // One box per window, shown again for every message. Fusion keeps a
    // button's drawn face in Qt's pixmap cache under its palette's key, and
    // every new widget has a key of its own: a box made for every message
    // left some 10 kB there each time, until the cache reached its 10 MB.
    QMessageBox *const kept =
        parent ? parent->findChild<QMessageBox *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    QMessageBox *box = kept;
    // A message while the window's box is open, or for no window, gets a box
    // of its own for once.
    std::unique_ptr<QMessageBox> once;
    if (!kept || kept->isVisible()) {
        box = new QMessageBox(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
        box->setWindowModality(Qt::WindowModal);
        if (kept || !parent) {
            once.reset(box);
        }
    }
    box->setWindowTitle(caption);
    box->setText(text);
    const KeyboardStaysOnBox keyboard(parent, box);
    box->exec();
}

QMargins QtPlatform::frameExtents(QWidget *window)
{
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        return {};
    }
    return zvonkopad::frameExtents(window);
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
