// One window of each kind per run, shown without blocking and brought to the
// front when shown again; where each opens; what closing or minimising each
// one through the window system does; and the end of the program, which
// hides every window without closing any.
#include "WindowOwner.h"
#include "FaceButton.h"
#include "FrmAbout.h"
#include "FrmGame.h"
#include "FrmGameOver.h"
#include "FrmMain.h"
#include "FrmRec.h"
#include "Placement.h"
#include "RecordingPlatform.h"
#include "RegisteredWindows.h"
#include "WindowTestSupport.h"
#include "endProgram.h"
#include "frmCombo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zvonkopad::test {
namespace {

// Frames every window as a window manager would (with no frame unless the
// case gives one) and logs what the owner asks of it.
class FramingPlacement : public WindowPlacement
{
public:
    void prepare(QWidget *window) override
    {
        log << QStringLiteral("prepare ") + window->objectName();
    }
    void showCentred(QWidget *window, const std::function<void()> &show) override
    {
        log << QStringLiteral("show ") + window->objectName();
        if (beforeShow) {
            beforeShow(window);
        }
        centerOnScreen(window, frame);
        show();
    }

    QMargins frame;
    QStringList log;
    std::function<void(QWidget *)> beforeShow;
};

class WindowOwnerTest : public ::testing::Test
{
protected:
    RecordingPlatform platform;
    LosingReels reels;
    FramingPlacement placement;
    WindowOwner owner{platform, reels, placement};
};

void expectCentred(const QWidget *window)
{
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    const QPoint offset = window->frameGeometry().center() - centre;
    EXPECT_LE(std::abs(offset.x()), 1) << window->objectName().toStdString();
    EXPECT_LE(std::abs(offset.y()), 1) << window->objectName().toStdString();
}

int shownWindowsNamed(const QString &name)
{
    int count = 0;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        count += window->objectName() == name && window->isVisible() ? 1 : 0;
    }
    return count;
}

// The windows the player can open again while they are open: all but the
// start window and those whose close ends the program.
std::vector<const RegisteredWindow *> openedAgain()
{
    std::vector<const RegisteredWindow *> windows;
    for (const OpenedWindow &opened : programWindows()) {
        const RegisteredWindow &window = registeredWindow(opened);
        if (!window.opens.empty() && window.closed != RegisteredWindow::Closed::Ends) {
            windows.push_back(&window);
        }
    }
    return windows;
}

// Each opened the first way the registry gives, as the player does; the
// beeps are the callers' (the random play holds them against the model).
TEST_F(WindowOwnerTest, eachWindowOpensOnceCentredAndComesToTheFrontWhenOpenedAgain)
{
    QWidget other;
    for (const RegisteredWindow *window : openedAgain()) {
        SCOPED_TRACE(window->name.toStdString());
        EXPECT_EQ(shownWindowsNamed(window->name), 0) << "created on first use";
        QPointer<QWidget> first = openRegistered(owner, *window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(first));
        expectCentred(first);

        showActive(&other);
        first->showMinimized();
        EXPECT_EQ(openRegistered(owner, *window), first.data());
        ASSERT_TRUE(QTest::qWaitForWindowActive(first));
        EXPECT_FALSE(first->isMinimized());
        EXPECT_EQ(shownWindowsNamed(window->name), 1);
    }
}

TEST_F(WindowOwnerTest, windowsDestroyedByTheirCloseAreCreatedAnewCentred)
{
    for (const RegisteredWindow *window : openedAgain()) {
        if (window->closed != RegisteredWindow::Closed::Destroyed) {
            continue;
        }
        SCOPED_TRACE(window->name.toStdString());
        QPointer<QWidget> first = openRegistered(owner, *window);
        first->move(5, 5);
        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(first.isNull()) << "destroyed";

        QWidget *again = openRegistered(owner, *window);
        EXPECT_TRUE(again->isVisible());
        expectCentred(again);
    }
}

TEST_F(WindowOwnerTest, recordsClosedThroughTheFrameAreOnlyHiddenWithTheTable)
{
    ASSERT_EQ(owner.recordTable().addRecord(1000), 1);
    owner.showRecords();
    QPointer<FrmRec> records = owner.frmRec();
    typeText(child<QLineEdit>(records, "Text1"), QStringLiteral("Ира"));
    records->move(40, 30);

    records->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(records.isNull());
    EXPECT_TRUE(records->isHidden());
    EXPECT_TRUE(platform.calls.isEmpty());

    owner.showRecords();
    EXPECT_EQ(owner.frmRec(), records.data());
    EXPECT_TRUE(records->isVisible());
    EXPECT_EQ(records->pos(), QPoint(40, 30));
    EXPECT_EQ(child<QLineEdit>(records, "Text1")->text(), QStringLiteral("Ира"));
    EXPECT_TRUE(child<QLineEdit>(records, "Text1")->isEnabled());
    EXPECT_EQ(owner.recordTable().row(1).name, "Ира");
}

TEST_F(WindowOwnerTest, gameOverOpensCentredWithTheFocusOnOkAndItsCloseEndsTheProgram)
{
    owner.showGameOver();
    FrmGameOver *gameOver = owner.frmGameOver();
    ASSERT_NE(gameOver, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(gameOver));
    expectCentred(gameOver);
    EXPECT_EQ(QApplication::focusWidget(), child(gameOver, "CmdExit"));

    gameOver->close();
    EXPECT_EQ(platform.calls, QStringList{QStringLiteral("endProgram")});
}

// The window system draws its frame around the client area; the player sees
// the whole window centred. Each window is placed once, at its first showing.
TEST_F(WindowOwnerTest, everyWindowOpensCentredWithItsFrameOnceAtItsFirstShowing)
{
    placement.frame = QMargins(3, 24, 5, 2);
    const auto showings = [this] {
        return placement.log.filter(QRegularExpression(QStringLiteral("^show ")));
    };
    QStringList firstShowings;
    std::vector<QPointer<QWidget>> opened;
    for (const OpenedWindow &window : programWindows()) {
        opened.emplace_back(openRegistered(owner, registeredWindow(window)));
        firstShowings << QStringLiteral("show ") + window.name;
    }
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    for (const QPointer<QWidget> &window : opened) {
        ASSERT_TRUE(window);
        SCOPED_TRACE(window->objectName().toStdString());
        const QPoint offset = window->geometry().marginsAdded(placement.frame).center() - centre;
        EXPECT_LE(std::abs(offset.x()), 1);
        EXPECT_LE(std::abs(offset.y()), 1);
    }
    EXPECT_EQ(showings(), firstShowings);

    for (const OpenedWindow &window : programWindows()) {
        openRegistered(owner, registeredWindow(window));
    }
    EXPECT_EQ(showings(), firstShowings) << "shown again where they are";
}

// The game window is built and placed while the player looks at the start
// window, and comes on screen before the start window goes, so that there is
// no moment without a window.
TEST_F(WindowOwnerTest, gameWindowIsPreparedAheadAndComesWhileTheStartWindowIsShown)
{
    owner.showStart();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(owner.frmMain()));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return placement.log.contains(QStringLiteral("prepare FrmGame")); }));
    bool startShown = false;
    placement.beforeShow = [&](QWidget *) { startShown = owner.frmMain()->isVisible(); };

    owner.startGame();
    EXPECT_EQ(placement.log,
              QStringList({QStringLiteral("show FrmMain"), QStringLiteral("prepare FrmGame"),
                           QStringLiteral("show FrmGame")}));
    EXPECT_TRUE(startShown);
    EXPECT_TRUE(owner.frmGame()->isVisible());
}

// With no task-bar entry to come back from, a game-over window minimised by
// the window system would leave the program running with nothing shown.
TEST_F(WindowOwnerTest, gameOverComesBackAtOnceWhenTheWindowSystemMinimisesIt)
{
    owner.showGameOver();
    FrmGameOver *gameOver = owner.frmGameOver();
    ASSERT_TRUE(QTest::qWaitForWindowActive(gameOver));
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        gameOver->setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        EXPECT_FALSE(gameOver->isMinimized());
        EXPECT_TRUE(gameOver->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), child(gameOver, "CmdExit"));
    }
    EXPECT_TRUE(platform.calls.isEmpty());
}

TEST_F(WindowOwnerTest, gameOverStaysHiddenWhenMinimisedAsTheProgramEnds)
{
    owner.showGameOver();
    FrmGameOver *gameOver = owner.frmGameOver();
    gameOver->setWindowState(Qt::WindowMinimized);
    gameOver->hide(); // as endProgram() does, before the queued restore runs
    QCoreApplication::processEvents();
    EXPECT_FALSE(gameOver->isVisible());
}

// Closing instead of hiding would send the game-over window a close, whose
// handler ends the program a second time from inside the first.
TEST_F(WindowOwnerTest, endProgramHidesEveryWindowAndStopsTheEventLoop)
{
    owner.showAbout();
    owner.showCombo();
    owner.showRecords();
    owner.showGameOver();
    QPointer<QWidget> about = owner.frmAbout();

    QTimer::singleShot(0, [] { endProgram(); });
    EXPECT_EQ(QApplication::exec(), 0);

    for (const QWidget *window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
    EXPECT_TRUE(platform.calls.isEmpty());
    EXPECT_FALSE(about.isNull()) << "hidden, not closed";
}

} // namespace
} // namespace zvonkopad::test
