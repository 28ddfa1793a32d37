// The faces the game was drawn for are stood in for by installed faces with
// Cyrillic letters, and the longest texts of the information and records
// windows fit where they must.
#include "Fonts.h"
#include "FrmAbout.h"
#include "ReelSource.h"
#include "RegisteredWindows.h"
#include "WindowTestSupport.h"
#include "frmCombo.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

namespace zvonkopad::test {
namespace {

TEST(Fonts, everyFamilyResolvesToAFaceWithCyrillic)
{
    struct Case
    {
        const char *family;
        const char *face;
    };
    for (const Case c : {Case{ArialBlack, "Roboto Black"}, Case{Tahoma, "DejaVu Sans Condensed"},
                         Case{Arial, "Liberation Sans"}, Case{MsSansSerif, "Liberation Sans"}}) {
        SCOPED_TRACE(c.family);
        const QFont font = makeFont({c.family, 10});
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(c.face));
        const QFontMetrics metrics(font);
        for (const char32_t letter : {U'Ж', U'ё', U'Щ', U'ы'}) {
            EXPECT_TRUE(metrics.inFontUcs4(letter)) << static_cast<unsigned>(letter);
        }
    }
}

QRect wrapped(const FontStyle &font, int width, const QString &text)
{
    return QFontMetrics(makeFont(font))
        .boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text);
}

// Texts that must show whole, in their font, in the size of their control.
TEST(Fonts, fixedTextsFitTheirControls)
{
    struct Case
    {
        const char *text;
        FontStyle font;
        QSize room;
    };
    const Case cases[] = {
        {"Игра окончена!!!", {ArialBlack, 24}, {345, 225}},
        {"OK", {ArialBlack, 12, true, true}, {169 - 4, 33 - 4}},
        {"Назад в игру", {}, {297 - 4, 17}},
        {"OK", {}, {25 - 4, 17}},
        {"5.", {ArialBlack, 8.25}, {17, 17}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QRect needed = wrapped(c.font, c.room.width(), QString::fromUtf8(c.text));
        const int lineHeight = QFontMetrics(makeFont(c.font)).lineSpacing();
        EXPECT_LT(needed.height(), 2 * lineHeight) << "breaks into lines";
        EXPECT_LE(needed.width(), c.room.width());
        EXPECT_LE(needed.height(), c.room.height());
    }
}

// The payouts, as the combinations window writes them, each on one line in
// its label.
TEST(Fonts, combinationLabelsFitTheirPayout)
{
    frmCombo combo;
    for (int symbol = 1; symbol <= SymbolCount; ++symbol) {
        const auto *label =
            child<QLabel>(&combo, QStringLiteral("Label%1").arg(symbol).toUtf8().constData());
        SCOPED_TRACE(label->text().toStdString());
        const QFontMetrics metrics(label->font());
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 10000),
                                                  Qt::TextWordWrap, label->text());
        EXPECT_LT(needed.height(), 2 * metrics.lineSpacing()) << "breaks into lines";
        EXPECT_LE(needed.width(), label->width());
        EXPECT_LE(needed.height(), label->height());
    }
}

TEST(Fonts, aboutTextsFitTheirLabels)
{
    FrmAbout about;
    struct Case
    {
        const char *label;
        int lines; // at most
    };
    for (const Case c :
         {Case{"Label1", 1}, Case{"Label2", 1}, Case{"Label3", 2}, Case{"Label4", 6}}) {
        SCOPED_TRACE(c.label);
        const auto *label = child<QLabel>(&about, c.label);
        const QString text = label->text();
        EXPECT_FALSE(text.isEmpty());
        const QFontMetrics metrics(label->font());
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, text);
        EXPECT_LE(needed.width(), label->width()) << "a word is cut at the right edge";
        EXPECT_LT(needed.height(), (c.lines + 1) * metrics.lineSpacing());
        // All lines but the last show whole; two lines in Label3's 25 px lose
        // at most a pixel of the second line's descent.
        EXPECT_LE(needed.height() - metrics.descent(), label->height()) << text.toStdString();
    }
    EXPECT_TRUE(child<QLabel>(&about, "Label3")
                    ->text()
                    .contains(QString::fromUtf8(ZVONKOPAD_REPORT_EMAIL)));
}

// Every text of every window the player can open shows whole in its control
// as the window opens: no word cut at the right edge, no line lost below.
// Buttons keep a 2 px frame on each side.
TEST(Fonts, everyWindowsTextsFitTheirControls)
{
    for (const OpenedWindow &opened : programWindows()) {
        RecordingPlatform platform;
        LosingReels reels;
        WindowOwner owner{platform, reels};
        const QWidget *window = openRegistered(owner, registeredWindow(opened));
        for (const QWidget *control : window->findChildren<QWidget *>()) {
            const auto *label = qobject_cast<const QLabel *>(control);
            const auto *button = qobject_cast<const QAbstractButton *>(control);
            const QString text = label ? label->text() : button ? button->text() : QString();
            if (text.isEmpty() || !control->isVisibleTo(window)) {
                continue;
            }
            SCOPED_TRACE(opened.name.toStdString() + "." + control->objectName().toStdString() +
                         " «" + text.toStdString() + "»");
            const int frame = button ? 2 : 0;
            const QSize room = control->size() - QSize(2 * frame, 2 * frame);
            const QFontMetrics metrics(control->font());
            const QRect needed =
                metrics.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, text);
            EXPECT_LE(needed.width(), room.width()) << "a word is cut at the right edge";
            // The last line may lose its descent (Label3 of the About window does, by a pixel).
            EXPECT_LE(needed.height() - metrics.descent(), room.height()) << "a line is lost";
        }
    }
}

} // namespace
} // namespace zvonkopad::test
