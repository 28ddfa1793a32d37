// The picture set as the windows use it: one shared, decoded picture per
// name, symbols by index, and loud failure on a name or index that is not one.
#include "PictureSet.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QResource>
#include <QSize>
#include <QString>

#include <cmath>

namespace {

// Pixmaps need a GUI application; like the pictures it lives to the end.
void ensureApplication()
{
    if (QGuiApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "pictures_tests";
        static char *argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
}

class PictureSet : public testing::Test
{
protected:
    void SetUp() override { ensureApplication(); }
};

struct PictureCase
{
    const char *file;
    QSize size;
};

TEST_F(PictureSet, EveryNameGivesOneSharedPictureOfItsSize)
{
    const PictureCase cases[] = {
        {"symbol0.jpg", {137, 68}}, {"symbol1.jpg", {137, 68}}, {"symbol2.jpg", {137, 68}},
        {"symbol3.jpg", {137, 68}}, {"symbol4.jpg", {137, 68}}, {"symbol5.jpg", {137, 68}},
        {"start.jpg", {210, 182}},  {"game.jpg", {800, 400}},   {"gameover.jpg", {800, 400}},
        {"program.ico", {32, 32}},
    };
    for (const PictureCase &c : cases) {
        SCOPED_TRACE(c.file);
        const QString name = QString::fromLatin1(c.file);
        const QPixmap &first = zvonkopad::loadPicture(name);
        EXPECT_FALSE(first.isNull());
        EXPECT_EQ(first.size(), c.size);
        EXPECT_EQ(&zvonkopad::loadPicture(name), &first);
    }
}

TEST_F(PictureSet, SymbolIndexPicksTheSymbolFile)
{
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const QString file = QStringLiteral("symbol%1.jpg").arg(i);
        EXPECT_EQ(&zvonkopad::symbolPicture(i), &zvonkopad::loadPicture(file));
        // Six different pictures, not one served six times.
        if (i > 0) {
            EXPECT_NE(zvonkopad::symbolPicture(i).toImage(),
                      zvonkopad::symbolPicture(i - 1).toImage());
        }
    }
}

// The icon keeps its mask through Qt's decoder: the surround is transparent.
TEST_F(PictureSet, IconIsTransparentAroundTheBox)
{
    const QImage icon = zvonkopad::loadPicture(QStringLiteral("program.ico")).toImage();
    ASSERT_TRUE(icon.hasAlphaChannel());
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(31, 31)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(16, 20)), 255);
}

// Mean difference per colour channel, 0 to 255.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

// Symbol 0 is the game-over photograph reduced; another symbol is not. The
// same holds for the @2x pair, at twice the size.
TEST_F(PictureSet, SymbolZeroIsTheGameOverPictureReduced)
{
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const auto version = [ratio](const QPixmap &picture) {
            return zvonkopad::pictureFor(picture, ratio).toImage();
        };
        const QSize size = QSize(137, 68) * ratio;
        const QImage reduced = version(zvonkopad::loadPicture(QStringLiteral("gameover.jpg")))
                                   .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage symbol0 = version(zvonkopad::symbolPicture(0));
        ASSERT_EQ(symbol0.size(), size);
        EXPECT_LT(meanDifference(reduced, symbol0), 4.0);
        for (int other = 1; other < 6; ++other) {
            EXPECT_GT(meanDifference(reduced, version(zvonkopad::symbolPicture(other))), 12.0)
                << "symbol " << other;
        }
    }
}

// Above 1x each JPEG comes as its @2x file: twice the size, drawn at a device
// pixel ratio of 2, the same photograph; the icon has no @2x file.
TEST_F(PictureSet, FinerScreensGetTheAt2xVersionOfTheSamePicture)
{
    const char *jpegs[] = {"symbol0.jpg", "symbol1.jpg", "symbol2.jpg",
                           "symbol3.jpg", "symbol4.jpg", "symbol5.jpg",
                           "start.jpg",   "game.jpg",    "gameover.jpg"};
    for (const char *file : jpegs) {
        SCOPED_TRACE(file);
        const QString name = QString::fromLatin1(file);
        const QPixmap &picture = zvonkopad::loadPicture(name);
        EXPECT_EQ(&zvonkopad::pictureFor(picture, 1.0), &picture);
        for (const qreal ratio : {1.25, 1.5, 2.0, 3.0}) {
            const QPixmap &fine = zvonkopad::pictureFor(picture, ratio);
            EXPECT_EQ(fine.size(), picture.size() * 2) << ratio;
            EXPECT_EQ(fine.devicePixelRatio(), 2.0);
            EXPECT_EQ(&zvonkopad::pictureFor(picture, 2.0), &fine) << "one shared @2x picture";
        }
        const QImage fine =
            zvonkopad::pictureFor(picture, 2.0)
                .toImage()
                .scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(meanDifference(fine, picture.toImage()), 4.0) << "not the same picture";
    }
    const QString iconName = QStringLiteral("program.ico");
    const QPixmap &icon = zvonkopad::loadPicture(iconName);
    EXPECT_EQ(&zvonkopad::pictureFor(icon, 2.0), &icon);
}

// The 1x pictures are the committed files exactly as Qt's own reader decodes
// them, pixel for pixel, and the pixmaps draw from the pixels built into the
// program rather than from a copy of them on the heap.
TEST_F(PictureSet, OneXPicturesAreTheFilesAsQtDecodesThemReadInPlace)
{
    const char *files[] = {"symbol0.jpg",  "symbol1.jpg", "symbol2.jpg", "symbol3.jpg",
                           "symbol4.jpg",  "symbol5.jpg", "start.jpg",   "game.jpg",
                           "gameover.jpg", "program.ico"};
    for (const char *file : files) {
        SCOPED_TRACE(file);
        const QString name = QString::fromLatin1(file);
        const QImage decoded(QStringLiteral(ZVONKOPAD_PICTURES_DIR "/") + name);
        ASSERT_FALSE(decoded.isNull());
        const QImage shown = zvonkopad::loadPicture(name).toImage();
        EXPECT_EQ(shown.convertToFormat(decoded.format()), decoded);

        const QResource builtIn(QStringLiteral(":/pictures/") + name + QStringLiteral(".pixels"));
        ASSERT_TRUE(builtIn.isValid());
        const uchar *bits = shown.constBits();
        // The icon alone is premultiplied for drawing, which takes a copy.
        if (name != QLatin1String("program.ico")) {
            EXPECT_TRUE(bits >= builtIn.data() && bits < builtIn.data() + builtIn.size())
                << "a copy on the heap";
        }
    }
}

using PictureSetDeathTest = PictureSet;

TEST_F(PictureSetDeathTest, UnknownNameOrIndexAbortsNamingIt)
{
    EXPECT_DEATH((void)zvonkopad::loadPicture(QStringLiteral("symbol6.jpg")), "symbol6\\.jpg");
    EXPECT_DEATH((void)zvonkopad::loadPicture(QStringLiteral("Symbol0.jpg")), "Symbol0\\.jpg");
    EXPECT_DEATH((void)zvonkopad::symbolPicture(6), "index 6");
    EXPECT_DEATH((void)zvonkopad::symbolPicture(-1), "index -1");
}

} // namespace
