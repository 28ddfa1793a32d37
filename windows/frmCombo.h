#pragma once

#include <QWidget>

namespace zvonkopad {

class frmCombo : public QWidget
{
public:
    frmCombo();
};

} // namespace zvonkopad
