// The game-over window opens with the focus on "OK", and every way out of it,
// its button by mouse or key or the window system's close, ends the program.
#include "FrmGameOver.h"
#include "FaceButton.h"
#include "RecordingPlatform.h"
#include "WindowTestSupport.h"

#include <QApplication>
#include <QKeySequence>

#include <gtest/gtest.h>

namespace zvonkopad::test {
namespace {

const QStringList BeepThenEnd{QStringLiteral("beep"), QStringLiteral("endProgram")};

TEST(FrmGameOver, keysOnTheFocusedOkEndTheProgramAndEscDoesNothing)
{
    struct Case
    {
        Qt::Key key;
        QStringList calls;
    };
    const Case cases[] = {
        {Qt::Key_Return, BeepThenEnd},
        {Qt::Key_Enter, BeepThenEnd},
        {Qt::Key_Space, BeepThenEnd},
        {Qt::Key_Escape, {}},
        {Qt::Key_Tab, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        RecordingPlatform platform;
        FrmGameOver gameOver(platform);
        showActive(&gameOver);
        auto *ok = child<FaceButton>(&gameOver, "CmdExit");
        ASSERT_EQ(QApplication::focusWidget(), ok);
        QTest::keyClick(ok, c.key);
        EXPECT_EQ(platform.calls, c.calls);
        if (c.calls.isEmpty()) {
            EXPECT_TRUE(gameOver.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), ok) << "OK is its only control";
        }
    }
}

TEST(FrmGameOver, clickOnOkBeepsThenEndsTheProgram)
{
    RecordingPlatform platform;
    FrmGameOver gameOver(platform);
    gameOver.show();
    QTest::mouseClick(child(&gameOver, "CmdExit"), Qt::LeftButton);
    EXPECT_EQ(platform.calls, BeepThenEnd);
}

// The frameless window can still get the window system's close command; the
// program must not go on with no window shown.
TEST(FrmGameOver, closeCommandEndsTheProgramWithoutABeep)
{
    RecordingPlatform platform;
    FrmGameOver gameOver(platform);
    gameOver.show();
    gameOver.close();
    EXPECT_EQ(platform.calls, QStringList{QStringLiteral("endProgram")});
}

// The window system forgets a withdrawn window's state, so every showing asks
// again, each time before the window is mapped.
TEST(FrmGameOver, asksToStayOutOfTheTaskBarBeforeEveryMapping)
{
    RecordingPlatform platform;
    FrmGameOver gameOver(platform);
    EXPECT_TRUE(platform.outOfTaskBar.isEmpty()) << "nothing is asked before the first showing";
    gameOver.show();
    gameOver.hide();
    gameOver.show();
    const QString beforeMapping = QStringLiteral("FrmGameOver unmapped");
    EXPECT_EQ(platform.outOfTaskBar, QStringList({beforeMapping, beforeMapping}));
    EXPECT_TRUE(platform.calls.isEmpty());
}

} // namespace
} // namespace zvonkopad::test
