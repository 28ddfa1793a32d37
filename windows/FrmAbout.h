#pragma once

#include <QWidget>

namespace zvonkopad {

// Four lines about the game on black. Shows fixed content and reacts to nothing.
class FrmAbout : public QWidget
{
    Q_OBJECT

public:
    FrmAbout();
};

} // namespace zvonkopad
