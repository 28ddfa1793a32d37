#include "FaceButton.h"

#include <QPainter>
#include <QPolygonF>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace zvonkopad {

namespace {

constexpr int BorderWidth = 2;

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
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    QRect area;
    if (face_) {
        paintFlatFace(painter, option);
        area = rect().adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
    } else {
        painter.drawControl(QStyle::CE_PushButton, option);
        area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    }
    painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), caption,
                         QPalette::ButtonText);
}

// The face a CSS "border: 2px outset" gives: the fill under the whole button,
// then each edge a trapezoid, antialiased where two edges meet, the lit top
// and left drawn last. Border colours are whole 8-bit values, as a colour
// written out by name would be.
void FaceButton::paintFlatFace(QPainter &painter, const QStyleOptionButton &option) const
{
    painter.fillRect(rect(), *face_);
    const QColor border(option.state & QStyle::State_HasFocus ? face_->darker(250).rgb()
                                                              : face_->lighter(140).rgb());
    const bool pressed = option.state & QStyle::State_Sunken;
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
