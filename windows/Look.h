#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QRect>
#include <QRgb>

#include <optional>

class QApplication;
class QLabel;
class QPixmap;
class QWidget;

namespace zvonkopad {

class FaceButton;
class PictureBox;

// The game was drawn for these faces; Linux lacks them, so setUpLook() maps
// each one to an installed face with Cyrillic glyphs.
inline constexpr const char *ArialBlack = "Arial Black";
inline constexpr const char *Tahoma = "Tahoma";
inline constexpr const char *Arial = "Arial";
inline constexpr const char *MsSansSerif = "MS Sans Serif";

struct FontStyle
{
    const char *family = MsSansSerif;
    qreal points = 8.25;
    bool bold = false;
    bool italic = false;
};

[[nodiscard]] QFont makeFont(const FontStyle &style);

// One row of a window's layout table. Texts are UTF-8.
struct LabelLayout
{
    const char *name;
    QRect rect;
    const char *text;
    QRgb textColour;
    std::optional<QRgb> background; // nullopt: transparent
    FontStyle font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool border = false;
};

struct ButtonLayout
{
    const char *name;
    QRect rect;
    const char *text;
    std::optional<QRgb> face; // nullopt: the standard button
    FontStyle font;
};

inline constexpr std::optional<QRgb> Transparent = std::nullopt;
inline constexpr std::optional<QRgb> StandardFace = std::nullopt;

// The Fusion style, so face colours render alike on every desktop; the font
// stand-ins; and the default font of every window.
void setUpLook(QApplication &app);

QLabel *addLabel(QWidget *parent, const LabelLayout &layout);
FaceButton *addButton(QWidget *parent, const ButtonLayout &layout);
// A framed box that shows the picture unscaled from its inner top-left corner.
PictureBox *addPictureBox(QWidget *parent, const char *name, const QRect &rect,
                          const QPixmap &picture);
// A frameless view that stretches the picture to its own size.
QLabel *addPictureView(QWidget *parent, const char *name, const QRect &rect,
                       const QPixmap &picture);

// The window's own background; transparent children show it.
void setBackground(QWidget *window, QColor colour);

// A framed window with exactly the given title-bar buttons (minimise,
// maximise, close hints).
void setTitleBarButtons(QWidget *window, Qt::WindowFlags buttons);

// Fixes the client area at size and leaves only the given title-bar buttons.
void fixClientSize(QWidget *window, QSize size, Qt::WindowFlags buttons);

// Centres the window as the player sees it, with the frame that the window
// system will draw around it.
void centerOnScreen(QWidget *window, const QMargins &frame = {});
// Shows the window, or brings it to the front if it is shown (restoring it
// when minimised), and makes it active.
void bringToFront(QWidget *window);

} // namespace zvonkopad
