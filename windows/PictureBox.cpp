#include "PictureBox.h"

#include <QApplication>
#include <QPainter>

namespace zvonkopad {

PictureBox::PictureBox(const QPixmap &picture, QWidget *parent) : QFrame(parent), picture_(picture)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    // Where the picture does not reach, the box shows the standard face
    // colour, not the background of the window it stands on.
    QPalette standard = palette();
    standard.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    setPalette(standard);
    setAutoFillBackground(true);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.save();
    painter.setClipRect(contentsRect());
    painter.drawPixmap(contentsRect().topLeft(), picture_);
    painter.restore();
    drawFrame(&painter);
}

} // namespace zvonkopad
