#pragma once

#include <QWidget>

namespace zvonkopad {

class FrmAbout : public QWidget
{
public:
    FrmAbout();
};

} // namespace zvonkopad
