// The information and records windows lay out every control where, and as,
// the game was designed: one table row per control, held against the widgets.
#include "Fonts.h"
#include "FrmAbout.h"
#include "FrmGameOver.h"
#include "FrmRec.h"
#include "GameState.h"
#include "PictureSet.h"
#include "RecordTable.h"
#include "RecordingPlatform.h"
#include "RegisteredWindows.h"
#include "WindowTestSupport.h"
#include "frmCombo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace zvonkopad::test {
namespace {

struct InfoWindows
{
    RecordingPlatform platform;
    RecordTable table;
    frmCombo combo;
    FrmAbout about;
    FrmGameOver gameOver{platform};
    FrmRec rec{platform, table};

    QWidget *byName(const char *name)
    {
        for (QWidget *window : {static_cast<QWidget *>(&combo), static_cast<QWidget *>(&about),
                                static_cast<QWidget *>(&gameOver), static_cast<QWidget *>(&rec)}) {
            if (window->objectName() == QLatin1String(name)) {
                return window;
            }
        }
        throw std::runtime_error(std::string("no window ") + name);
    }
};

constexpr QRgb StandardLabelText = 0x000000; // Fusion's window text
constexpr QRgb White = 0xFFFFFF;

struct ControlRow
{
    const char *window;
    const char *name;
    QRect rect;
    const char *text;               // nullptr: the wording is the window's own, checked elsewhere
    std::optional<QRgb> textColour; // labels; buttons use the standard button text
    std::optional<QRgb> fill;       // opaque label background or button face
    FontStyle font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop; // labels
};

// The combinations labels write the rules' payouts, checked by
// combinationLabelsShowThePayoutOfTheirSymbol.
// clang-format off
const ControlRow Controls[] = {
    {"frmCombo", "Label1", {440, 24, 57, 41}, nullptr, StandardLabelText, {}, {ArialBlack, 20.25}},
    {"frmCombo", "Label2", {440, 104, 57, 41}, nullptr, StandardLabelText, {}, {ArialBlack, 20.25}},
    {"frmCombo", "Label3", {440, 184, 73, 41}, nullptr, StandardLabelText, {}, {ArialBlack, 20.25}},
    {"frmCombo", "Label4", {440, 264, 73, 41}, nullptr, StandardLabelText, {}, {ArialBlack, 20.25}},
    {"frmCombo", "Label5", {440, 344, 73, 41}, nullptr, StandardLabelText, {}, {ArialBlack, 20.25}},
    {"frmCombo", "Label6", {440, 424, 89, 41}, nullptr, StandardLabelText, {}, {ArialBlack, 20.25}},

    {"FrmAbout", "Label1", {8, 8, 193, 17}, nullptr, White, {}, {Arial, 8.25}},
    {"FrmAbout", "Label2", {8, 24, 297, 17}, nullptr, White, {}, {Arial, 8.25}},
    {"FrmAbout", "Label3", {8, 40, 297, 25}, nullptr, White, {}, {Arial, 8.25}},
    {"FrmAbout", "Label4", {8, 64, 289, 81}, nullptr, White, {}, {Arial, 8.25}},

    {"FrmGameOver", "CmdExit", {88, 192, 169, 33}, "OK", {}, 0x8080FF, {ArialBlack, 12, true, true}},
    {"FrmGameOver", "LblGameOver", {0, 0, 345, 225}, "Игра окончена!!!", 0xC00000, 0xFFFFC0, {ArialBlack, 24}, Qt::AlignHCenter | Qt::AlignTop},

    {"FrmRec", "Label1", {8, 8, 17, 17}, "1.", 0x008000, {}, {ArialBlack, 8.25}},
    {"FrmRec", "Label2", {8, 32, 17, 17}, "2.", 0x008000, {}, {ArialBlack, 8.25}},
    {"FrmRec", "Label3", {8, 56, 17, 17}, "3.", 0x008000, {}, {ArialBlack, 8.25}},
    {"FrmRec", "Label4", {8, 80, 17, 17}, "4.", 0x008000, {}, {ArialBlack, 8.25}},
    {"FrmRec", "Label5", {8, 104, 17, 17}, "5.", 0x008000, {}, {ArialBlack, 8.25}},
    {"FrmRec", "Text1", {24, 8, 137, 19}, "", {}, {}, {}},
    {"FrmRec", "Text2", {24, 32, 137, 19}, "", {}, {}, {}},
    {"FrmRec", "Text3", {24, 56, 137, 19}, "", {}, {}, {}},
    {"FrmRec", "Text4", {24, 80, 137, 19}, "", {}, {}, {}},
    {"FrmRec", "Text5", {24, 104, 137, 19}, "", {}, {}, {}},
    {"FrmRec", "CmdOK1", {160, 8, 25, 17}, "OK", {}, {}, {}},
    {"FrmRec", "CmdOK2", {160, 32, 25, 17}, "OK", {}, {}, {}},
    {"FrmRec", "CmdOK3", {160, 56, 25, 17}, "OK", {}, {}, {}},
    {"FrmRec", "CmdOK4", {160, 80, 25, 17}, "OK", {}, {}, {}},
    {"FrmRec", "CmdOK5", {160, 104, 25, 17}, "OK", {}, {}, {}},
    {"FrmRec", "lblRez1", {192, 8, 113, 17}, "100", 0xC00000, {}, {}, Qt::AlignHCenter | Qt::AlignTop},
    {"FrmRec", "lblRez2", {192, 32, 113, 17}, "70", 0xC00000, {}, {}, Qt::AlignHCenter | Qt::AlignTop},
    {"FrmRec", "lblRez3", {192, 56, 113, 17}, "50", 0xC00000, {}, {}, Qt::AlignHCenter | Qt::AlignTop},
    {"FrmRec", "lblRez4", {192, 80, 113, 17}, "30", 0xC00000, {}, {}, Qt::AlignHCenter | Qt::AlignTop},
    {"FrmRec", "lblRez5", {192, 104, 113, 17}, "10", 0xC00000, {}, {}, Qt::AlignHCenter | Qt::AlignTop},
    {"FrmRec", "Command1", {8, 128, 297, 17}, "Назад в игру", {}, 0x008000, {}},
};
// clang-format on

QString shownText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        return label->text();
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        return button->text();
    }
    if (const auto *box = qobject_cast<const QLineEdit *>(widget)) {
        return box->text();
    }
    return {};
}

// The windows whose layout is held by a test of their own: FrmMainTest.cpp
// and FrmGameLayoutTest.cpp.
const char *const LaidOutElsewhere[] = {"FrmMain", "FrmGame"};

// A window the player can open is laid out by a table, here or in its own test.
TEST(InfoLayout, everyWindowHasItsLayoutRows)
{
    for (const OpenedWindow &opened : programWindows()) {
        const RegisteredWindow &registered = registeredWindow(opened);
        const auto named = [&](const char *name) { return registered.name == QLatin1String(name); };
        const bool rows = std::any_of(std::begin(Controls), std::end(Controls),
                                      [&](const ControlRow &row) { return named(row.window); });
        EXPECT_TRUE(rows ||
                    std::any_of(std::begin(LaidOutElsewhere), std::end(LaidOutElsewhere), named))
            << registered.name.toStdString()
            << " has no rows in the Controls table of InfoLayoutTest.cpp";
    }
}

TEST(InfoLayout, everyControlHasItsPlaceTextColoursAndFont)
{
    InfoWindows windows;
    for (const ControlRow &row : Controls) {
        SCOPED_TRACE(std::string(row.window) + "." + row.name);
        QWidget *widget = child(windows.byName(row.window), row.name);
        EXPECT_EQ(widget->geometry(), row.rect);
        if (row.text) {
            EXPECT_EQ(shownText(widget), QString::fromUtf8(row.text));
        }
        const QFont font = widget->font();
        EXPECT_EQ(font.family(), QString::fromUtf8(row.font.family));
        EXPECT_NEAR(font.pointSizeF(), row.font.points, 0.01);
        EXPECT_EQ(font.bold(), row.font.bold);
        EXPECT_EQ(font.italic(), row.font.italic);
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            EXPECT_EQ(hex(label->palette().color(QPalette::WindowText).rgb()),
                      hex(*row.textColour));
            EXPECT_EQ(label->autoFillBackground(), row.fill.has_value());
            if (row.fill) {
                EXPECT_EQ(hex(label->palette().color(QPalette::Window).rgb()), hex(*row.fill));
            }
            EXPECT_EQ(label->alignment(), row.alignment);
            EXPECT_TRUE(label->wordWrap());
        }
    }
}

// A background-color alone gets Fusion's gradient; the faces must be flat,
// and an opaque label must paint its own colour over the window's. (Cases
// that sample pixels at logical places or compare pictures are Drawing
// cases, run at 1x alone; the Layout cases run at 2x too.)
TEST(InfoDrawing, filledControlsPaintTheirColourFlat)
{
    InfoWindows windows;
    for (const ControlRow &row : Controls) {
        if (!row.fill) {
            continue;
        }
        SCOPED_TRACE(std::string(row.window) + "." + row.name);
        QWidget *widget = child(windows.byName(row.window), row.name);
        const QImage image = grabbed(widget);
        const int w = image.width();
        const int h = image.height();
        // Just inside a 2 px border, away from the centred caption.
        for (const QPoint at : {QPoint(3, h / 2), QPoint(w - 4, h / 2), QPoint(4, 3),
                                QPoint(4, h - 4), QPoint(w - 5, 3), QPoint(w - 5, h - 4)}) {
            EXPECT_EQ(hex(image.pixel(at)), hex(*row.fill)) << "at " << at.x() << "," << at.y();
        }
    }
}

// Each window's frame, icon and first background; its size and title are the
// window registry's (WindowRegistryTest.cpp).
struct WindowRow
{
    const char *name;
    std::optional<QRgb> background; // nullopt: the standard face colour
    bool resizable;
    enum Frame
    {
        Ordinary, // the window system's own, with every button
        Buttons,  // only the title-bar buttons given
        None
    } frame;
    Qt::WindowFlags buttons; // of minimise, maximise and close, for Buttons
    bool programIcon;        // otherwise a blank one, or none without a frame
};

// clang-format off
const WindowRow Windows[] = {
    // name          background  resizable frame               buttons                                                      program icon
    {"FrmMain",     0x000000,    true,     WindowRow::Ordinary, {},                                                          true},
    {"FrmGame",     0x000000,    false,    WindowRow::Buttons,  Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint,    true},
    {"frmCombo",    0x911EC1,    false,    WindowRow::Buttons,  Qt::WindowCloseButtonHint,                                   true},
    {"FrmAbout",    0x000000,    true,     WindowRow::Buttons,  Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint,     true},
    {"FrmRec",      0x000000,    true,     WindowRow::Buttons,  Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint,     false},
    {"FrmGameOver", std::nullopt, false,   WindowRow::None,     {},                                                          false},
};
// clang-format on

QImage argb(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Every window the player can open, as the owner opens it; a window without
// its row here or in the registry fails by its name.
TEST(InfoDrawing, windowsHaveTheirFrameIconAndBackground)
{
    constexpr Qt::WindowFlags AllButtons =
        Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    for (const OpenedWindow &opened : programWindows()) {
        SCOPED_TRACE(opened.name.toStdString());
        const RegisteredWindow &registered = registeredWindow(opened);
        const auto row =
            std::find_if(std::begin(Windows), std::end(Windows), [&](const WindowRow &r) {
                return registered.name == QLatin1String(r.name);
            });
        ASSERT_NE(row, std::end(Windows)) << "no row for " << opened.name.toStdString()
                                          << " in the Windows table of InfoLayoutTest.cpp";
        RecordingPlatform platform;
        LosingReels reels;
        WindowOwner owner{platform, reels};
        QWidget *window = openRegistered(owner, registered);
        const QRgb background =
            row->background.value_or(QApplication::palette().color(QPalette::Window).rgb());
        EXPECT_EQ(hex(window->palette().color(QPalette::Window).rgb()), hex(background));
        EXPECT_EQ(window->minimumSize() != window->maximumSize(), row->resizable);
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_TRUE(window->isWindow());
        EXPECT_EQ(flags.testFlag(Qt::FramelessWindowHint), row->frame == WindowRow::None);
        // The hints count only with CustomizeWindowHint; without it Qt shows all buttons.
        EXPECT_EQ(flags.testFlag(Qt::CustomizeWindowHint), row->frame == WindowRow::Buttons);
        if (row->frame == WindowRow::Buttons) {
            EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
            EXPECT_EQ(flags & AllButtons, row->buttons);
        }
        if (row->programIcon) {
            EXPECT_EQ(argb(window->windowIcon().pixmap(32, 32)),
                      argb(loadPicture(QStringLiteral("program.ico"))));
        } else if (row->frame != WindowRow::None) {
            ASSERT_FALSE(window->windowIcon().isNull());
            const QImage icon = argb(window->windowIcon().pixmap(32, 32));
            for (int y = 0; y < icon.height(); ++y) {
                for (int x = 0; x < icon.width(); ++x) {
                    ASSERT_EQ(qAlpha(icon.pixel(x, y)), 0) << "at " << x << "," << y;
                }
            }
        }
    }
}

TEST(InfoLayout, resizingLeavesEveryControlInPlace)
{
    InfoWindows windows;
    for (const char *name : {"FrmAbout", "FrmRec"}) {
        SCOPED_TRACE(name);
        QWidget *window = windows.byName(name);
        window->show();
        window->resize(700, 500);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->size(), QSize(700, 500));
        for (const ControlRow &row : Controls) {
            if (QLatin1String(row.window) == QLatin1String(name)) {
                EXPECT_EQ(child(window, row.name)->geometry(), row.rect) << row.name;
            }
        }
    }
}

// Each combinations label tells what three of its symbols pay.
TEST(InfoLayout, combinationLabelsShowThePayoutOfTheirSymbol)
{
    frmCombo combo;
    for (int symbol = 0; symbol < SymbolCount; ++symbol) {
        const QString text =
            child<QLabel>(&combo, QStringLiteral("Label%1").arg(symbol + 1).toUtf8().constData())
                ->text();
        ASSERT_TRUE(text.startsWith(QStringLiteral("=x"))) << text.toStdString();
        EXPECT_EQ(text.mid(2).toInt(), PayoutTable[static_cast<std::size_t>(symbol)])
            << "symbol " << symbol;
    }
}

} // namespace
} // namespace zvonkopad::test
