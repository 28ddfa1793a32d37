#pragma once

#include "RecordTable.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

namespace zvonkopad {

class FaceButton;
class Platform;

// The records table on screen. The window keeps nothing of its own: every
// control shows a field of the table, and what the player types goes straight
// into it.
class FrmRec : public QWidget
{
    Q_OBJECT

public:
    FrmRec(Platform &platform, RecordTable &table);

    // Brings every control up to date from the table, then shows the window
    // and brings it to the front.
    void showRecords();
    // After showRecords() for the row the bank has just taken: the focus goes
    // to its name box, and a screen reader is told the place.
    void showNewRecord(int row);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Row is 1 to 5.
    void CmdOK_Click(int row);
    void Command1_Click();
    void Text_Change(int row);

    void refresh();
    // The Tab order; Command1 is always there to take the focus.
    [[nodiscard]] std::array<QWidget *, 11> focusOrder() const;
    [[nodiscard]] QLineEdit *text(int row) const;
    [[nodiscard]] FaceButton *ok(int row) const;
    [[nodiscard]] QLabel *rez(int row) const;

    Platform &platform_;
    RecordTable &table_;
    std::array<QLineEdit *, RecordTable::RowCount> texts_{};
    std::array<FaceButton *, RecordTable::RowCount> oks_{};
    std::array<QLabel *, RecordTable::RowCount> rezs_{};
    FaceButton *back_ = nullptr;
    bool refreshing_ = false;
    bool shownBefore_ = false;
};

} // namespace zvonkopad
