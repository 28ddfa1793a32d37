// The start window and the start of a run: its layout, its focus, its four
// handlers, and the game window it leads into.
#include "GameTestSupport.h"

#include "Fonts.h"
#include "FrmAbout.h"
#include "FrmMain.h"
#include "PictureSet.h"
#include "ScriptedReels.h"
#include "WindowOwner.h"
#include "WindowRegistry.h"
#include "frmCombo.h"

#include <QApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace zvonkopad::test {
namespace {

// The logging flow writes into the same call list as the platform's beeps, so one take() shows
// both kinds of call in the order they were made. The platform is declared first because the flow
// and the window are built on it and must be destroyed before it.
class StartWindow : public ::testing::Test
{
protected:
    RecordingPlatform platform;
    LoggingFlow flow{platform};
    FrmMain window{platform, flow};
};

// The run as the program starts it, through the owner of the windows.
class Run : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner.showStart();
        start = owner.frmMain();
    }

    // Looks at the whole application, not only at the owner's windows, so a stray window shows up
    // too. Qt promises no order for topLevelWidgets(), so a caller expecting more than one name
    // sorts the list first.
    [[nodiscard]] static QStringList shownWindows()
    {
        QStringList shown;
        for (const QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) {
                shown << w->objectName();
            }
        }
        return shown;
    }

    RecordingPlatform platform;
    ScriptedReels reels;
    WindowOwner owner{platform, reels};
    FrmMain *start = nullptr;
};

// Compares the window with its frame against the screen without its taskbar. QRect::center()
// rounds to whole pixels, so an offset of 1 along one axis passes; (1, 1) adds up to 2 and fails.
bool isCentred(const QWidget *window)
{
    const QPoint offset =
        window->frameGeometry().center() - window->screen()->availableGeometry().center();
    return offset.manhattanLength() <= 1;
}

TEST_F(StartWindow, LaysOutItsButtonsOverThePicture)
{
    window.show();
    const RegisteredWindow registered = registeredWindow(QStringLiteral("FrmMain"));
    EXPECT_EQ(window.windowTitle(), registered.title);
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.size(), registered.size);

    struct Row
    {
        const char *name;
        QRect rect;
        const char *text;
    };
    const Row rows[] = {
        {"CmdPlay", {0, 8, 137, 33}, "Начать игру!"},
        {"CmdAbout", {136, 8, 137, 33}, "О программе"},
        {"CmdCombo", {272, 8, 129, 33}, "Комбинации"},
        {"CmdExit", {0, 272, 401, 25}, "Выход!"},
    };
    const QImage shown = window.grab().toImage();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto *button = child<QPushButton>(&window, row.name);
        EXPECT_EQ(button->geometry(), row.rect);
        EXPECT_EQ(button->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(button->font().family(), MsSansSerif);
        EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 8.25);
        EXPECT_FALSE(button->font().bold());
        // Clipping to the window and cutting 3 pixels off each side keeps borders and shared edges
        // out of the sample: CmdPlay's 137 by 33 becomes 131 by 27, without column 136, which
        // CmdAbout also covers.
        EXPECT_EQ(
            hex(dominantColour(shown, row.rect.intersected(window.rect()).adjusted(3, 3, -3, -3))),
            "#008000");
    }
    const auto *image = child<QLabel>(&window, "Image1");
    EXPECT_EQ(image->geometry(), QRect(0, 0, 409, 297));
    EXPECT_TRUE(image->hasScaledContents());
    // Equal cache keys mean the label shares the very pixmap that loadPicture returns; a second
    // decoding of the same image would have another key.
    EXPECT_EQ(image->pixmap().cacheKey(), loadPicture(QStringLiteral("start.jpg")).cacheKey());

    struct Overlap
    {
        QPoint point;
        const char *topmost;
    };
    // CmdPlay spans columns 0 to 136, CmdAbout 136 to 272 and CmdCombo starts at 272, so each pair
    // shares one column. CmdAbout has to be on top in both, and every button above the picture,
    // which lies beneath them all.
    for (const Overlap &overlap : {Overlap{{136, 20}, "CmdAbout"}, Overlap{{272, 20}, "CmdAbout"},
                                   Overlap{{50, 20}, "CmdPlay"}, Overlap{{350, 20}, "CmdCombo"},
                                   Overlap{{200, 285}, "CmdExit"}, Overlap{{200, 150}, "Image1"}}) {
        EXPECT_EQ(window.childAt(overlap.point)->objectName(), QString::fromUtf8(overlap.topmost))
            << overlap.point.x() << "," << overlap.point.y();
    }
}

TEST_F(StartWindow, ResizingLeavesTheControlsInPlaceOnBlack)
{
    window.show();
    // A window of fixed size would have equal limits, and the resize below would be clamped.
    EXPECT_LT(window.minimumSize().width(), window.maximumSize().width());
    window.resize(800, 600);
    EXPECT_EQ(child(&window, "CmdExit")->geometry(), QRect(0, 272, 401, 25));
    EXPECT_EQ(child(&window, "Image1")->geometry(), QRect(0, 0, 409, 297));
    // This point lies outside the picture's 409 by 297, so it shows the window's own background.
    EXPECT_EQ(hex(window.grab().toImage().pixel(600, 400)), "#000000");
}

TEST_F(StartWindow, FocusStartsOnPlayAndTabsThroughComboAboutExit)
{
    QWidget *play = child(&window, "CmdPlay");
    EXPECT_EQ(window.focusWidget(), play);
    // The tab order differs from the order on screen, where CmdAbout stands between CmdPlay and
    // CmdCombo.
    EXPECT_EQ(tabOrder(play), QStringList({"CmdPlay", "CmdCombo", "CmdAbout", "CmdExit"}));
}

struct StartHandlerCase
{
    const char *button;
    const char *opened;
    bool staysShown;
};

void PrintTo(const StartHandlerCase &c, std::ostream *out)
{
    *out << c.button;
}

class StartHandlers : public StartWindow, public ::testing::WithParamInterface<StartHandlerCase>
{
};

// The whole call list is compared, so a beep after the opening, or any extra call, fails. With the
// logging flow the start window is already hidden when the click on CmdPlay returns; with the real
// owner it waits for the game window to paint, which StartKey checks.
TEST_P(StartHandlers, BeepThenAct)
{
    window.show();
    click(&window, GetParam().button);
    EXPECT_EQ(platform.take(), QStringList({"beep", QString::fromUtf8(GetParam().opened)}));
    EXPECT_EQ(window.isVisible(), GetParam().staysShown);
}

INSTANTIATE_TEST_SUITE_P(StartWindow, StartHandlers,
                         ::testing::Values(StartHandlerCase{"CmdPlay", "startGame", false},
                                           StartHandlerCase{"CmdAbout", "showAbout", true},
                                           StartHandlerCase{"CmdCombo", "showCombo", true},
                                           StartHandlerCase{"CmdExit", "endProgram", true}),
                         [](const auto &info) { return std::string(info.param.button); });

TEST_F(Run, OpensOnTheStartWindowAloneCentred)
{
    EXPECT_EQ(shownWindows(), QStringList({"FrmMain"}));
    EXPECT_TRUE(isCentred(start));
    EXPECT_EQ(owner.frmGame(), nullptr);
    EXPECT_TRUE(platform.calls.isEmpty());
}

class StartKey : public Run, public ::testing::WithParamInterface<Qt::Key>
{
};

// Whether a window named painted had painted when the window leaving hid.
class PaintedBeforeHidden : public QObject
{
public:
    // A filter on the application sees the events of every widget in it, so this object must exist
    // before the key press that it is to observe. Qt drops the filter when the object is
    // destroyed.
    PaintedBeforeHidden(const char *painted, QWidget *leaving)
        : painted_(painted), leaving_(leaving)
    {
        QApplication::instance()->installEventFilter(this);
    }
    // Copied from painted at the first hide, so a paint that comes later can't turn it true.
    bool paintedFirst = false;
    bool hidden = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Child widgets get paint events of their own; window() leads from any of them to the
        // top-level window whose name counts. The isWidgetType() test has to come first, as it
        // makes the cast valid.
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window()->objectName() == painted_) {
            painted = true;
        } else if (event->type() == QEvent::Hide && watched == leaving_ && !hidden) {
            hidden = true;
            paintedFirst = painted;
        }
        // Returning false lets each event go on to its receiver; true would swallow it and the
        // windows would neither paint nor hide normally.
        return false;
    }

private:
    QString painted_;
    QObject *leaving_;
    bool painted = false;
};

TEST_P(StartKey, OnTheFocusedPlayButtonStartsTheGameAndHidesTheStartWindow)
{
    // QApplication::focusWidget() is null while no window of the program is active, so the key
    // press below needs this wait to succeed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    const PaintedBeforeHidden order("FrmGame", start);
    QTest::keyClick(QApplication::focusWidget(), GetParam());

    EXPECT_EQ(platform.take(), QStringList({"beep"}));
    ASSERT_NE(owner.frmGame(), nullptr);
    // The start window stays until the game window has painted, so that
    // there is no moment without a window, and goes then.
    QStringList both = shownWindows();
    both.sort();
    EXPECT_EQ(both, QStringList({"FrmGame", "FrmMain"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownWindows() == QStringList({"FrmGame"}); }));
    // Checked apart from paintedFirst, which is also false when no hide was seen at all.
    EXPECT_TRUE(order.hidden);
    EXPECT_TRUE(order.paintedFirst) << "the start window went before the game window painted";
    EXPECT_TRUE(isCentred(owner.frmGame()));
    EXPECT_EQ(text(owner.frmGame(), "lblScore"), "1000");
    EXPECT_EQ(text(owner.frmGame(), "lblStavka"), "0");
    EXPECT_EQ(text(owner.frmGame(), "lblZvanie"), "Игрок");
}

INSTANTIATE_TEST_SUITE_P(Run, StartKey,
                         ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space),
                         [](const auto &info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names; the three keys give "Return", "Enter" and "Space".
                             return QKeySequence(info.param).toString().toStdString();
                         });

TEST_F(Run, EscapePressesNothing)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(platform.calls.isEmpty());
    EXPECT_EQ(shownWindows(), QStringList({"FrmMain"}));
}

TEST_F(Run, InformationWindowsOpenedFromTheStartStayOpenWithTheGame)
{
    click(start, "CmdAbout");
    click(start, "CmdAbout");
    click(start, "CmdCombo");
    // A QPointer turns null if its window is destroyed, so the comparison below can't match a
    // dangling address when starting the game replaces the About window.
    QPointer<FrmAbout> about = owner.frmAbout();
    click(start, "CmdPlay");

    EXPECT_EQ(platform.take(), QStringList({"beep", "beep", "beep", "beep"}));
    EXPECT_EQ(owner.frmAbout(), about.data()); // one About window, not two
    // The start window goes only after the game window has painted, so the list is read after this
    // wait.
    EXPECT_TRUE(QTest::qWaitFor([this] { return start->isHidden(); }));
    QStringList shown = shownWindows();
    // The sort is case-sensitive, which puts "frmCombo" after the names with a capital F.
    shown.sort();
    EXPECT_EQ(shown, QStringList({"FrmAbout", "FrmGame", "frmCombo"}));
}

} // namespace
} // namespace zvonkopad::test
