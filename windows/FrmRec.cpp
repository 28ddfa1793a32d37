#include "FrmRec.h"

namespace zvonkopad {

// Placeholder until the window is laid out.
FrmRec::FrmRec(Platform &, RecordTable &)
{
    setObjectName(QStringLiteral("FrmRec"));
}

} // namespace zvonkopad

void zvonkopad::FrmRec::showRecords()
{
    show();
}
