// The windows on finer screens. At a device pixel ratio of 2 the reels and
// the combinations boxes show their @2x pictures pixel for pixel, the
// stretched views and the frame icon use their larger drawings; at
// fractional ratios no picture pixel reaches beyond a box's inner area.
#include "GameTestSupport.h"

#include "FrmMain.h"
#include "PictureBox.h"
#include "PictureSet.h"
#include "RecordTable.h"
#include "ScriptedReels.h"
#include "frmCombo.h"

#include <QApplication>
#include <QIcon>
#include <QtMath>

#include <gtest/gtest.h>

#include <cmath>

namespace zvonkopad::test {
namespace {

QImage rgb32(const QImage &image)
{
    QImage plain = image.convertToFormat(QImage::Format_RGB32);
    plain.setDevicePixelRatio(1.0);
    return plain;
}

// The @2x file itself, decoded on its own, not through the picture set.
QImage file2x(int symbol)
{
    return rgb32(QImage(QStringLiteral(":/pictures/symbol%1@2x.jpg").arg(symbol)));
}

// How many pixels of two equally sized images differ, with the first one.
struct Difference
{
    int count = 0;
    QPoint first;
};
Difference compare(const QImage &a, const QImage &b)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (d.count++ == 0) {
                    d.first = {x, y};
                }
            }
        }
    }
    return d;
}

void expectSame(const QImage &shown, const QImage &expected, const std::string &what)
{
    ASSERT_EQ(shown.size(), expected.size()) << what;
    const Difference d = compare(shown, expected);
    EXPECT_EQ(d.count, 0) << what << ": first at " << d.first.x() << "," << d.first.y() << ", "
                          << hex(shown.pixel(d.first)) << " against "
                          << hex(expected.pixel(d.first));
}

// Mean difference per colour channel, 0 to 255.
double meanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

QRgb standardFace()
{
    return QApplication::palette().color(QPalette::Window).rgb();
}

struct GameWindow
{
    GameWindow() { window.show(); }

    RecordingPlatform platform;
    ScriptedReels reels;
    RecordTable table;
    LoggingFlow flow{platform};
    FrmGame window{platform, flow, table, reels};
};

TEST(AtTwice, ReelsShowTheTopLeftOfTheirAt2xPicturePixelForPixel)
{
    GameWindow game;
    ASSERT_EQ(game.window.devicePixelRatioF(), 2.0);
    for (int k = 0; k < FrmGame::BoxesPerReel; ++k) {
        for (int r = 0; r < FrmGame::ReelCount; ++r) {
            game.window.showReel(r, (k + r) % FrmGame::BoxesPerReel);
        }
        const QImage client = grabClient(game.window);
        ASSERT_EQ(client.size(), QSize(852, 912));
        for (int r = 0; r < FrmGame::ReelCount; ++r) {
            const int symbol = (k + r) % FrmGame::BoxesPerReel;
            // The inner area inside the 2 px frame, in device pixels.
            const QRect reel =
                child(&game.window, QStringLiteral("Picture%1").arg(r + 1))->geometry();
            const QRect inner = reel.adjusted(2, 2, -2, -2);
            expectSame(rgb32(client.copy(2 * inner.x(), 2 * inner.y(), 266, 122)),
                       file2x(symbol).copy(0, 0, 266, 122),
                       "reel " + std::to_string(r) + " symbol " + std::to_string(symbol));
        }
    }
}

TEST(AtTwice, CombinationsBoxShowsItsAt2xPictureAboveATwoPixelStrip)
{
    frmCombo combo;
    combo.show();
    const QImage shown = rgb32(combo.grab().toImage());
    ASSERT_EQ(shown.size(), QSize(1076, 994));
    for (const auto &[name, symbol, at] :
         {std::tuple{"Picture1", 0, QPoint(8, 8)}, std::tuple{"Picture18", 5, QPoint(296, 408)}}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(child(&combo, name)->pos(), at);
        const QImage inner = shown.copy(2 * (at.x() + 2), 2 * (at.y() + 2), 266, 138);
        expectSame(inner.copy(0, 0, 266, 136), file2x(symbol).copy(0, 0, 266, 136), name);
        QImage strip(266, 2, QImage::Format_RGB32);
        strip.fill(standardFace());
        expectSame(inner.copy(0, 136, 266, 2), strip, "the strip beneath");
    }
}

// The stretched pictures come from their @2x files; at 1x the views keep the
// 1x pictures, which the 1x layout tests check.
TEST(AtTwice, StretchedViewsUseTheAt2xPictures)
{
    GameWindow game;
    RecordingPlatform platform;
    LoggingFlow flow{platform};
    FrmMain start{platform, flow};
    start.show();
    for (const auto &[window, size] :
         {std::pair<QWidget *, QSize>{&start, {420, 364}}, {&game.window, {1600, 800}}}) {
        const auto *view = child<QLabel>(window, "Image1");
        EXPECT_TRUE(view->hasScaledContents());
        EXPECT_EQ(view->pixmap().size(), size) << window->objectName().toStdString();
        EXPECT_EQ(view->pixmap().devicePixelRatio(), 2.0);
    }
}

TEST(AtTwice, FrameIconIsTheDesktopDrawingNotTheSmallIconBlownUp)
{
    GameWindow game;
    const QImage icon = game.window.windowIcon().pixmap(QSize(32, 32), 2.0).toImage();
    const QImage desktop(QStringLiteral(ZVONKOPAD_ICONS_DIR "/zvonkopad-64.png"));
    ASSERT_EQ(desktop.size(), QSize(64, 64));
    ASSERT_EQ(icon.size(), QSize(64, 64));
    const QImage expected = desktop.convertToFormat(QImage::Format_ARGB32);
    QImage shown = icon.convertToFormat(QImage::Format_ARGB32);
    shown.setDevicePixelRatio(1.0);
    expectSame(shown, expected, "64 x 64 frame icon");
}

// The device pixels that lie wholly inside a logical rectangle of a window
// drawn at `ratio`.
QRect wholePixels(const QRectF &logical, qreal ratio)
{
    const int left = qCeil(logical.left() * ratio - 1e-6);
    const int top = qCeil(logical.top() * ratio - 1e-6);
    const int right = qFloor(logical.right() * ratio + 1e-6);
    const int bottom = qFloor(logical.bottom() * ratio + 1e-6);
    return {left, top, right - left, bottom - top};
}

// At 1.25, 1.5 or 1.75 the whole game window is drawn twice: with the reels'
// boxes and with empty boxes in their place. The two drawings differ only
// inside the reels' inner areas, so no picture pixel smears onto a frame or
// beyond; inside, the picture fills the inner area up to its frame. Below the
// menu bar the reels may start in the middle of a device pixel.
TEST(AtFraction, NoPicturePixelLiesOutsideABoxsInnerArea)
{
    GameWindow game;
    const qreal ratio = game.window.devicePixelRatioF();
    ASSERT_NE(ratio, std::floor(ratio)) << "run at a fractional QT_SCALE_FACTOR";
    for (int r = 0; r < FrmGame::ReelCount; ++r) {
        game.window.showReel(r, (r * 2) % FrmGame::BoxesPerReel);
    }
    const QImage withPictures = rgb32(game.window.grab().toImage());

    std::vector<PictureBox *> empties;
    for (int r = 0; r < FrmGame::ReelCount; ++r) {
        QWidget *reel = child(&game.window, QStringLiteral("Picture%1").arg(r + 1));
        for (QWidget *box : reel->findChildren<PictureBox *>()) {
            box->hide();
        }
        auto *empty = new PictureBox(QPixmap(), reel);
        empty->setGeometry(0, 0, 137, 65);
        empty->show();
        empties.push_back(empty);
    }
    const QImage empty = rgb32(game.window.grab().toImage());
    ASSERT_EQ(withPictures.size(), empty.size());

    const int bar = game.window.centralWidget()->y();
    QImage outside = withPictures;
    QImage outsideEmpty = empty;
    for (int r = 0; r < FrmGame::ReelCount; ++r) {
        SCOPED_TRACE(r);
        const QRect reel = child(&game.window, QStringLiteral("Picture%1").arg(r + 1))->geometry();
        const QRect inner =
            wholePixels(QRectF(reel.adjusted(2, 2, -2, -2)).translated(0, bar), ratio);
        // The inner area is all picture: the empty box shows its plain face there.
        const Difference inside = compare(withPictures.copy(inner), empty.copy(inner));
        EXPECT_GT(inside.count, inner.width() * inner.height() * 9 / 10);
        // And it is the @2x picture reduced, far closer to it than to the 1x
        // picture enlarged. (Compared a pixel in from the frame, whose
        // rounded lines may take the edge rows at these ratios.)
        const int symbol = (r * 2) % FrmGame::BoxesPerReel;
        const QSize drawn(qRound(137 * ratio), qRound(68 * ratio));
        const QRect core(1, 1, inner.width() - 2, inner.height() - 2);
        const auto resized = [&](const QImage &picture) {
            return rgb32(
                picture.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).copy(core));
        };
        const QImage shown = withPictures.copy(inner).copy(core);
        const double fromFine = meanDifference(shown, resized(file2x(symbol)));
        const double fromCoarse = meanDifference(shown, resized(symbolPicture(symbol).toImage()));
        EXPECT_LT(fromFine, 1.0);
        EXPECT_GT(fromCoarse, 2 * fromFine + 1.0);
        for (QImage *image : {&outside, &outsideEmpty}) {
            QImage blanked = image->copy();
            for (int y = inner.top(); y <= inner.bottom(); ++y) {
                for (int x = inner.left(); x <= inner.right(); ++x) {
                    blanked.setPixel(x, y, 0);
                }
            }
            *image = blanked;
        }
    }
    const Difference smear = compare(outside, outsideEmpty);
    EXPECT_EQ(smear.count, 0) << "picture pixels outside the inner areas, first at device pixel "
                              << smear.first.x() << "," << smear.first.y();
}

} // namespace
} // namespace zvonkopad::test
