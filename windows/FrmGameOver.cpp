#include "FrmGameOver.h"

namespace zvonkopad {

// Placeholder until the window is laid out.
FrmGameOver::FrmGameOver(Platform &)
{
    setObjectName(QStringLiteral("FrmGameOver"));
}

} // namespace zvonkopad
