#include "PictureBox.h"

#include "PictureSet.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTransform>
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
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1.0) {
        painter.drawPixmap(0, 0, drawnAtOne());
        return;
    }
    painter.save();
    // Where the inner area falls on the screen's pixels: at a fractional
    // ratio the box itself may start in the middle of one.
    const QTransform toDevice = painter.deviceTransform();
    const QRectF inner = toDevice.mapRect(QRectF(contentsRect()));
    const int left = qCeil(inner.left() - slack);
    const int top = qCeil(inner.top() - slack);
    const int right = qFloor(inner.right() + slack);
    const int bottom = qFloor(inner.bottom() + slack);
    const QPixmap &cut = cutFor(ratio, QSize(right - left, bottom - top));
    // Drawn in device pixels, one to one, and no larger than the whole
    // pixels inside the frame, so it needs no clip: a logical clip at a
    // fractional ratio would round away the edge rows.
    painter.setWorldTransform(QTransform::fromTranslate(left, top) * toDevice.inverted());
    painter.drawPixmap(0, 0, cut);
    painter.restore();
    drawFrame(&painter);
}

// The whole box at 1x, frame included: a spin shows three boxes at once, and
// the frame's shading costs more than the copy.
const QPixmap &PictureBox::drawnAtOne()
{
    const qint64 palette = this->palette().cacheKey();
    if (drawn_.size == size() && drawn_.palette == palette) {
        return drawn_.pixmap;
    }
    QPixmap pixmap(size());
    pixmap.fill(this->palette().color(backgroundRole()));
    QPainter painter(&pixmap);
    painter.setClipRect(contentsRect());
    painter.drawPixmap(contentsRect().topLeft(), picture_);
    painter.setClipping(false);
    drawFrame(&painter);
    painter.end();
    drawn_ = {size(), palette, pixmap};
    return drawn_.pixmap;
}

// Only the device pixels that lie wholly inside the inner area take the
// picture, so at a fractional ratio nothing of it reaches the frame's
// half-covered pixels. The picture is its @2x version, brought to exactly
// `ratio` device pixels per logical pixel: at 2 that is the file itself,
// pixel for pixel; at 1.25 to 1.75 it is reduced, which keeps more detail
// than enlarging the 1x picture would.
const QPixmap &PictureBox::cutFor(qreal ratio, QSize inner)
{
    if (cut_.ratio == ratio && cut_.inner == inner) {
        return cut_.pixmap;
    }
    const QPixmap &source = pictureFor(picture_, ratio);
    const QSize wanted(qRound(picture_.width() * ratio), qRound(picture_.height() * ratio));
    QImage image = source.toImage();
    if (image.size() != wanted) {
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const int width = std::clamp(inner.width(), 0, image.width());
    const int height = std::clamp(inner.height(), 0, image.height());
    cut_.pixmap = QPixmap::fromImage(image.copy(0, 0, width, height));
    // Drawn in device pixels: one picture pixel per device pixel.
    cut_.pixmap.setDevicePixelRatio(1.0);
    cut_.ratio = ratio;
    cut_.inner = inner;
    return cut_.pixmap;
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
