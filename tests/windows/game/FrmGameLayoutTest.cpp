// The game window as it is laid out: every control at its place with its
// text, colours, font and stacking, the reels cutting their pictures, and the
// menu bar with its items.
#include "GameTestSupport.h"
#include "GameWindowTable.h"

#include "Fonts.h"
#include "PictureBox.h"
#include "PictureSet.h"
#include "RecordTable.h"
#include "ScriptedReels.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <optional>

namespace zvonkopad::test {
namespace {

// Builds a new window for each case from scripted reels, a record table, a recording platform and
// a logging flow, and shows it before the case body runs. Cases find controls by object name and
// compare their properties with literal rows here or with the shared tables GameButtons,
// GameColours and GameFocusOrder. The drawing cases grab the window or a single control as an
// image and compare pixels. Places are counted from the top left of the client area, below the
// menu bar.
class GameLayout : public ::testing::Test
{
protected:
    // A main window lays out its menu bar and central widget when shown, so heights and positions
    // read earlier could still be defaults.
    void SetUp() override { window.show(); }

    // Declaration order matters: flow takes platform, and window takes all four, so window must
    // stay last to be built after them and destroyed before them.
    RecordingPlatform platform;
    ScriptedReels reels;
    RecordTable table;
    LoggingFlow flow{platform};
    FrmGame window{platform, flow, table, reels};
};

// The cases that sample drawn pixels at logical places or compare pictures:
// the layout cases also run on a screen of ratio 2, these at 1x alone.
class GameDrawing : public GameLayout
{
};

// The checks do not stop the case, so one run reports each mismatch of a control. family() gives
// the requested name, not the font the system substitutes, so the check does not depend on the
// installed fonts.
void expectFont(const QWidget *control, const char *family, qreal points, bool bold)
{
    const QFont font = control->font();
    EXPECT_EQ(font.family(), QString::fromUtf8(family)) << control->objectName().toStdString();
    EXPECT_DOUBLE_EQ(font.pointSizeF(), points) << control->objectName().toStdString();
    EXPECT_EQ(font.bold(), bold) << control->objectName().toStdString();
    EXPECT_FALSE(font.italic());
    EXPECT_FALSE(font.underline());
}

TEST_F(GameLayout, ClientAreaIsFixedBelowTheMenuBarWithMinimiseAndClose)
{
    // The bar's height depends on style and font, so it is measured and not written as a number.
    const int bar = window.menuBar()->height();
    EXPECT_GT(bar, 0);
    const QSize client = registeredWindow(QStringLiteral("FrmGame")).size;
    EXPECT_EQ(window.centralWidget()->geometry(), QRect(QPoint(0, bar), client));
    // The registered size covers the client area alone; the whole window is taller by exactly the
    // bar.
    EXPECT_EQ(window.size(), client + QSize(0, bar));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

struct LabelRow
{
    const char *name;
    QRect rect;
    const char *text;
    QRgb textColour;
    // Empty means the label does not fill its background, so whatever lies beneath shows through.
    std::optional<QRgb> background;
    const char *family;
    qreal points;
    bool centred;
};

TEST_F(GameLayout, LabelsStandAtTheirPlacesWithTheirLook)
{
    // clang-format off
    const LabelRow rows[] = {
        {"Label1",    {24, 8, 161, 17},   "Ваше звание:", 0xFF0000, std::nullopt, ArialBlack, 11.25, false},
        {"lblZvanie", {176, 0, 105, 25},  "Игрок",        0xFF0000, std::nullopt, ArialBlack, 14.25, false},
        {"lblScore",  {16, 312, 393, 25}, "1000",         0x008000, 0xE9B436,     ArialBlack, 12,    true},
        {"lblStavka", {96, 336, 233, 25}, "0",            0x00C000, 0x800000,     ArialBlack, 12,    true},
    };
    // clang-format on
    for (const LabelRow &row : rows) {
        SCOPED_TRACE(row.name);
        const auto *label = child<QLabel>(&window, row.name);
        EXPECT_EQ(label->geometry(), row.rect);
        EXPECT_EQ(label->text(), QString::fromUtf8(row.text));
        // rgb() returns a value with alpha 0xFF while the rows leave alpha at zero, so both sides
        // go through hex() instead of being compared raw.
        EXPECT_EQ(hex(label->palette().color(QPalette::WindowText).rgb()), hex(row.textColour));
        EXPECT_EQ(label->autoFillBackground(), row.background.has_value());
        if (row.background) {
            EXPECT_EQ(hex(label->palette().color(QPalette::Window).rgb()), hex(*row.background));
        }
        expectFont(label, row.family, row.points, false);
        // The mask drops the vertical flags, so only the horizontal alignment is compared.
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask,
                  row.centred ? Qt::AlignHCenter : Qt::AlignLeft);
        EXPECT_TRUE(label->wordWrap());
    }
}

TEST_F(GameDrawing, ButtonsStandAtTheirPlacesFilledWithTheirFace)
{
    // One grab serves all the rows, since nothing in the loop changes the window.
    const QImage client = grabClient(window);
    for (const GameButton &row : GameButtons) {
        SCOPED_TRACE(row.name);
        const auto *button = child<QPushButton>(&window, row.name);
        EXPECT_EQ(button->geometry(), row.rect);
        EXPECT_EQ(button->text(), QString::fromUtf8(row.text));
        // The rectangle is drawn in by 3 pixels on each side to keep the button's border out of
        // the sample.
        EXPECT_EQ(hex(dominantColour(client, row.rect.adjusted(3, 3, -3, -3))), hex(row.face));
        expectFont(button, row.family, row.points, row.bold);
        EXPECT_EQ(button->palette().color(QPalette::ButtonText),
                  QApplication::palette().color(QPalette::ButtonText));
    }
}

// A button the table does not list would pass every case above unseen.
TEST_F(GameLayout, TheButtonTableListsEveryButtonInCreationOrder)
{
    QStringList shown;
    // findChildren searches nested widgets too and follows the order of the child lists, so a
    // missing, extra or moved button makes the lists differ.
    for (const QPushButton *button : window.findChildren<QPushButton *>()) {
        shown << button->objectName();
    }
    QStringList listed;
    for (const GameButton &row : GameButtons) {
        listed << QString::fromUtf8(row.name);
    }
    EXPECT_EQ(shown, listed);
}

TEST_F(GameDrawing, RecordsButtonBreaksItsCaptionOntoTwoLines)
{
    const QImage face = child(&window, "cmdRec")->grab().toImage();
    // Counts bands of pixel rows that hold dark pixels. With ink in rows 10 to 18 and 24 to 32 and
    // none between, the count goes up at 10 and at 24, giving 2.
    int lines = 0;
    bool inLine = false;
    // The margins of 2 rows and 3 columns keep the button's dark edge from counting as ink.
    for (int y = 2; y < face.height() - 2; ++y) {
        bool ink = false;
        for (int x = 3; x < face.width() - 3; ++x) {
            ink = ink || qGray(face.pixel(x, y)) < 80;
        }
        // Only the step from a blank row to an inked one counts, so a text line's height does not
        // matter as long as each of its rows has ink somewhere.
        lines += ink && !inLine ? 1 : 0;
        inLine = ink;
    }
    EXPECT_EQ(lines, 2);
}

TEST_F(GameDrawing, PictureIsStretchedWithoutAFrame)
{
    const auto *image = child<QLabel>(&window, "Image1");
    EXPECT_EQ(image->geometry(), QRect(16, 64, 392, 168));
    EXPECT_TRUE(image->hasScaledContents());
    EXPECT_EQ(image->frameWidth(), 0);
    // Equal cache keys mean shared pixmap data, so loadPicture must hand out the same pixmap each
    // time; a second decoding of the file would fail. It also shows that the label keeps the
    // original and stretches it only when painting.
    EXPECT_EQ(image->pixmap().cacheKey(), loadPicture(QStringLiteral("game.jpg")).cacheKey());
    EXPECT_FALSE(image->accessibleName().isEmpty());
}

TEST_F(GameLayout, EachReelIsAStackOfSixFramedBoxesOneVisible)
{
    const char *accessibleNames[] = {"Левый барабан", "Средний барабан", "Правый барабан"};
    for (int r = 0; r < FrmGame::ReelCount; ++r) {
        SCOPED_TRACE(r);
        const QWidget *reel = child(&window, QStringLiteral("Picture%1").arg(r + 1));
        // The step of 136 is one less than the width of 137, so the reels start at 8, 144 and 280
        // and neighbours share one pixel column.
        EXPECT_EQ(reel->geometry(), QRect(8 + 136 * r, 240, 137, 65));
        // Then the car it shows, which the accessibility cases pin.
        EXPECT_TRUE(reel->accessibleName().startsWith(QString::fromUtf8(accessibleNames[r])))
            << reel->accessibleName().toStdString();
        for (int k = 0; k < FrmGame::BoxesPerReel; ++k) {
            const auto *box =
                child<PictureBox>(reel, QStringLiteral("Picture%1_%2").arg(r + 1).arg(k));
            // Each box covers the whole reel, so changing the visible box changes the symbol
            // without moving anything.
            EXPECT_EQ(box->geometry(), QRect(0, 0, 137, 65));
            EXPECT_EQ(box->property("index").toInt(), k);
            EXPECT_EQ(box->frameWidth(), 2);
            EXPECT_EQ(box->frameShadow(), QFrame::Sunken);
            EXPECT_EQ(box->picture().cacheKey(), symbolPicture(k).cacheKey());
        }
    }
}

TEST_F(GameDrawing, ReelsShowTheTopLeftOfTheirSymbolUnscaledInsideTheFrame)
{
    for (int k = 0; k < FrmGame::BoxesPerReel; ++k) {
        SCOPED_TRACE(k);
        for (int r = 0; r < FrmGame::ReelCount; ++r) {
            // Each reel is offset by its own number, so neighbours show different symbols and a
            // mix-up between reels is noticed. At k = 1 they show 1, 2 and 3; the remainder wraps
            // past the last box.
            window.showReel(r, (k + r) % FrmGame::BoxesPerReel);
        }
        const QImage client = grabClient(window);
        for (int r = 0; r < FrmGame::ReelCount; ++r) {
            // Image equality also requires the same format, hence the conversion. The 133 by 61
            // cut is the 137 by 65 box less a 2 pixel frame on each side.
            const QImage expected = symbolPicture((k + r) % FrmGame::BoxesPerReel)
                                        .toImage()
                                        .convertToFormat(QImage::Format_RGB32)
                                        .copy(0, 0, 133, 61);
            const QRect reel = child(&window, QStringLiteral("Picture%1").arg(r + 1))->geometry();
            // The column shared by neighbouring reels lies in their frames, outside the compared
            // area: the left reel's inside ends at x 142 and the middle reel starts at 144.
            EXPECT_EQ(client.copy(reel.adjusted(2, 2, -2, -2)), expected) << "reel " << r;
        }
    }
}

TEST_F(GameLayout, LaterControlsLieOnTopWhereNeighboursOverlap)
{
    struct Overlap
    {
        QPoint point;
        const char *topmost;
    };
    // Each point lies where controls meet. The left reel's last column is 8 + 137 - 1 = 144, where
    // the middle one begins; row 336 is the bank display's last and the stake display's first; 96
    // and 328 are the stake display's outer columns.
    const Overlap overlaps[] = {
        {{144, 270}, "Picture2_5"}, // middle reel over the left one
        {{280, 270}, "Picture3_5"}, // right reel over the middle one
        {{50, 336}, "cmbPlay"},     // buttons over the bank display
        {{350, 336}, "cmdRec"},
        {{200, 336}, "lblStavka"}, // stake display over the bank display
        {{96, 345}, "cmbPlay"},    // buttons over the stake display
        {{328, 345}, "cmdRec"},
    };
    for (const Overlap &overlap : overlaps) {
        // childAt passes over hidden widgets and descends to the deepest child, so over a reel it
        // names the visible box and not the reel itself.
        const QWidget *found = window.centralWidget()->childAt(overlap.point);
        // Stops the case here, because the next check dereferences the pointer.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->objectName(), QString::fromUtf8(overlap.topmost))
            << overlap.point.x() << "," << overlap.point.y();
    }
}

TEST_F(GameLayout, OnlyTheButtonsTakeTheFocusInTheirOrderStartingAtOneDollar)
{
    QWidget *first = child(&window, GameFocusOrder[0]);
    // focusWidget() tells which child holds the window's focus even while the window is not the
    // active one.
    EXPECT_EQ(window.focusWidget(), first);
    QStringList order;
    for (const char *name : GameFocusOrder) {
        order << QString::fromUtf8(name);
    }
    EXPECT_EQ(tabOrder(first), order);
}

QStringList itemsOf(const QWidget *menu)
{
    QStringList items;
    for (const QAction *action : menu->actions()) {
        // A submenu's entry is an action made by its QMenu, and the object name sits on the menu,
        // so the name comes from there and the caption from the action. The cast gives both
        // branches a common pointer type.
        const QObject *named = action->menu() ? static_cast<QObject *>(action->menu()) : action;
        items << named->objectName() + " " + action->text();
    }
    return items;
}

TEST_F(GameLayout, MenuBarHoldsTheGameMenuAndTheAboutItem)
{
    EXPECT_EQ(itemsOf(window.menuBar()), QStringList({"mnuGame Игра", "mnuAbout О программе"}));
    const auto *game = child<QMenu>(&window, "mnuGame");
    EXPECT_EQ(itemsOf(game), QStringList({"mnuColor Цвет", "mnuRec Рекорды",
                                          "mnuAddInRec Добавить в рекорды", "mnuExit Выход"}));
    // The expected entries come from the shared colour table, so a colour added there must also
    // appear in the menu, at the same position.
    QStringList colours;
    for (const GameColour &row : GameColours) {
        colours << QString::fromUtf8(row.item) + " " + QString::fromUtf8(row.caption);
    }
    EXPECT_EQ(itemsOf(child<QMenu>(&window, "mnuColor")), colours);
    // With no submenu, the item acts directly when chosen from the bar.
    EXPECT_EQ(child<QAction>(&window, "mnuAbout")->menu(), nullptr);

    // The search is recursive, so these rules also hold for entries inside the submenus and for
    // the actions that open them.
    for (const QAction *item : window.findChildren<QAction *>()) {
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_TRUE(item->shortcut().isEmpty());
        EXPECT_FALSE(item->isCheckable());
        EXPECT_FALSE(item->isSeparator());
        // Qt keeps the ampersand of a keyboard mnemonic in text(), so its absence shows that the
        // captions define none.
        EXPECT_FALSE(item->text().contains('&'));
        EXPECT_TRUE(item->isEnabled());
        EXPECT_TRUE(item->isVisible());
    }
}

} // namespace
} // namespace zvonkopad::test
