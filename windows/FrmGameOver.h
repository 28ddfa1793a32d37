#pragma once

#include <QWidget>

namespace zvonkopad {

class Platform;

// Closes a bankrupt game: a frameless window whose one button ends the program.
class FrmGameOver : public QWidget
{
    Q_OBJECT

public:
    explicit FrmGameOver(Platform &platform);

protected:
    void showEvent(QShowEvent *event) override;
    // The window system's close command cannot leave the program running
    // with no window shown: it ends the program as "OK" does.
    void closeEvent(QCloseEvent *event) override;

private:
    void CmdExit_Click();

    Platform &platform_;
};

} // namespace zvonkopad
