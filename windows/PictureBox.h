#pragma once

#include <QFrame>
#include <QPixmap>

namespace zvonkopad {

// A picture box with a 2 px sunken frame that draws its picture unscaled from
// the inner top-left corner and cuts it at the frame, whatever its size.
class PictureBox : public QFrame
{
public:
    PictureBox(const QPixmap &picture, QWidget *parent);

    [[nodiscard]] const QPixmap &picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap picture_;
};

} // namespace zvonkopad
