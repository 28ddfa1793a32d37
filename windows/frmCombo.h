#pragma once

#include <QWidget>

namespace zvonkopad {

// The winning combinations: each symbol three times beside what it pays.
// Shows fixed content and reacts to nothing.
class frmCombo : public QWidget
{
    Q_OBJECT

public:
    frmCombo();
};

} // namespace zvonkopad
