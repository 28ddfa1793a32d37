#pragma once

#include <QWidget>

namespace zvonkopad {

class Platform;
class RecordTable;
class FrmRec : public QWidget
{
public:
    FrmRec(Platform &platform, RecordTable &table);

    // Brings every control up to date from the table, then shows the window
    // and brings it to the front.
    void showRecords();
};

} // namespace zvonkopad
