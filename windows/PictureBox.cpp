#include "PictureBox.h"

#include "PictureSet.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace zvonkopad {

namespace {

// Guards the rounding of products such as 63 * 1.5 against float noise.
constexpr qreal slack = 1e-6;

} // namespace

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
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1.0) {
        painter.drawPixmap(contentsRect().topLeft(), picture_);
    } else {
        const Cut &cut = cutFor(ratio);
        painter.drawPixmap(cut.at, cut.pixmap);
    }
    painter.restore();
    drawFrame(&painter);
}

// The inner area in device pixels keeps only the pixels that lie wholly
// inside it, so at a fractional ratio nothing of the picture reaches the
// frame's half-covered pixels. The picture is its @2x version, brought to
// exactly `ratio` device pixels per logical pixel: at 2 that is the file
// itself, pixel for pixel; at 1.25 to 1.75 it is reduced, which keeps more
// detail than enlarging the 1x picture would.
const PictureBox::Cut &PictureBox::cutFor(qreal ratio)
{
    const QRect inner = contentsRect();
    if (cut_.ratio == ratio && cut_.inner == inner) {
        return cut_;
    }
    const int left = qCeil(inner.x() * ratio - slack);
    const int top = qCeil(inner.y() * ratio - slack);
    const int right = qFloor((inner.x() + inner.width()) * ratio + slack);
    const int bottom = qFloor((inner.y() + inner.height()) * ratio + slack);

    const QPixmap &source = pictureFor(picture_, ratio);
    const QSize wanted(qRound(picture_.width() * ratio), qRound(picture_.height() * ratio));
    QImage image = source.toImage();
    if (image.size() != wanted) {
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const int width = std::clamp(right - left, 0, image.width());
    const int height = std::clamp(bottom - top, 0, image.height());
    cut_.pixmap = QPixmap::fromImage(image.copy(0, 0, width, height));
    cut_.pixmap.setDevicePixelRatio(ratio);
    cut_.at = QPointF(left / ratio, top / ratio);
    cut_.ratio = ratio;
    cut_.inner = inner;
    return cut_;
}

PictureView::PictureView(const QPixmap &picture, QWidget *parent)
    : QLabel(parent), picture_(picture)
{
    setScaledContents(true);
    setPixmap(pictureFor(picture_, devicePixelRatioF()));
}

void PictureView::paintEvent(QPaintEvent *event)
{
    // The window may have moved to a screen of another ratio since.
    const QPixmap &wanted = pictureFor(picture_, devicePixelRatioF());
    if (pixmap().cacheKey() != wanted.cacheKey()) {
        setPixmap(wanted);
    }
    QLabel::paintEvent(event);
}

} // namespace zvonkopad
