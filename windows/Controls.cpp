/*
 * Builds labels, buttons and picture controls from layout values and links controls into a Tab
 * order. Each add function creates its control under the given parent, which owns and deletes it,
 * so the returned pointer is only borrowed. Geometry is in the parent's coordinates, and the
 * object name is what findChild matches.
 */
#include "Controls.h"

#include "FaceButton.h"
#include "PictureBox.h"

#include <QColor>
#include <QLabel>
#include <QPalette>

namespace zvonkopad {

QLabel *addLabel(QWidget *parent, const LabelLayout &layout)
{
    auto *label = new QLabel(QString::fromUtf8(layout.text), parent);
    label->setObjectName(QString::fromUtf8(layout.name));
    label->setGeometry(layout.rect);
    label->setFont(makeFont(layout.font));
    label->setAlignment(layout.alignment);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(layout.textColour));
    if (layout.background) {
        // A child label paints no background of its own by default, so this colour shows only with
        // auto-fill on.
        palette.setColor(QPalette::Window, QColor(*layout.background));
        label->setAutoFillBackground(true);
    }
    label->setPalette(palette);
    if (layout.border) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
    }
    return label;
}

FaceButton *addButton(QWidget *parent, const ButtonLayout &layout)
{
    auto *button = new FaceButton(QString::fromUtf8(layout.text), parent);
    button->setObjectName(QString::fromUtf8(layout.name));
    button->setGeometry(layout.rect);
    button->setFont(makeFont(layout.font));
    // Without a face colour the button keeps the style's standard look.
    if (layout.face) {
        button->setFace(QColor(*layout.face));
    }
    return button;
}

PictureBox *addPictureBox(QWidget *parent, const char *name, const QRect &rect,
                          const QPixmap &picture)
{
    auto *box = new PictureBox(picture, parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(rect);
    return box;
}

QLabel *addPictureView(QWidget *parent, const char *name, const QRect &rect, const QPixmap &picture)
{
    auto *view = new PictureView(picture, parent);
    view->setObjectName(QString::fromUtf8(name));
    view->setGeometry(rect);
    return view;
}

void setFocusOrder(std::span<QWidget *const> order)
{
    // Links neighbours front to back: A, B, C gives A to B, then B to C. The null check comes
    // first, so both ends of a pair are known to exist.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (!order[i]) {
            qFatal("setFocusOrder: no control at place %zu", i);
        }
        if (i > 0) {
            QWidget::setTabOrder(order[i - 1], order[i]);
        }
    }
}

} // namespace zvonkopad
