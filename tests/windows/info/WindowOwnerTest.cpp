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
#include "ScriptedReels.h"
#include "WindowTestSupport.h"
#include "endProgram.h"
#include "frmCombo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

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
    ScriptedReels reels;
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

struct Opening
{
    const char *name;
    std::function<void(WindowOwner &)> show;
    std::function<QWidget *(WindowOwner &)> window;
};

const Opening Openings[] = {
    {"FrmAbout", &WindowOwner::showAbout, [](WindowOwner &o) -> QWidget * { return o.frmAbout(); }},
    {"frmCombo", &WindowOwner::showCombo, [](WindowOwner &o) -> QWidget * { return o.combo(); }},
    {"FrmRec", &WindowOwner::showRecords, [](WindowOwner &o) -> QWidget * { return o.frmRec(); }},
};

TEST_F(WindowOwnerTest, eachWindowOpensOnceCentredAndComesToTheFrontWhenOpenedAgain)
{
    QWidget other;
    for (const Opening &opening : Openings) {
        SCOPED_TRACE(opening.name);
        EXPECT_EQ(opening.window(owner), nullptr) << "created on first use";
        opening.show(owner);
        QPointer<QWidget> first = opening.window(owner);
        ASSERT_TRUE(first);
        ASSERT_TRUE(QTest::qWaitForWindowActive(first));
        expectCentred(first);

        showActive(&other);
        first->showMinimized();
        opening.show(owner);
        EXPECT_EQ(opening.window(owner), first.data());
        ASSERT_TRUE(QTest::qWaitForWindowActive(first));
        EXPECT_FALSE(first->isMinimized());
        EXPECT_EQ(shownWindowsNamed(QString::fromUtf8(opening.name)), 1);
    }
    EXPECT_TRUE(platform.calls.isEmpty()) << "opening a window is silent; its callers beep";
}

TEST_F(WindowOwnerTest, aboutAndComboClosedThroughTheFrameAreCreatedAnewCentred)
{
    for (const Opening &opening : {Openings[0], Openings[1]}) {
        SCOPED_TRACE(opening.name);
        opening.show(owner);
        QPointer<QWidget> first = opening.window(owner);
        first->move(5, 5);
        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(first.isNull()) << "destroyed";
        EXPECT_EQ(opening.window(owner), nullptr);

        opening.show(owner);
        QWidget *again = opening.window(owner);
        ASSERT_NE(again, nullptr);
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
    const auto openEach = [this] {
        owner.showStart();
        owner.startGame();
        owner.showAbout();
        owner.showCombo();
        owner.showRecords();
        owner.showGameOver();
    };
    openEach();
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    for (QWidget *window :
         std::initializer_list<QWidget *>{owner.frmMain(), owner.frmGame(), owner.frmAbout(),
                                          owner.combo(), owner.frmRec(), owner.frmGameOver()}) {
        SCOPED_TRACE(window->objectName().toStdString());
        const QPoint offset = window->geometry().marginsAdded(placement.frame).center() - centre;
        EXPECT_LE(std::abs(offset.x()), 1);
        EXPECT_LE(std::abs(offset.y()), 1);
    }
    const QStringList firstShowings{
        QStringLiteral("show FrmMain"),  QStringLiteral("show FrmGame"),
        QStringLiteral("show FrmAbout"), QStringLiteral("show frmCombo"),
        QStringLiteral("show FrmRec"),   QStringLiteral("show FrmGameOver")};
    EXPECT_EQ(placement.log, firstShowings);

    openEach();
    EXPECT_EQ(placement.log, firstShowings) << "shown again where they are";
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
