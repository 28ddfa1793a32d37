#include "QtPlatform.h"

#include "Announcer.h"
#include "ApplicationTitle.h"
#include "X11TaskBar.h"
#include "X11WindowManager.h"
#include "X11WindowName.h"
#include "endProgram.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>
#include <memory>

namespace zvonkopad {

namespace {

// The title bars of the desktops' default themes, at 96 dpi: the title's
// font, and how much wider than the title's advance the box's client area
// must be for the bar to show the title whole, measured under each window
// manager as the narrowest box that shows it uncut (the icon, the buttons,
// the padding and a centred title's need for room on both sides), with a
// few pixels to spare for another version of the theme.
struct TitleBar
{
    const char *family;
    qreal points;
    bool bold;
    int besides;
};

constexpr int Spare = 8;
constexpr TitleBar TitleBars[] = {
    {"Sans", 8, true, 105 + Spare}, // openbox, Clearlooks: icon, minimise, maximise, close
    // mutter, Adwaita: close, the title centred; 21 px beside it under
    // mutter 43, 115 under 44 and later, which frame X11 windows with GTK 4
    // in a client of their own. The wider one serves both.
    {"Cantarell", 11, true, 115 + Spare},
    {"Noto Sans", 10, false, 110 + Spare}, // kwin, Breeze: icon, minimise, close, centred
    {"Sans", 9, true, 75 + Spare},         // xfwm4, Default: icon, maximise, close, centred
};

// The narrowest client area whose title bar shows the caption whole under
// each of those window managers. Fonts resolve as the window managers'
// do, through fontconfig, so a stand-in for a missing family is measured.
int widthForCaption(const QString &caption)
{
    int width = 0;
    for (const TitleBar &bar : TitleBars) {
        QFont font(QString::fromUtf8(bar.family));
        font.setPointSizeF(bar.points);
        font.setBold(bar.bold);
        width = std::max(width, QFontMetrics(font).horizontalAdvance(caption) + bar.besides);
    }
    return width;
}

// A message box is as wide as its text and button need, which leaves a
// longer caption cut short in the title bar. An empty spacer across the
// button row holds it wider without making it taller.
void widenForCaption(QMessageBox &box, const QString &caption)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid) {
        return;
    }
    const QMargins margins = grid->contentsMargins();
    const int width = widthForCaption(caption) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount() - 1, 0, 1, grid->columnCount());
}

} // namespace

QtPlatform::QtPlatform()
    : soundTheme_(ApplicationTitleUtf8, QGuiApplication::desktopFileName().toStdString()),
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
        widenForCaption(*box, caption);
        // A box titled as its window (the stake buttons' «Звонкопад») would
        // be numbered beside it by KWin.
        if (parent && caption == parent->window()->windowTitle()) {
            keepTitleApartWhenShown(box);
        }
        if (kept || !parent) {
            once.reset(box);
        }
    }
    box->setText(text);
    const KeyboardStaysOnBox keyboard(parent, box);
    box->exec();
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
