#include "FaceButton.h"

#include <QPainter>
#include <QPolygonF>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <cmath>

namespace zvonkopad {

namespace {

constexpr int BorderWidth = 2;

// Black or white, whichever stands out more from the colour: one of the two
// always reaches 4.58:1, whatever the colour.
QColor contrasting(QColor colour)
{
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
                             0.0722 * linear(colour.blueF());
    // Against black and against white, in relative luminance.
    const double onBlack = (luminance + 0.05) / 0.05;
    const double onWhite = 1.05 / (luminance + 0.05);
    return onBlack >= onWhite ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

FaceButton::FaceButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    // Outside a dialog a QPushButton ignores Enter unless it is auto-default.
    setAutoDefault(true);
}

void FaceButton::setFace(QColor face)
{
    face_ = face;
    // The flat face covers every pixel, so nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    update();
}

void FaceButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    if (const QPixmap *face = cachedFace(option)) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, *face);
        return;
    }
    QStylePainter painter(this);
    paintButton(painter, option);
}

void FaceButton::paintButton(QPainter &painter, const QStyleOptionButton &option) const
{
    QStyleOptionButton face = option;
    face.text.clear();
    QRect area;
    if (face_) {
        paintFlatFace(painter, face);
        area = rect().adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
        // The focus frame has no bevel to sink: a pressed caption moves
        // down and right by a pixel, focused or not.
        if (option.state & QStyle::State_Sunken) {
            area.translate(1, 1);
        }
    } else {
        style()->drawControl(QStyle::CE_PushButton, &face, &painter, this);
        area = style()->subElementRect(QStyle::SE_PushButtonContents, &face, this);
    }
    style()->drawItemText(&painter, area, Qt::AlignCenter | Qt::TextWordWrap, palette(),
                          isEnabled(), option.text, QPalette::ButtonText);
}

const QPixmap *FaceButton::cachedFace(const QStyleOptionButton &option)
{
    // The standard face is the style's to draw, and at a fractional ratio a
    // button can start mid-pixel, where a copy would not match the face
    // drawn in place.
    const qreal ratio = devicePixelRatioF();
    if (!face_ || ratio != std::floor(ratio)) {
        return nullptr;
    }
    const bool focused = option.state & QStyle::State_HasFocus;
    const bool pressed = option.state & QStyle::State_Sunken;
    CachedFace &cached = faces_.at((focused ? 2 : 0) + (pressed ? 1 : 0));
    const FaceKey key{size(),       ratio,        logicalDpiY(),
                      option.text,  font().key(), palette().cacheKey(),
                      face_->rgb(), isEnabled()};
    if (cached.key == key && !cached.pixmap.isNull()) {
        return &cached.pixmap;
    }
    QPixmap pixmap(size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A pixmap takes its fonts at the main screen's resolution; on another
    // screen the caption would come out another size.
    if (pixmap.logicalDpiY() != logicalDpiY()) {
        return nullptr;
    }
    QPainter painter(&pixmap);
    // As a painter on the button itself would start.
    painter.setFont(font());
    painter.setLayoutDirection(layoutDirection());
    paintButton(painter, option);
    painter.end();
    cached = {key, pixmap};
    return &cached.pixmap;
}

void FaceButton::paintFlatFace(QPainter &painter, const QStyleOptionButton &option) const
{
    painter.fillRect(rect(), *face_);
    if (option.state & QStyle::State_HasFocus) {
        paintFocusFrame(painter);
    } else {
        paintBevel(painter, option.state & QStyle::State_Sunken);
    }
}

// The focus frame takes the place of the border: a ring of the colour that
// stands out from the face, inside a ring of its opposite. Whatever lies
// around the button (a background of the colour menu, a neighbouring label,
// a picture), one of the two rings stands out from it too.
void FaceButton::paintFocusFrame(QPainter &painter) const
{
    const QColor inner = contrasting(*face_);
    const QColor outer = inner == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
    painter.fillRect(rect(), outer);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), inner);
    painter.fillRect(rect().adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth), *face_);
}

// The face a CSS "border: 2px outset" gives: each edge a trapezoid,
// antialiased where two edges meet, the lit top and left drawn last. Border
// colours are whole 8-bit values, as a colour written out by name would be.
void FaceButton::paintBevel(QPainter &painter, bool pressed) const
{
    const QColor border(face_->lighter(140).rgb());
    const QColor lit = border.lighter();
    const QColor topLeft = pressed ? border : lit;
    const QColor bottomRight = pressed ? lit : border;

    const qreal w = width();
    const qreal h = height();
    const qreal b = BorderWidth;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bottomRight);
    painter.drawConvexPolygon(QPolygonF({{b, h - b}, {0, h}, {w, h}, {w - b, h - b}}));
    painter.drawConvexPolygon(QPolygonF({{w - b, b}, {w - b, h - b}, {w, h}, {w, 0}}));
    painter.setBrush(topLeft);
    painter.drawConvexPolygon(QPolygonF({{0, 0}, {0, h}, {b, h - b}, {b, b}}));
    painter.drawConvexPolygon(QPolygonF({{0, 0}, {b, b}, {w - b, b}, {w, 0}}));
    painter.restore();
}

} // namespace zvonkopad
