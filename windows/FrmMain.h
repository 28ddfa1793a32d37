#pragma once

#include <QWidget>

namespace zvonkopad {

class Platform;
class WindowFlow;

// The start window: into the one game of the run, to the combinations and
// About windows, or out of the program. Every control carries its name as
// objectName.
class FrmMain : public QWidget
{
    Q_OBJECT

public:
    FrmMain(Platform &platform, WindowFlow &flow);

private:
    void CmdPlay_Click();
    void CmdAbout_Click();
    void CmdCombo_Click();
    void CmdExit_Click();

    Platform &platform_;
    WindowFlow &flow_;
};

} // namespace zvonkopad
