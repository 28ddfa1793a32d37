#include "FrmGame.h"

namespace zvonkopad {

// Placeholder until the window is laid out.
FrmGame::FrmGame(Platform &, WindowFlow &, RecordTable &, ReelSource &)
{
    setObjectName(QStringLiteral("FrmGame"));
}

void FrmGame::bunkrot(const Amount &) {}

} // namespace zvonkopad
