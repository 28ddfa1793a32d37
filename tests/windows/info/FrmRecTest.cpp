// The records window shows the table, writes every typed name straight into
// it, confirms a row with its OK button and puts itself away with
// "Назад в игру", keeping all of it for the next showing.
#include "FrmRec.h"
#include "FaceButton.h"
#include "RecordTable.h"
#include "RecordingPlatform.h"
#include "WindowTestSupport.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <vector>

namespace zvonkopad::test {
namespace {

// Runs a real records window over a table that the test also holds, so a check can compare the
// widgets with the stored rows. A test adds scores to the table, calls showRecords, then acts on
// widgets looked up by object name and reads the result from the widgets, the table and the calls
// recorded by the platform. A score added after a showing needs another showRecords before its row
// is checked on screen. GoogleTest builds a new fixture for each test, so no names or scores carry
// over; tests that loop over cases build a table and window per case and share the platform.
class FrmRecTest : public ::testing::Test
{
protected:
    QLineEdit *text(int row) { return find<QLineEdit>("Text", row); }
    FaceButton *ok(int row) { return find<FaceButton>("CmdOK", row); }
    QLabel *rez(int row) { return find<QLabel>("lblRez", row); }
    FaceButton *back() { return child<FaceButton>(&rec, "Command1"); }
    QString name(int row) const { return QString::fromStdString(table.row(row).name); }

    // Each of these scores takes the row it equals on the starting table, so
    // adding them from low to high opens all five rows.
    void openAllRows()
    {
        // The order matters because an added score pushes the lower ones down. From low to high,
        // 10 opens row 5, 30 row 4, and so on up to 100 in row 1. From high to low, 100 would take
        // row 1 and move the old 100 to row 2, then 70 would take row 3 and 50 row 5, leaving rows
        // 2 and 4 closed.
        for (const int score : {10, 30, 50, 70, 100}) {
            table.addRecord(score);
        }
    }

    void showActiveRecords()
    {
        rec.showRecords();
        // Focus checks need an active window. A failed ASSERT_TRUE leaves just this helper, so the
        // calling test goes on, already marked as failed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&rec));
    }

    // The window is built from the platform and the table, so it is declared last: members are
    // constructed in this order and destroyed in reverse, and both outlive it.
    RecordingPlatform platform;
    RecordTable table;
    FrmRec rec{platform, table};

private:
    template <typename Control> Control *find(const char *prefix, int row)
    {
        // Prefix "Text" and row 3 give the object name "Text3". The temporary byte array lives
        // until the end of this full expression, long enough for the lookup.
        return child<Control>(
            &rec, QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(row).toUtf8().constData());
    }
};

TEST_F(FrmRecTest, beforeAnyRecordShowsTheStartingScoresAndClosedRows)
{
    showActiveRecords();
    const QStringList scores{"100", "70", "50", "30", "10"};
    for (int row = 1; row <= 5; ++row) {
        SCOPED_TRACE(row);
        // Rows count from 1 and the list from 0, so row 5 is held against scores[4], "10".
        EXPECT_EQ(rez(row)->text(), scores[row - 1]);
        EXPECT_TRUE(text(row)->text().isEmpty());
        EXPECT_FALSE(text(row)->isEnabled());
        EXPECT_TRUE(ok(row)->isHidden());
        EXPECT_EQ(text(row)->accessibleName(), QStringLiteral("Имя, строка %1").arg(row));
    }
    // With the name boxes disabled and the OK buttons hidden, the back button is what remains to
    // take the focus.
    EXPECT_EQ(QApplication::focusWidget(), back());
    EXPECT_TRUE(platform.calls.isEmpty());
}

TEST_F(FrmRecTest, firstShownForATakenRowOffersItsNameBoxAndOk)
{
    ASSERT_EQ(table.addRecord(1000), 1);
    showActiveRecords();
    EXPECT_EQ(rez(1)->text(), QStringLiteral("1000"));
    EXPECT_TRUE(text(1)->isEnabled());
    EXPECT_TRUE(text(1)->text().isEmpty());
    EXPECT_TRUE(ok(1)->isVisible());
    for (int row = 2; row <= 5; ++row) {
        EXPECT_FALSE(text(row)->isEnabled()) << row;
        EXPECT_TRUE(ok(row)->isHidden()) << row;
    }
    // 1000 enters above 100 and shifts the rest down one row, so 30 moves from row 4 to row 5 and
    // 10 drops off the table.
    EXPECT_EQ(rez(5)->text(), QStringLiteral("30"));
    EXPECT_EQ(QApplication::focusWidget(), ok(1));
}

// Tab walks the open rows from the bottom up, skipping what is hidden or
// disabled; the first showing starts at the first control that can take it.
TEST_F(FrmRecTest, tabFollowsTheFocusOrderOverTheOpenRows)
{
    struct Case
    {
        const char *title;
        std::vector<int> scores; // added before the first showing
        QStringList order;       // from the first focus, Tab by Tab, round to the start
    };
    // In the third case 50 opens row 3, then 1000 opens row 1 and pushes the 50 down to row 4; row
    // 3 stays open and row 4 closed. With all rows open, the OK buttons of rows 5 to 2 come before
    // their name boxes, and row 1 follows as a pair.
    const Case cases[] = {
        {"no open row", {}, {"Command1", "Command1"}},
        {"all rows open",
         {10, 30, 50, 70, 100},
         {"CmdOK5", "CmdOK4", "CmdOK3", "CmdOK2", "Text5", "Text4", "Text3", "Text2", "CmdOK1",
          "Text1", "Command1", "CmdOK5"}},
        {"rows 1 and 3 open",
         {50, 1000},
         {"CmdOK3", "Text3", "CmdOK1", "Text1", "Command1", "CmdOK3"}},
        {"row 2 open", {70}, {"CmdOK2", "Text2", "Command1", "CmdOK2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        RecordTable records;
        // The window is built before the scores are added, so the open rows must come from what
        // showRecords finds in the table.
        FrmRec window(platform, records);
        for (const int score : c.scores) {
            records.addRecord(score);
        }
        window.showRecords();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The first name is where the focus lands before any Tab, so an order of n names takes n -
        // 1 key presses.
        QStringList visited{QApplication::focusWidget()->objectName()};
        while (visited.size() < c.order.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(visited, c.order);
    }
}

TEST_F(FrmRecTest, typingIntoANameBoxChangesThatRowOnly)
{
    openAllRows();
    showActiveRecords();
    for (int row = 1; row <= 5; ++row) {
        SCOPED_TRACE(row);
        text(row)->setFocus();
        typeText(text(row), QStringLiteral("Ёж %1").arg(row));
        for (int other = 1; other <= 5; ++other) {
            // After row 2 is typed, rows 1 and 2 hold their own names and rows 3 to 5 are still
            // empty, so a write to a wrong row shows up at once.
            EXPECT_EQ(name(other), other <= row ? QStringLiteral("Ёж %1").arg(other) : QString())
                << "row " << other;
        }
    }
    // Every change, not only typing: deleting and undoing reach the table too.
    QTest::keyClick(text(3), Qt::Key_Backspace);
    // The cursor is still behind the digit, so Backspace removes the 3 and leaves the trailing
    // space.
    EXPECT_EQ(name(3), QStringLiteral("Ёж "));
    QTest::keyClick(text(3), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(name(3), QStringLiteral("Ёж 3"));
    EXPECT_TRUE(platform.calls.isEmpty()) << "typing is silent";
}

TEST_F(FrmRecTest, okBeepsAndClosesTheRowKeepingItsName)
{
    struct Case
    {
        const char *typed;
        Qt::Key key; // Qt::Key_unknown: a mouse click
    };
    // The empty names show that a row can be confirmed without typing anything.
    for (const Case c : {Case{"Анна", Qt::Key_unknown}, Case{"", Qt::Key_unknown},
                         Case{"Борис", Qt::Key_Space}, Case{"", Qt::Key_Return}}) {
        SCOPED_TRACE(std::string(c.typed) + " " + QKeySequence(c.key).toString().toStdString());
        RecordTable records;
        FrmRec window(platform, records);
        // The platform is shared by the cases, so the beep of the previous one must be dropped
        // before this one is counted.
        platform.calls.clear();
        ASSERT_EQ(records.addRecord(500), 1);
        window.showRecords();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        auto *box = child<QLineEdit>(&window, "Text1");
        auto *button = child<FaceButton>(&window, "CmdOK1");
        typeText(box, QString::fromUtf8(c.typed));
        if (c.key == Qt::Key_unknown) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            button->setFocus();
            QTest::keyClick(button, c.key);
        }
        EXPECT_EQ(platform.calls, QStringList{QStringLiteral("beep")});
        EXPECT_FALSE(records.row(1).editable);
        EXPECT_EQ(records.row(1).name, c.typed);
        EXPECT_FALSE(box->isEnabled());
        EXPECT_EQ(box->text(), QString::fromUtf8(c.typed));
        EXPECT_TRUE(button->isHidden());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), child(&window, "Command1"))
            << "the focus moves on from the hidden button";
    }
}

TEST_F(FrmRecTest, enterAndEscInANameBoxPressNothing)
{
    ASSERT_EQ(table.addRecord(500), 1);
    showActiveRecords();
    text(1)->setFocus();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(text(1), key);
    }
    // Both OK and the back button beep when pressed, so an empty list means that none of the three
    // keys reached them.
    EXPECT_TRUE(platform.calls.isEmpty());
    EXPECT_TRUE(rec.isVisible());
    EXPECT_TRUE(table.row(1).editable);
    EXPECT_TRUE(ok(1)->isVisible());
}

TEST_F(FrmRecTest, backToGameHidesAndTheNextShowingHasEverythingAsItWas)
{
    ASSERT_EQ(table.addRecord(1000), 1);
    showActiveRecords();
    rec.move(120, 90);
    text(1)->setFocus();
    typeText(text(1), QStringLiteral("Вик"));

    QTest::mouseClick(back(), Qt::LeftButton);
    // take must also empty the list, because the last check of this test expects no calls after
    // the second showing.
    EXPECT_EQ(platform.take(), QStringList{QStringLiteral("beep")});
    EXPECT_TRUE(rec.isHidden());
    EXPECT_EQ(name(1), QStringLiteral("Вик"));
    // Going back does not confirm the row: unlike OK, it leaves the row open for more typing.
    EXPECT_TRUE(table.row(1).editable);

    showActiveRecords();
    EXPECT_EQ(rec.pos(), QPoint(120, 90));
    EXPECT_EQ(text(1)->text(), QStringLiteral("Вик"));
    EXPECT_TRUE(text(1)->isEnabled());
    EXPECT_TRUE(ok(1)->isVisible());
    typeText(text(1), QStringLiteral("тор"));
    EXPECT_EQ(name(1), QStringLiteral("Виктор")) << "the cursor stayed at the end";
    EXPECT_TRUE(platform.calls.isEmpty());
}

// The open state stays with the row position; the name moves with its entry.
TEST_F(FrmRecTest, aNamePushedDownByANewRecordMovesIntoTheClosedRowBelow)
{
    ASSERT_EQ(table.addRecord(1000), 1);
    showActiveRecords();
    typeText(text(1), QStringLiteral("Пётр"));

    // 2000 takes row 1 and moves the 1000 with its name to row 2, which was never opened.
    ASSERT_EQ(table.addRecord(2000), 1);
    rec.showRecords();
    EXPECT_EQ(rez(1)->text(), QStringLiteral("2000"));
    EXPECT_EQ(rez(2)->text(), QStringLiteral("1000"));
    EXPECT_EQ(text(2)->text(), QStringLiteral("Пётр"));
    EXPECT_FALSE(text(2)->isEnabled());
    EXPECT_TRUE(ok(2)->isHidden());
    EXPECT_EQ(text(1)->text(), QStringLiteral("Пётр")) << "the name that came down from row 1";
    EXPECT_TRUE(text(1)->isEnabled());

    text(1)->setFocus();
    QTest::keyClick(text(1), Qt::Key_End);
    typeText(text(1), QStringLiteral("ович"));
    EXPECT_EQ(name(1), QStringLiteral("Пётрович"));
    // Both rows held the same name after the push, so this shows that they are separate copies and
    // that editing row 1 leaves row 2 alone.
    EXPECT_EQ(name(2), QStringLiteral("Пётр"));
}

TEST_F(FrmRecTest, showingAgainWhileShownUpdatesTheRowsAndBringsItToTheFront)
{
    QWidget game;
    showActiveRecords();
    showActive(&game);
    // The records window must have lost activation first, or the wait after showRecords would
    // prove nothing.
    ASSERT_FALSE(rec.isActiveWindow());

    // 60 falls between 70 and 50, so it takes row 3 and the 50 moves to row 4.
    ASSERT_EQ(table.addRecord(60), 3);
    rec.showRecords();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rec));
    EXPECT_EQ(rez(3)->text(), QStringLiteral("60"));
    EXPECT_EQ(rez(4)->text(), QStringLiteral("50"));
    EXPECT_TRUE(ok(3)->isVisible());
    EXPECT_TRUE(text(3)->isEnabled());
}

} // namespace
} // namespace zvonkopad::test
