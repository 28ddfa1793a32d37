#pragma once

#include <QColor>
#include <QPushButton>

#include <optional>

namespace zvonkopad {

// A push button whose caption breaks between words when it is too wide for
// the button, as QPushButton never does; with a face colour it is filled flat
// in that colour inside a 2 px outset border (inset while pressed, darker
// while focused), else it has the standard face.
class FaceButton : public QPushButton
{
public:
    FaceButton(const QString &text, QWidget *parent);

    // Drawn here rather than by a style sheet: the sheet engine costs the
    // start memory and every press time, for the same pixels.
    void setFace(QColor face);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintFlatFace(QPainter &painter, const QStyleOptionButton &option) const;

    std::optional<QColor> face_;
};

} // namespace zvonkopad
