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

namespace zvonkopad {

FrmMain::FrmMain(Platform &platform, WindowFlow &flow) : platform_(platform), flow_(flow)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(applicationTitle());
    setWindowIcon(QIcon(loadPicture(QStringLiteral("program.ico"))));
    setBackground(this, QColor::fromRgb(0x000000));
    // An ordinary resizable frame; the controls keep their places.
    resize(400, 297);

    addPictureView(this, "Image1", {0, 0, 409, 297}, loadPicture(QStringLiteral("start.jpg")));

    struct Button
    {
        ButtonLayout layout;
        void (FrmMain::*click)();
    };
    // CmdAbout comes last so that it lies over both neighbours it overlaps.
    static const Button buttons[] = {
        {{"CmdPlay", {0, 8, 137, 33}, "Начать игру!", 0x008000, {}}, &FrmMain::CmdPlay_Click},
        {{"CmdCombo", {272, 8, 129, 33}, "Комбинации", 0x008000, {}}, &FrmMain::CmdCombo_Click},
        {{"CmdExit", {0, 272, 401, 25}, "Выход!", 0x008000, {}}, &FrmMain::CmdExit_Click},
        {{"CmdAbout", {136, 8, 137, 33}, "О программе", 0x008000, {}}, &FrmMain::CmdAbout_Click},
    };
    QWidget *created[std::size(buttons)] = {};
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        FaceButton *button = addButton(this, buttons[i].layout);
        connect(button, &QPushButton::clicked, this, buttons[i].click);
        created[i] = button;
    }
    QWidget *cmdPlay = created[0];
    QWidget *cmdCombo = created[1];
    QWidget *cmdExit = created[2];
    QWidget *cmdAbout = created[3];
    setTabOrder(cmdPlay, cmdCombo);
    setTabOrder(cmdCombo, cmdAbout);
    setTabOrder(cmdAbout, cmdExit);
    // Enter or Space starts the game straight away.
    cmdPlay->setFocus();
}

void FrmMain::CmdPlay_Click()
{
    platform_.beep();
    flow_.startGame();
    hide();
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
    platform_.endProgram();
}

} // namespace zvonkopad
