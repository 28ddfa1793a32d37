#pragma once

#include "Amount.h"

#include <array>
#include <string>

namespace zvonkopad {

struct RecordRow
{
    std::string name;
    std::string scoreText; // the score as shown; compared through parseAmount
    bool editable = false; // belongs to the row position, not to the entry
};

// The five best results of a run, row 1 the best.
class RecordTable
{
public:
    static constexpr int RowCount = 5;

    RecordTable(); // names empty, scores "100", "70", "50", "30", "10", all closed

    // Puts a score into the table. Returns the row taken (1 to 5), or 0.
    int addRecord(const Amount &score);
    void confirmName(int row);
    void setName(int row, std::string name);

    // Rows are numbered 1 to 5; any other number throws std::out_of_range.
    [[nodiscard]] const RecordRow &row(int row) const;

private:
    [[nodiscard]] RecordRow &at(int row);
    std::array<RecordRow, RowCount> rows_;
};

} // namespace zvonkopad
