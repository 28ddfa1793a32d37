#pragma once

#include "CanberraSoundTheme.h"
#include "Platform.h"
#include "SystemBeep.h"

namespace zvonkopad {

// The platform services of the real program. Made after the QApplication,
// whose platform decides how the beep sounds.
class QtPlatform : public Platform
{
public:
    QtPlatform();

    void beep() override;
    void announce(QWidget *window, const QString &sentence) override;
    void showMessage(QWidget *parent, const QString &text, const QString &caption) override;
    void keepOutOfTaskBar(QWidget *window) override;
    void endProgram() override;

private:
    CanberraSoundTheme soundTheme_;
    SystemBeep systemBeep_;
};

} // namespace zvonkopad
