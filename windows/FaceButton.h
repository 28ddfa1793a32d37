#pragma once

#include <QColor>
#include <QPixmap>
#include <QPushButton>

#include <array>
#include <optional>

namespace zvonkopad {

// A push button whose caption breaks between words when it is too wide for
// the button, as QPushButton never does; with a face colour it is filled flat
// in that colour inside a 2 px outset border (inset while pressed), which the
// focus frame replaces while it has the focus; else it has the standard face.
class FaceButton : public QPushButton
{
    Q_OBJECT

public:
    FaceButton(const QString &text, QWidget *parent);

    // Drawn here rather than by a style sheet: the sheet engine costs the
    // start memory and every press time, for the same pixels.
    void setFace(QColor face);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Everything a flat face's pixels depend on.
    struct FaceKey
    {
        QSize size;
        qreal ratio = 0;
        int dpi = 0;
        QString caption;
        QString font;
        qint64 palette = 0;
        QRgb face = 0;
        bool enabled = false;
        bool operator==(const FaceKey &) const = default;
    };
    struct CachedFace
    {
        FaceKey key;
        QPixmap pixmap;
    };

    void paintButton(QPainter &painter, const QStyleOptionButton &option) const;
    void paintFlatFace(QPainter &painter, const QStyleOptionButton &option) const;
    void paintFocusFrame(QPainter &painter) const;
    void paintBevel(QPainter &painter, bool pressed) const;
    // The flat face as drawn for this state, kept; null where a copy would
    // not show the same pixels as drawing in place.
    const QPixmap *cachedFace(const QStyleOptionButton &option);

    std::optional<QColor> face_;
    // One drawn face for each of up, pressed, focused and both: shaping the
    // caption and drawing the border take most of a click's time, and a
    // click shows two of these.
    std::array<CachedFace, 4> faces_;
};

} // namespace zvonkopad
