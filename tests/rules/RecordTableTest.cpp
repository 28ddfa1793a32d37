/*
 * Checks the five-row record table through its public calls: addRecord returns the row a score
 * took, or 0 for none, and row(r) gives back the score text, the name and the open flag. Taking a
 * row opens it, setName fills it and confirmName closes it, while later additions move scores and
 * names down but leave the flags where they are. The fixed cases pin single rules with worked
 * tables, and the last test plays long random runs against a simple list model that has to agree
 * after every step.
 */
#include "RecordTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zvonkopad {
namespace {

using Scores = std::array<std::string_view, RecordTable::RowCount>;
using Flags = std::array<bool, RecordTable::RowCount>;
using Names = std::array<std::string_view, RecordTable::RowCount>;

// Rows are numbered from 1 and the expected arrays from 0, hence r - 1. Passing {} as the flags
// expects every row closed, and leaving out the names expects every name empty. EXPECT rather than
// ASSERT lets one call report all the rows that differ.
void expectRows(const RecordTable &table, const Scores &scores, const Flags &open,
                const Names &names = {})
{
    for (int r = 1; r <= RecordTable::RowCount; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        EXPECT_EQ(table.row(r).scoreText, scores[i]) << "row " << r;
        EXPECT_EQ(table.row(r).editable, open[i]) << "row " << r;
        EXPECT_EQ(table.row(r).name, names[i]) << "row " << r;
    }
}

TEST(RecordTable, StartsWithFiveClosedUnnamedRows)
{
    const RecordTable table;
    expectRows(table, {"100", "70", "50", "30", "10"}, {});
}

// A row of 0 means that the score is refused and the table stays as it was.
struct AddCase
{
    long score;
    int row;
    Scores scores;
};

// A score takes the highest row whose score is not above it, going above equal
// ones, and pushes the fifth entry out; below row 5 it takes nothing.
TEST(RecordTable, AddRecordOnTheStartingTable)
{
    // The scores sit on and beside the starting ones. For 70, 100 is above it and the old 70 is
    // not, so it takes row 2, the old 70 moves to row 3 and the 10 drops out. Adding 10 leaves the
    // same score texts as refusing 9, so only the returned row and the open flag tell the two
    // apart.
    const AddCase cases[] = {
        {1000, 1, {"1000", "100", "70", "50", "30"}}, {100, 1, {"100", "100", "70", "50", "30"}},
        {99, 2, {"100", "99", "70", "50", "30"}},     {71, 2, {"100", "71", "70", "50", "30"}},
        {70, 2, {"100", "70", "70", "50", "30"}},     {50, 3, {"100", "70", "50", "50", "30"}},
        {31, 4, {"100", "70", "50", "31", "30"}},     {11, 5, {"100", "70", "50", "30", "11"}},
        {10, 5, {"100", "70", "50", "30", "10"}},     {9, 0, {"100", "70", "50", "30", "10"}},
        {0, 0, {"100", "70", "50", "30", "10"}},      {-5, 0, {"100", "70", "50", "30", "10"}},
    };
    for (const AddCase &c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.score));
        RecordTable table;
        EXPECT_EQ(table.addRecord(c.score), c.row);
        Flags open{};
        if (c.row != 0) {
            open[static_cast<std::size_t>(c.row - 1)] = true;
        }
        expectRows(table, c.scores, open);
    }
}

// The same bank added again takes the same row again, one more copy each time.
TEST(RecordTable, RepeatedAdditionsFillDownwardFromTheSameRow)
{
    RecordTable top;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(top.addRecord(1000), 1);
    }
    expectRows(top, {"1000", "1000", "1000", "1000", "1000"}, {true, false, false, false, false});

    RecordTable middle;
    // Only 100 and 70 are above 60, so row 3 is taken each time: 50 moves to row 4 and then to row
    // 5, and the third addition pushes it out.
    EXPECT_EQ(middle.addRecord(60), 3);
    EXPECT_EQ(middle.addRecord(60), 3);
    expectRows(middle, {"100", "70", "60", "60", "50"}, {false, false, true, false, false});
    EXPECT_EQ(middle.addRecord(60), 3);
    EXPECT_EQ(middle.addRecord(60), 3);
    expectRows(middle, {"100", "70", "60", "60", "60"}, {false, false, true, false, false});
}

// Taking row 5 keeps the name of the entry it pushed out.
TEST(RecordTable, TakenRowKeepsItsName)
{
    RecordTable table;
    // Row 5 is still closed here; setName stores a name whatever the row's open flag says.
    table.setName(5, "M");
    EXPECT_EQ(table.addRecord(20), 5);
    expectRows(table, {"100", "70", "50", "30", "20"}, {false, false, false, false, true},
               {"", "", "", "", "M"});
}

TEST(RecordTable, ConfirmedRowOpensAgainWhenTaken)
{
    RecordTable table;
    ASSERT_EQ(table.addRecord(500), 1);
    table.setName(1, "N");
    table.confirmName(1);
    EXPECT_EQ(table.addRecord(800), 1);
    // The old name is both moved down with 500 and left in the retaken row, so N stands twice.
    expectRows(table, {"800", "500", "100", "70", "50"}, {true, false, false, false, false},
               {"N", "N", "", "", ""});
}

// Open flags stay with the row positions: a name being typed moves down under
// the closed flag of the row below, and the open row gets the name from above.
TEST(RecordTable, OpenFlagsStayWhileNamesMove)
{
    RecordTable table;
    ASSERT_EQ(table.addRecord(70), 2);
    table.setName(2, "P");
    table.setName(1, "N");
    EXPECT_EQ(table.addRecord(1000), 1);
    expectRows(table, {"1000", "100", "70", "70", "50"}, {true, true, false, false, false},
               {"N", "N", "P", "", ""});
}

TEST(RecordTable, ConfirmNameClosesAndKeepsTheName)
{
    RecordTable table;
    ASSERT_EQ(table.addRecord(40), 4);
    table.confirmName(4);
    EXPECT_FALSE(table.row(4).editable);
    EXPECT_EQ(table.row(4).name, "");

    ASSERT_EQ(table.addRecord(40), 4);
    // Non-ASCII letters, quotes, a tab, a line break and great length must all come back
    // unchanged.
    const std::string name = "Анна-Мария «Z» " + std::string(500, 'x') + " \t\n😀";
    table.setName(4, name);
    table.confirmName(4);
    // Confirming a row that is already closed, whether just confirmed or never opened, changes
    // nothing.
    table.confirmName(4);
    table.confirmName(2);
    EXPECT_EQ(table.row(4).name, name);
    expectRows(table, {"100", "70", "50", "40", "40"}, {}, {"", "", "", name, ""});
}

// Scores far beyond a double's exact range still compare digit for digit:
// 10^130 and 10^130 + 1 are the same double.
TEST(RecordTable, HugeScoresCompareExactly)
{
    const Amount big = Amount("1" + std::string(130, '0'), 10);
    RecordTable table;
    ASSERT_EQ(table.addRecord(big), 1);
    EXPECT_EQ(table.addRecord(big + 1), 1);
    // Row 3 proves the exact comparison: rounded to doubles, all three scores would be equal and
    // this one would take row 1.
    EXPECT_EQ(table.addRecord(big - 1), 3);
    EXPECT_EQ(table.row(1).scoreText, formatAmount(big + 1));
    EXPECT_EQ(table.row(2).scoreText, formatAmount(big));
    EXPECT_EQ(table.row(3).scoreText, formatAmount(big - 1));
}

TEST(RecordTable, RowNumbersOutsideOneToFiveThrow)
{
    RecordTable table;
    for (const int bad : {0, 6, -1, 1000}) {
        const std::string number = std::to_string(bad);
        try {
            (void)table.row(bad);
            ADD_FAILURE() << "row " << bad << " did not throw";
        } catch (const std::out_of_range &e) {
            // The exception's text must contain the rejected row number.
            EXPECT_NE(std::string(e.what()).find(number), std::string::npos) << e.what();
        }
        EXPECT_THROW(table.confirmName(bad), std::out_of_range);
        EXPECT_THROW(table.setName(bad, "x"), std::out_of_range);
    }
    // None of the rejected calls may have altered a row.
    expectRows(table, {"100", "70", "50", "30", "10"}, {});
}

// Against a plain sorted list with the rule "the highest row whose score is not
// above the new one", over random runs of additions, names and confirmations.
TEST(RecordTable, RandomRunsMatchASortedList)
{
    // The open flag is not part of an entry, because flags belong to positions and must not move
    // with the list.
    struct Entry
    {
        long score;
        std::string name;
    };
    // A fixed seed repeats the same runs, so a failure can be reproduced.
    std::mt19937 random(77);
    for (int run = 0; run < 200; ++run) {
        RecordTable table;
        std::vector<Entry> model{{100, ""}, {70, ""}, {50, ""}, {30, ""}, {10, ""}};
        Flags open{};
        for (int step = 0; step < 40; ++step) {
            // Gives -5 to 154, which covers scores below the lowest starting row, equal to a row
            // and above the top one.
            const long score = static_cast<long>(random() % 160) - 5;
            std::size_t at = 0;
            // The strict comparison stops at an equal score, so the new entry goes in above it.
            while (at < model.size() && model[at].score > score) {
                ++at;
            }
            int expected = 0;
            if (at < model.size()) {
                const std::string kept = model[at].name;
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), {score, kept});
                model.pop_back();
                open[at] = true;
                expected = static_cast<int>(at) + 1;
            }
            ASSERT_EQ(table.addRecord(score), expected) << "run " << run << " score " << score;

            const int r = static_cast<int>(random() % 5) + 1;
            const auto ri = static_cast<std::size_t>(r - 1);
            // The row is picked without regard to its flag, so closed rows get named and confirmed
            // too.
            if (random() % 2 == 0) {
                model[ri].name = "p" + std::to_string(step);
                table.setName(r, model[ri].name);
            } else {
                open[ri] = false;
                table.confirmName(r);
            }
            for (int row = 1; row <= RecordTable::RowCount; ++row) {
                const auto i = static_cast<std::size_t>(row - 1);
                // Parsing the text back compares scores as numbers, independent of how they are
                // formatted.
                ASSERT_EQ(parseAmount(table.row(row).scoreText), model[i].score);
                ASSERT_EQ(table.row(row).name, model[i].name);
                ASSERT_EQ(table.row(row).editable, open[i]);
            }
        }
    }
}

} // namespace
} // namespace zvonkopad
