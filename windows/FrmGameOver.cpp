#include "FrmGameOver.h"

#include "Controls.h"
#include "FaceButton.h"
#include "PictureSet.h"
#include "Platform.h"
#include "SymbolNames.h"

#include <QCloseEvent>
#include <QLabel>

namespace zvonkopad {

namespace {

// clang-format off
// Front to back: the button, the picture, the caption that fills the window.
constexpr ButtonLayout Exit{"CmdExit", {88, 192, 169, 33}, "OK", 0x8080FF, {ArialBlack, 12, true, true}};
constexpr QRect PictureRect{16, 40, 312, 152};
constexpr LabelLayout Caption{"LblGameOver", {0, 0, 345, 225}, "Игра окончена!!!", 0xC00000, 0xFFFFC0, {ArialBlack, 24}, Qt::AlignHCenter | Qt::AlignTop};
// clang-format on

} // namespace

FrmGameOver::FrmGameOver(Platform &platform) : platform_(platform)
{
    setObjectName(QStringLiteral("FrmGameOver"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(346, 225);

    // Back to front: the yellow caption fills the window, the picture and the
    // button lie on it.
    addLabel(this, Caption);
    // Frameless, so it has no title to be read by: its caption names it.
    setAccessibleName(QString::fromUtf8(Caption.text));
    QLabel *picture =
        addPictureView(this, "Image1", PictureRect, loadPicture(QStringLiteral("gameover.jpg")));
    picture->setAccessibleName(QString::fromUtf8(symbolName(GameOverPictureCar)));
    FaceButton *exit = addButton(this, Exit);
    connect(exit, &FaceButton::clicked, this, &FrmGameOver::CmdExit_Click);
    exit->setFocus();
}

void FrmGameOver::CmdExit_Click()
{
    platform_.beep();
    platform_.endProgram();
}

void FrmGameOver::showEvent(QShowEvent *event)
{
    // Sent before the window is mapped, and again before every later mapping,
    // since the window manager drops the state of a withdrawn window.
    platform_.keepOutOfTaskBar(this);
    QWidget::showEvent(event);
}

void FrmGameOver::closeEvent(QCloseEvent *event)
{
    event->accept();
    platform_.endProgram();
}

} // namespace zvonkopad
