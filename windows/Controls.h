#pragma once

#include "LayoutRows.h"

#include <span>

class QLabel;
class QPixmap;
class QRect;
class QWidget;

namespace zvonkopad {

class FaceButton;
class PictureBox;

// The controls of the windows, each made from its layout row.
QLabel *addLabel(QWidget *parent, const LabelLayout &layout);
FaceButton *addButton(QWidget *parent, const ButtonLayout &layout);
// A framed box that shows the picture unscaled from its inner top-left corner.
PictureBox *addPictureBox(QWidget *parent, const char *name, const QRect &rect,
                          const QPixmap &picture);
// A frameless view that stretches the picture to its own size.
QLabel *addPictureView(QWidget *parent, const char *name, const QRect &rect,
                       const QPixmap &picture);

// Tab and Shift+Tab go through the controls in this order. A null control is
// a programming error and aborts.
void setFocusOrder(std::span<QWidget *const> order);

} // namespace zvonkopad
