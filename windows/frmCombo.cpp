#include "frmCombo.h"

namespace zvonkopad {

// Placeholder until the window is laid out.
frmCombo::frmCombo()
{
    setObjectName(QStringLiteral("frmCombo"));
}

} // namespace zvonkopad
