// What a screen reader is told: every control named, the bank and stake
// described, each reel saying which car it shows, and an event for every
// display a spin changes.
#include "GameTestSupport.h"

#include "FrmGame.h"
#include "FrmMain.h"
#include "FrmRec.h"
#include "GameState.h"
#include "RecordTable.h"
#include "RegisteredWindows.h"
#include "ScriptedReels.h"
#include "SymbolNames.h"
#include "WindowOwner.h"
#include "frmCombo.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zvonkopad::test {
namespace {

// The events the windows post, as (control, kind); a plain function is all
// QAccessible takes as its update handler.
std::vector<std::pair<QString, QAccessible::Event>> posted;

void recordEvent(QAccessibleEvent *event)
{
    if (event->object()) {
        posted.emplace_back(event->object()->objectName(), event->type());
    }
}

QAccessibleInterface *accessible(const QObject *window, const char *name)
{
    return QAccessible::queryAccessibleInterface(child(window, name));
}

class Accessibility : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The bridge turns active once it has reached the accessibility bus.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            << "no accessibility bridge became active";
        previousHandler = QAccessible::installUpdateHandler(recordEvent);
        owner.showStart();
        owner.startGame();
        game = owner.frmGame();
        posted.clear();
    }

    void TearDown() override { QAccessible::installUpdateHandler(previousHandler); }

    bool postedFor(const char *name, QAccessible::Event kind) const
    {
        return std::find(posted.begin(), posted.end(), std::pair{QString::fromUtf8(name), kind}) !=
               posted.end();
    }

    QAccessible::UpdateHandler previousHandler = nullptr;
    RecordingPlatform platform;
    ScriptedReels reels;
    WindowOwner owner{platform, reels};
    FrmGame *game = nullptr;
};

TEST_F(Accessibility, GameWindowControlsHaveRussianNamesRolesAndDescriptions)
{
    struct Case
    {
        const char *control;
        QAccessible::Role role;
        const char *name;
        const char *description; // nullptr: not checked
    };
    const Case cases[] = {
        {"lblScore", QAccessible::StaticText, "Банк: 1000", "Банк"},
        {"lblStavka", QAccessible::StaticText, "Ставка: 0", "Ставка"},
        {"lblZvanie", QAccessible::StaticText, "Игрок", "Звание"},
        {"Label1", QAccessible::StaticText, "Ваше звание:", nullptr},
        {"Image1", QAccessible::Graphic, "Золотой седан", nullptr},
        {"Picture1", QAccessible::Client, "Левый барабан: золотой седан", "Золотой седан"},
        {"Picture2", QAccessible::Client, "Средний барабан: золотой седан", "Золотой седан"},
        {"Picture3", QAccessible::Client, "Правый барабан: золотой седан", "Золотой седан"},
        {"cmbPlay", QAccessible::Button, "Играть", nullptr},
        {"cmdRec", QAccessible::Button, "Добавить в рекорды", nullptr},
        {"Cmd10", QAccessible::Button, "$10", nullptr},
        {"CmdAll", QAccessible::Button, "Ва Банк", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        QAccessibleInterface *control = accessible(game, c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->role(), c.role);
        EXPECT_EQ(control->text(QAccessible::Name), QString::fromUtf8(c.name));
        if (c.description) {
            EXPECT_EQ(control->text(QAccessible::Description), QString::fromUtf8(c.description));
        }
    }
    // The title's caption labels it, for a reader that visits the title alone.
    const auto labels = accessible(game, "lblZvanie")->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->text(QAccessible::Name), "Ваше звание:");
}

// Every window the player can open, from the window registry; a frameless
// one has no title to be named by.
TEST(AccessibleWindows, EveryWindowIsAWindowNamedByItsTitle)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
        << "no accessibility bridge became active";
    for (const OpenedWindow &opened : programWindows()) {
        SCOPED_TRACE(opened.name.toStdString());
        const RegisteredWindow &registered = registeredWindow(opened);
        if (registered.title.isEmpty()) {
            continue;
        }
        RecordingPlatform platform;
        LosingReels reels;
        WindowOwner owner{platform, reels};
        QAccessibleInterface *frame =
            QAccessible::queryAccessibleInterface(openRegistered(owner, registered));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->role(), QAccessible::Window);
        EXPECT_EQ(frame->text(QAccessible::Name), registered.title);
    }
}

TEST_F(Accessibility, RecordNameBoxesAreNamedByTheirRow)
{
    owner.showRecords();
    for (int row = 1; row <= RecordTable::RowCount; ++row) {
        const QByteArray name = QStringLiteral("Text%1").arg(row).toUtf8();
        QAccessibleInterface *box = accessible(owner.frmRec(), name.constData());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->role(), QAccessible::EditableText);
        EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Имя, строка %1").arg(row));
    }
}

TEST_F(Accessibility, ASpinRetellsEachReelAndAnnouncesEveryDisplayItChanged)
{
    click(game, "Cmd10");
    EXPECT_TRUE(postedFor("lblStavka", QAccessible::NameChanged));

    posted.clear();
    reels.push({1, 4, 4});
    click(game, "cmbPlay");

    const char *const reelNames[] = {"Picture1", "Picture2", "Picture3"};
    const int drawn[] = {1, 4, 4};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(reelNames[r]);
        EXPECT_TRUE(postedFor(reelNames[r], QAccessible::DescriptionChanged));
        EXPECT_EQ(accessible(game, reelNames[r])->text(QAccessible::Description),
                  QString::fromUtf8(symbolName(drawn[r])));
    }
    for (const char *display : {"lblScore", "lblStavka"}) {
        EXPECT_TRUE(postedFor(display, QAccessible::NameChanged)) << display;
    }
    EXPECT_EQ(accessible(game, "lblScore")->text(QAccessible::Name), "Банк: 990");
}

TEST_F(Accessibility, ANewRankTitleIsAnnounced)
{
    click(game, "CmdAll");
    reels.push({5, 5, 5}); // the whole bank of 1000 comes back 100 times
    click(game, "cmbPlay");
    ASSERT_EQ(accessible(game, "lblZvanie")->text(QAccessible::Name), "Игрок");
    posted.clear();

    click(game, "cmbPlay"); // refused for want of a stake, but the title follows the bank
    EXPECT_TRUE(postedFor("lblZvanie", QAccessible::NameChanged));
    // Above the highest threshold of the rules' table.
    EXPECT_EQ(accessible(game, "lblZvanie")->text(QAccessible::Name),
              QString::fromUtf8(RankTitles.back().title.data(), RankTitles.back().title.size()));
}

TEST_F(Accessibility, ARefusedSpinChangesNoReel)
{
    click(game, "cmbPlay");
    EXPECT_EQ(platform.calls.last(), message("Сделайте ставку!", "Сделайте ставку!"));
    for (const char *reel : {"Picture1", "Picture2", "Picture3"}) {
        EXPECT_FALSE(postedFor(reel, QAccessible::DescriptionChanged)) << reel;
    }
}

// A screen reader takes the states of a control when it first hears of it;
// heard of while the game window was built ahead, hidden, its labels and
// reels would stay hidden to it, since Qt tells of the window alone when it is
// shown. So the window is built unheard, and heard from once it is shown.
TEST(AccessibilityBuild, GameWindowBuiltAheadIsUnheardUntilShown)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(recordEvent);
    RecordingPlatform platform;
    ScriptedReels reels;
    {
        WindowOwner owner{platform, reels};
        posted.clear();
        owner.showStart();
        // Built once the start window is painted; its constructor's opening
        // sentence tells when.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !platform.announced.isEmpty(); }, 10000));
        for (const auto &[name, kind] : posted) {
            for (const char *gameControl : {"FrmGame", "lblScore", "lblStavka", "lblZvanie",
                                            "Picture1", "Picture1_5", "Cmd10", "cmbPlay"}) {
                EXPECT_NE(name, QString::fromUtf8(gameControl)) << "event " << kind;
            }
        }

        owner.startGame();
        click(owner.frmGame(), "Cmd10");
        EXPECT_NE(std::find(posted.begin(), posted.end(),
                            std::pair{QStringLiteral("lblStavka"), QAccessible::NameChanged}),
                  posted.end());
    }
    QAccessible::installUpdateHandler(previous);
}

} // namespace
} // namespace zvonkopad::test
