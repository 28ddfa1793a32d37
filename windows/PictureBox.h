#pragma once

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QSize>

namespace zvonkopad {

// A picture box with a 2 px sunken frame that draws its picture unscaled from
// the inner top-left corner and cuts it at the frame, whatever its size.
// "Unscaled" holds at every device pixel ratio: the box shows the same top-left
// part of the picture, in logical pixels, drawn from its @2x version above 1x
// and never over the frame.
class PictureBox : public QFrame
{
    Q_OBJECT

public:
    PictureBox(const QPixmap &picture, QWidget *parent);

    [[nodiscard]] const QPixmap &picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The part of the picture that fills `inner` whole device pixels at a
    // device pixel ratio other than 1, kept for the next paint.
    struct Cut
    {
        qreal ratio = 0;
        QSize inner;
        QPixmap pixmap;
    };
    const QPixmap &cutFor(qreal ratio, QSize inner);

    struct Drawn
    {
        QSize size;
        qint64 palette = 0;
        QPixmap pixmap;
    };
    const QPixmap &drawnAtOne();

    QPixmap picture_;
    Cut cut_;
    Drawn drawn_;
};

// A frameless view that stretches its picture to its own size. Above 1x it
// stretches the picture's @2x version instead, which stays sharp where the 1x
// picture would be blown up.
class PictureView : public QLabel
{
    Q_OBJECT

public:
    PictureView(const QPixmap &picture, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap picture_;
};

} // namespace zvonkopad
