#pragma once

#include <QWidget>

namespace zvonkopad {

class Platform;
class WindowFlow;
class FrmMain : public QWidget
{
public:
    FrmMain(Platform &platform, WindowFlow &flow);
};

} // namespace zvonkopad
