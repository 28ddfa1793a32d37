#include "FrmAbout.h"

namespace zvonkopad {

// Placeholder until the window is laid out.
FrmAbout::FrmAbout()
{
    setObjectName(QStringLiteral("FrmAbout"));
}

} // namespace zvonkopad
