#pragma once

#include "CanberraSoundTheme.h"
#include "Platform.h"
#include "SystemBeep.h"
#include "WindowPlacement.h"

namespace zvonkopad {

// The platform services of the real program. Made after the QApplication,
// whose platform decides how the beep sounds. Message boxes open over their
// owner through placement.
class QtPlatform : public Platform
{
public:
    explicit QtPlatform(WindowPlacement &placement = toolkitPlacement());

    void beep() override;
    void announce(QWidget *window, const QString &sentence) override;
    void showMessage(QWidget *parent, const QString &text, const QString &caption) override;
    void keepOutOfTaskBar(QWidget *window) override;
    void endProgram() override;

private:
    WindowPlacement &placement_;
    CanberraSoundTheme soundTheme_;
    SystemBeep systemBeep_;
};

} // namespace zvonkopad
