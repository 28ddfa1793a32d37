/*
 * Builds the start window in the constructor, then only reacts to its four buttons. Each click
 * handler beeps first and then passes the work on: WindowFlow opens the other windows, Platform
 * ends the program. The window holds both as references, so they must outlive it.
 */
#include "FrmMain.h"

#include "ApplicationTitle.h"
#include "Controls.h"
#include "FaceButton.h"
#include "PictureSet.h"
#include "Platform.h"
#include "WindowFlow.h"
#include "WindowFrame.h"

#include <QIcon>
#include <QLabel>

#include <array>

namespace zvonkopad {

FrmMain::FrmMain(Platform &platform, WindowFlow &flow) : platform_(platform), flow_(flow)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(applicationTitle());
    setWindowIcon(programIcon());
    setBackground(this, QColor::fromRgb(0x000000));
    // An ordinary resizable frame; the controls keep their places.
    resize(400, 297);

    // Made before the buttons so that it lies beneath them. At 409 wide it runs 9 pixels past the
    // window's initial 400.
    QLabel *picture =
        addPictureView(this, "Image1", {0, 0, 409, 297}, loadPicture(QStringLiteral("start.jpg")));
    picture->setAccessibleName(QStringLiteral("Казино: рулетка, игорный стол, кости и карты"));

    auto add = [this](const ButtonLayout &layout, void (FrmMain::*click)()) {
        FaceButton *button = addButton(this, layout);
        connect(button, &QPushButton::clicked, this, click);
        return button;
    };
    constexpr QRgb Face = 0x008000;
    // clang-format off
    // CmdAbout comes last so that it lies over both neighbours it overlaps.
    FaceButton *cmdPlay  = add({"CmdPlay",  {0,   8,   137, 33}, "Начать игру!", Face, {}}, &FrmMain::CmdPlay_Click);
    FaceButton *cmdCombo = add({"CmdCombo", {272, 8,   129, 33}, "Комбинации",   Face, {}}, &FrmMain::CmdCombo_Click);
    FaceButton *cmdExit  = add({"CmdExit",  {0,   272, 401, 25}, "Выход!",       Face, {}}, &FrmMain::CmdExit_Click);
    // Covers x = 136 to 272: CmdPlay ends on column 136 and CmdCombo starts on column 272.
    FaceButton *cmdAbout = add({"CmdAbout", {136, 8,   137, 33}, "О программе",  Face, {}}, &FrmMain::CmdAbout_Click);
    // clang-format on
    setFocusOrder(std::array<QWidget *, 4>{cmdPlay, cmdCombo, cmdAbout, cmdExit});
    // Enter or Space starts the game straight away.
    cmdPlay->setFocus();
}

void FrmMain::CmdPlay_Click()
{
    platform_.beep();
    flow_.startGame();
    // Hides this window rather than destroying it; the flow chooses the moment.
    flow_.retire(this);
}

void FrmMain::CmdAbout_Click()
{
    platform_.beep();
    flow_.showAbout();
}

void FrmMain::CmdCombo_Click()
{
    platform_.beep();
    flow_.showCombo();
}

void FrmMain::CmdExit_Click()
{
    platform_.beep();
    // Keep this last: it closes this window too.
    platform_.endProgram();
}

} // namespace zvonkopad
