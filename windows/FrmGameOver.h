#pragma once

#include <QWidget>

namespace zvonkopad {

class Platform;
class FrmGameOver : public QWidget
{
public:
    FrmGameOver(Platform &platform);
};

} // namespace zvonkopad
