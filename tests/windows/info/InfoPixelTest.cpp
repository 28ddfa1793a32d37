// What the information and records windows put on screen, pixel by pixel:
// pictures unscaled or stretched as designed, and the window's own colour
// behind every transparent label.
#include "FrmAbout.h"
#include "FrmGameOver.h"
#include "FrmRec.h"
#include "PictureBox.h"
#include "PictureSet.h"
#include "RecordTable.h"
#include "RecordingPlatform.h"
#include "RegisteredWindows.h"
#include "SymbolNames.h"
#include "WindowTestSupport.h"
#include "frmCombo.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <array>

namespace zvonkopad::test {
namespace {

QRgb standardFace()
{
    return QApplication::palette().color(QPalette::Window).rgb();
}

struct ComboRow
{
    int symbol;
    int top;
    std::array<const char *, 3> boxes; // at x = 8, 152, 296
};

const ComboRow ComboRows[] = {
    {0, 8, {"Picture1", "Picture2", "Picture3"}},
    {1, 88, {"Picture4", "Picture5", "Picture6"}},
    {2, 168, {"Picture7", "Picture8", "Picture9"}},
    {3, 248, {"Picture10", "Picture11", "Picture12"}},
    {4, 328, {"Picture13", "Picture14", "Picture15"}},
    {5, 408, {"Picture16", "Picture17", "Picture18"}},
};

// The 137 × 68 picture in a 137 × 73 box with a 2 px frame: its top-left
// 133 × 68 px show unscaled, and one row of the box's own colour below them.
TEST(InfoPixels, combinationBoxesShowTheirSymbolUnscaledAboveAOnePixelStrip)
{
    frmCombo combo;
    combo.show();
    const QImage screen = grabbed(&combo);
    constexpr std::array<int, 3> Left{8, 152, 296};
    for (const ComboRow &row : ComboRows) {
        const QImage picture = symbolPicture(row.symbol).toImage();
        ASSERT_EQ(picture.size(), QSize(137, 68));
        for (std::size_t column = 0; column < Left.size(); ++column) {
            SCOPED_TRACE(row.boxes[column]);
            auto *box = child<PictureBox>(&combo, row.boxes[column]);
            EXPECT_EQ(box->geometry(), QRect(Left[column], row.top, 137, 73));
            EXPECT_EQ(box->accessibleName(), QString::fromUtf8(symbolName(row.symbol)));
            const QPoint inner = box->pos() + QPoint(2, 2);
            for (const QPoint at : {QPoint(0, 0), QPoint(132, 0), QPoint(0, 67), QPoint(132, 67),
                                    QPoint(66, 33), QPoint(100, 50)}) {
                EXPECT_EQ(hex(screen.pixel(inner + at)), hex(picture.pixel(at)))
                    << "picture pixel " << at.x() << "," << at.y();
            }
            for (int x = 0; x < 133; ++x) {
                EXPECT_EQ(hex(screen.pixel(inner + QPoint(x, 68))), hex(standardFace()))
                    << "strip at " << x;
            }
        }
    }
}

TEST(InfoPixels, transparentLabelsShowTheWindowColour)
{
    RecordingPlatform platform;
    RecordTable table;
    frmCombo combo;
    FrmAbout about;
    FrmRec rec(platform, table);
    // A spot inside a control is given from its top-left corner, read from
    // the control, whose place the layout table pins.
    struct Spot
    {
        QWidget *window;
        const char *control; // null: the spot is in the window's own area
        QPoint at;
        QRgb colour;
    };
    const Spot spots[] = {
        {&combo, nullptr, {535, 490}, 0x911EC1}, // no control here
        {&combo, "Label1", {0, 0}, 0x911EC1},
        {&combo, "Label4", {0, 0}, 0x911EC1},
        {&combo, "Label6", {0, 0}, 0x911EC1},
        {&about, nullptr, {305, 200}, 0x000000},
        {&about, "Label1", {192, 1}, 0x000000},
        {&about, "Label4", {0, 0}, 0x000000},
        {&rec, nullptr, {310, 148}, 0x000000},
        {&rec, "Label1", {0, 0}, 0x000000},
        // inside lblRez1's border, below its text
        {&rec, "lblRez1", {2, 15}, 0x000000},
    };
    for (const Spot &spot : spots) {
        spot.window->show();
        const QImage screen = grabbed(spot.window);
        const QPoint at = spot.control
                              ? child(spot.window, spot.control)->geometry().topLeft() + spot.at
                              : spot.at;
        EXPECT_EQ(hex(screen.pixel(at)), hex(spot.colour))
            << spot.window->objectName().toStdString() << " " << (spot.control ? spot.control : "")
            << " at " << at.x() << "," << at.y();
    }
}

// Every window the player can open shows its own colour where no control
// lies: the bottom-right corner, or the nearest point up the right edge that
// no control covers (a main window's client area counts as its own). A
// window its controls cover whole has nothing to show there.
TEST(InfoPixels, everyWindowShowsItsColourWhereNoControlLies)
{
    for (const OpenedWindow &opened : programWindows()) {
        SCOPED_TRACE(opened.name.toStdString());
        RecordingPlatform platform;
        LosingReels reels;
        WindowOwner owner{platform, reels};
        QWidget *window = openRegistered(owner, registeredWindow(opened));
        const auto *main = qobject_cast<const QMainWindow *>(window);
        const QImage screen = grabbed(window);
        const int x = window->width() - 1;
        for (int y = window->height() - 1; y >= 0; --y) {
            const QWidget *under = window->childAt(x, y);
            if (under && !(main && under == main->centralWidget())) {
                continue;
            }
            EXPECT_EQ(hex(screen.pixel(x, y)), hex(window->palette().color(QPalette::Window).rgb()))
                << "at " << x << "," << y;
            break;
        }
    }
}

// The yellow caption fills all but the window's rightmost column; the
// picture is the whole game-over photograph squeezed into 312 × 152.
TEST(InfoPixels, gameOverShowsTheStretchedPictureOnYellow)
{
    RecordingPlatform platform;
    FrmGameOver gameOver(platform);
    gameOver.show();
    const QImage screen = grabbed(&gameOver);
    ASSERT_EQ(screen.size(), QSize(346, 225));
    for (int y = 0; y < 225; ++y) {
        ASSERT_EQ(hex(screen.pixel(345, y)), hex(standardFace())) << "right column at " << y;
    }
    for (const QPoint at : {QPoint(0, 0), QPoint(344, 0), QPoint(2, 220), QPoint(340, 220),
                            QPoint(8, 100), QPoint(336, 100)}) {
        EXPECT_EQ(hex(screen.pixel(at)), hex(0xFFFFC0)) << "at " << at.x() << "," << at.y();
    }

    auto *view = child<QLabel>(&gameOver, "Image1");
    EXPECT_EQ(view->geometry(), QRect(16, 40, 312, 152));
    EXPECT_EQ(view->frameWidth(), 0);
    EXPECT_EQ(view->accessibleName(), QString::fromUtf8(symbolName(0)));
    const QImage picture = loadPicture(QStringLiteral("gameover.jpg")).toImage();
    ASSERT_EQ(picture.size(), QSize(800, 400));
    const QImage expected =
        picture.scaled(312, 152, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int gy = 0; gy <= 4; ++gy) {
        for (int gx = 0; gx <= 4; ++gx) {
            const QPoint at(gx * 311 / 4, gy * 151 / 4);
            EXPECT_TRUE(near(screen.pixel(view->pos() + at), expected.pixel(at), 12))
                << "view pixel " << at.x() << "," << at.y() << ": "
                << hex(screen.pixel(view->pos() + at)) << " against " << hex(expected.pixel(at));
        }
    }
}

} // namespace
} // namespace zvonkopad::test
