#include "MessageBoxFit.h"

#include "WindowPlacement.h"
#include "WindowWatcher.h"
#include "X11TaskBar.h"
#include "X11WindowName.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>

namespace zvonkopad {

namespace {

// One rule for every title bar, at 96 dpi: the caption in the family the
// desktop names for titles, bold at its size but at least 11 pt (the
// largest title font of the desktops' default themes, Adwaita's Cantarell),
// and beside it the room of the widest bar the tests meet: mutter 44 and
// later, whose GTK 4 bar wants 115 px beyond the title for its close button
// and a centred title's room on both sides, with a few to spare for another
// version of the theme.
// Fonts resolve through fontconfig, as the managers' do, so a stand-in for
// a missing family is what is measured.
constexpr qreal TitlePoints = 11;
constexpr int BesideTitle = 115 + 8;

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

int widthForCaption(const QString &caption)
{
    const QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    QFont font(title.family());
    // Larger where the desktop tells Qt of a larger title font (Plasma's
    // and GTK's settings); a manager's own theme (openbox's) it cannot tell.
    font.setPointSizeF(std::max(TitlePoints, title.pointSizeF()));
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + BesideTitle;
}

void fitMessageBox(QMessageBox &box, const QWidget *owner, const QString &caption)
{
    widenForCaption(box, caption);
    const bool ownersTitle = owner && caption == owner->window()->windowTitle();
    // Told at every showing: a manager drops what it knew of a box it let go.
    new AtShowEvents(&box, AtShowEvents::Times::Always, [&box, ownersTitle] {
        keepBoxOutOfTaskBar(&box);
        if (ownersTitle) {
            keepTitleApart(&box);
        }
    });
}

void runMessageBox(QMessageBox &box, const QWidget *owner, WindowPlacement &placement)
{
    placement.showOver(&box, owner, [&box] { box.show(); });
    box.exec();
}

} // namespace zvonkopad
