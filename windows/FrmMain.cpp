#include "FrmMain.h"

namespace zvonkopad {

// Placeholder until the window is laid out.
FrmMain::FrmMain(Platform &, WindowFlow &)
{
    setObjectName(QStringLiteral("FrmMain"));
}

} // namespace zvonkopad
