// What a player must be able to read, measured from the drawn pixels at the
// screen's scale: the focus frame of every control that takes the focus
// stands out by 3:1 from the control's face and from what lies around it, in
// every background colour of the game window, and a confirmed name in the
// records window stays readable by 4.5:1 against its greyed box.
#include "GameTestSupport.h"

#include "FrmGameOver.h"
#include "FrmMain.h"
#include "FrmRec.h"
#include "RecordTable.h"
#include "ScriptedReels.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace zvonkopad::test {
namespace {

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double luminance(QRgb rgb)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The window as drawn, one image pixel per device pixel.
QImage drawn(QWidget *window)
{
    QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    return image;
}

// The worst contrast of a control's focus frame along its four sides, away
// from the corners: at each point across the frame band (the outer 2 logical
// pixels), the best-contrasting frame pixel against the face beside it and
// against the pixel just outside the control.
struct FrameContrast
{
    double withFace = 1e9;
    double withSurroundings = 1e9;
    QRgb face = 0;
    std::vector<QRgb> frame; // across the band at the middle of the left side, outside in
};

FrameContrast measureFrame(QWidget *window, QWidget *control, int ratio)
{
    const QImage image = drawn(window);
    const QRect r(control->mapTo(window, QPoint(0, 0)) * ratio, control->size() * ratio);
    // Where a neighbour stacked in front covers the control's edge (the start
    // window's buttons overlap by a pixel), the frame there is the
    // neighbour's to draw.
    const auto ownPixel = [&](QPoint device) { return window->childAt(device / ratio) == control; };
    const int band = 2 * ratio;
    const int corner = 4 * ratio;
    FrameContrast result;

    struct Side
    {
        QPoint start; // the outermost band pixel at the side's first point
        QPoint along;
        QPoint inward;
        int length;
    };
    const Side sides[] = {
        {r.topLeft(), {1, 0}, {0, 1}, r.width()},
        {r.bottomLeft(), {1, 0}, {0, -1}, r.width()},
        {r.topLeft(), {0, 1}, {1, 0}, r.height()},
        {r.topRight(), {0, 1}, {-1, 0}, r.height()},
    };
    for (const Side &side : sides) {
        // The face beside this side: the colour that most of the line just
        // inside the band has, whatever caption pixels reach it.
        const QRect insideLine =
            QRect(side.start + side.along * corner + side.inward * band,
                  side.start + side.along * (side.length - corner - 1) + side.inward * band)
                .normalized()
                .intersected(image.rect());
        const QRgb face = dominantColour(image, insideLine);
        if (side.inward == QPoint(1, 0)) {
            result.face = face;
        }

        for (int t = corner; t < side.length - corner; ++t) {
            const QPoint at = side.start + side.along * t;
            // Where the control reaches the window's edge, or past it, there
            // is nothing of the window around it to stand out from.
            if (!image.rect().contains(at - side.inward) || !image.rect().contains(at) ||
                !ownPixel(at)) {
                continue;
            }
            const QRgb outside = image.pixel(at - side.inward);
            double withFace = 1;
            double withOutside = 1;
            for (int k = 0; k < band; ++k) {
                const QRgb p = image.pixel(at + side.inward * k);
                withFace = std::max(withFace, contrast(p, face));
                withOutside = std::max(withOutside, contrast(p, outside));
            }
            result.withFace = std::min(result.withFace, withFace);
            result.withSurroundings = std::min(result.withSurroundings, withOutside);
        }
    }
    const QPoint middleLeft = r.topLeft() + QPoint(0, r.height() / 2);
    for (int k = middleLeft.x() > 0 ? -1 : 0; k <= band; ++k) {
        result.frame.push_back(image.pixel(middleLeft + QPoint(k, 0)) & 0xFFFFFF);
    }
    return result;
}

std::string colours(const std::vector<QRgb> &pixels)
{
    std::ostringstream out;
    for (const QRgb p : pixels) {
        out << hex(p) << ' ';
    }
    return out.str();
}

int screenRatio()
{
    const qreal ratio = qApp->devicePixelRatio();
    EXPECT_EQ(ratio, std::floor(ratio)) << "the band is measured in whole device pixels";
    return static_cast<int>(ratio);
}

// Every control of the window that Tab can reach, focused in turn.
void expectVisibleFocusFrames(QWidget *window, const std::string &setting)
{
    const int ratio = screenRatio();
    int measured = 0;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisible() ||
            !control->isEnabled()) {
            continue;
        }
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasFocus()) << control->objectName().toStdString();
        const FrameContrast c = measureFrame(window, control, ratio);
        const std::string what = window->objectName().toStdString() + "." +
                                 control->objectName().toStdString() + " " + setting + ", face " +
                                 hex(c.face) + ", across the left side " + colours(c.frame);
        EXPECT_GE(c.withFace, 3.0) << what;
        EXPECT_GE(c.withSurroundings, 3.0) << what;
        ++measured;
    }
    EXPECT_GT(measured, 0) << window->objectName().toStdString() << " has nothing to focus";
}

struct Background
{
    const char *item;
    QRgb colour;
};

const Background Backgrounds[] = {
    {"mnuBlack", 0x000000},  {"mnuSBlue", 0x0000FF},  {"mnuBlue", 0x000080},
    {"mnuTBlue", 0x000040},  {"mnuSGreen", 0x00C000}, {"mnuGreen", 0x008000},
    {"mnuTGreen", 0x004000}, {"mnuSalat", 0x80FF80},  {"mnuGrey", 0x808080},
};

TEST(Readability, GameWindowFocusFramesShowOnEveryFaceInEveryBackground)
{
    RecordingPlatform platform;
    ScriptedReels reels;
    RecordTable table;
    LoggingFlow flow{platform};
    FrmGame game{platform, flow, table, reels};
    showActive(&game);
    for (const Background &background : Backgrounds) {
        trigger(&game, background.item);
        const QImage client = grabClient(game);
        ASSERT_EQ(hex(client.pixel(2, 2)), hex(background.colour)) << background.item;
        expectVisibleFocusFrames(&game, std::string("on ") + hex(background.colour));
    }
}

TEST(Readability, OtherWindowsFocusFramesShow)
{
    RecordingPlatform platform;
    LoggingFlow flow{platform};
    FrmMain start{platform, flow};
    showActive(&start);
    expectVisibleFocusFrames(&start, "over the start picture");
    start.hide();

    RecordTable table;
    // Scores that each take the row they equal, low to high: all five rows open.
    for (const int score : {10, 30, 50, 70, 100}) {
        table.addRecord(score);
    }
    FrmRec records{platform, table};
    records.showRecords();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&records));
    expectVisibleFocusFrames(&records, "with every row open");
    records.hide();

    FrmGameOver gameOver{platform};
    showActive(&gameOver);
    expectVisibleFocusFrames(&gameOver, "");
}

TEST(Readability, ConfirmedNameIsGreyedButReadable)
{
    RecordingPlatform platform;
    RecordTable table;
    ASSERT_EQ(table.addRecord(1000), 1);
    FrmRec records{platform, table};
    records.showRecords();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&records));
    auto *name = child<QLineEdit>(&records, "Text1");
    auto *open = child<QLineEdit>(&records, "Text2");
    typeText(name, QStringLiteral("Вася Ш"));
    click(&records, "CmdOK1");
    ASSERT_FALSE(name->isEnabled());
    table.addRecord(500);
    records.showRecords();
    ASSERT_TRUE(open->isEnabled());

    const int ratio = screenRatio();
    const QImage image = drawn(&records);
    const auto innerArea = [&](QWidget *box) {
        const QRect r(box->mapTo(&records, QPoint(0, 0)) * ratio, box->size() * ratio);
        return r.adjusted(3 * ratio, 3 * ratio, -3 * ratio, -3 * ratio);
    };
    const QRgb box = dominantColour(image, innerArea(name));
    double best = 1;
    QRgb ink = box;
    const QRect area = innerArea(name);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const double c = contrast(image.pixel(x, y), box);
            if (c > best) {
                best = c;
                ink = image.pixel(x, y);
            }
        }
    }
    EXPECT_GE(best, 4.5) << "name " << hex(ink) << " on " << hex(box);
    // Greyed: its box is not the white of a box that can be typed into.
    EXPECT_NE(hex(box), hex(dominantColour(image, innerArea(open))));

    typeText(name, QStringLiteral("х"));
    EXPECT_EQ(name->text(), QStringLiteral("Вася Ш"));
}

} // namespace
} // namespace zvonkopad::test
