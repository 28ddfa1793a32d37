#include "RecordTable.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace zvonkopad {

RecordTable::RecordTable()
{
    static constexpr const char *startingScores[RowCount] = {"100", "70", "50", "30", "10"};
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i].scoreText = startingScores[i];
    }
}

int RecordTable::addRecord(const Amount &score)
{
    const auto value = [this](int row) { return parseAmount(at(row).scoreText); };

    // Row k goes to a score that reaches it but not the row above. The tests run
    // one after another, each on the rows as the earlier ones left them.
    int taken = 0;
    for (int k = 1; k <= RowCount; ++k) {
        const bool reaches = score >= value(k);
        const bool belowAbove = k == 1 || score < value(k - 1);
        if (!reaches || !belowAbove) {
            continue;
        }

        // Entries move down; the open flags stay with their positions, and the
        // taken row keeps whatever name it holds.
        for (int j = RowCount; j > k; --j) {
            at(j).scoreText = at(j - 1).scoreText;
        }
        for (int j = RowCount; j > k; --j) {
            at(j).name = at(j - 1).name;
        }
        at(k).editable = true;
        at(k).scoreText = formatAmount(score);
        taken = k;
    }
    return taken;
}

void RecordTable::confirmName(int row)
{
    at(row).editable = false;
}

void RecordTable::setName(int row, std::string name)
{
    at(row).name = std::move(name);
}

const RecordRow &RecordTable::row(int row) const
{
    if (row < 1 || row > RowCount) {
        throw std::out_of_range("record row " + std::to_string(row) + " is outside 1 to " +
                                std::to_string(RowCount));
    }
    return rows_[static_cast<std::size_t>(row - 1)];
}

RecordRow &RecordTable::at(int row)
{
    return const_cast<RecordRow &>(std::as_const(*this).row(row));
}

} // namespace zvonkopad
