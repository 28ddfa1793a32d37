#pragma once

#include "Platform.h"

namespace zvonkopad {

// The platform services of the real program.
class QtPlatform : public Platform
{
public:
    void beep() override;
    void showMessage(QWidget *parent, const QString &text, const QString &caption) override;
    void endProgram() override;
};

} // namespace zvonkopad
