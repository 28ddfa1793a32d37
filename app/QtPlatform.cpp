#include "QtPlatform.h"

#include "Announcer.h"
#include "ApplicationTitle.h"
#include "MessageBoxFit.h"
#include "WaylandBoxFocus.h"
#include "X11TaskBar.h"
#include "X11WindowManager.h"
#include "endProgram.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <memory>

namespace zvonkopad {

QtPlatform::QtPlatform(WindowPlacement &placement)
    : placement_(placement),
      soundTheme_(ApplicationTitleUtf8, QGuiApplication::desktopFileName().toStdString()),
      systemBeep_(QGuiApplication::platformName(), soundTheme_, [] { QApplication::beep(); })
{
}

void QtPlatform::beep()
{
    systemBeep_.beep();
}

void QtPlatform::announce(QWidget *window, const QString &sentence)
{
    zvonkopad::announce(window, sentence);
}

void QtPlatform::showMessage(QWidget *parent, const QString &text, const QString &caption)
{
    // One box per window and caption, shown again for every message. Fusion
    // keeps a button's drawn face in Qt's pixmap cache under its palette's
    // key, and every new widget has a key of its own: a box made for every
    // message left some 10 kB there each time, until the cache reached its
    // 10 MB. Keyed by caption too, since a box is widened for its caption.
    QMessageBox *kept = nullptr;
    if (parent) {
        for (auto *box : parent->findChildren<QMessageBox *>(Qt::FindDirectChildrenOnly)) {
            if (box->windowTitle() == caption) {
                kept = box;
                break;
            }
        }
    }
    QMessageBox *box = kept;
    // A message while the window's box is open, or for no window, gets a box
    // of its own for once.
    std::unique_ptr<QMessageBox> once;
    if (!kept || kept->isVisible()) {
        box = new QMessageBox(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
        box->setWindowModality(Qt::WindowModal);
        fitMessageBox(*box, parent, caption);
        if (kept || !parent) {
            once.reset(box);
        }
    }
    box->setText(text);
    const KeyboardStaysOnBox keyboard(parent, box);
    const WaylandBoxFocus focus(parent, box);
    runMessageBox(*box, parent, placement_);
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
