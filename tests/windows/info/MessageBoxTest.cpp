// The real program's message box: modal to the window that asks for it,
// with that message's text and caption and one OK button. A window keeps one
// box per caption and shows it again for every message, so a long game does
// not leave the drawn faces of a new OK button in Qt's pixmap cache for
// every message.
#include "QtPlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace zvonkopad::test {
namespace {

struct Shown
{
    QMessageBox *box;
    QAbstractButton *ok;
    QString text;
    QString caption;
    Qt::WindowModality modality;
    QWidget *owner;
    int buttons;
};

class MessageBoxTest : public ::testing::Test
{
protected:
    // Once the next box is open: notes what it shows, runs whileOpen, then
    // presses its OK.
    void answerNextBox(std::function<void()> whileOpen = {})
    {
        QTimer::singleShot(0, [this, whileOpen = std::move(whileOpen)] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << "no box open";
            shown.push_back({box, box->button(QMessageBox::Ok), box->text(), box->windowTitle(),
                             box->windowModality(), box->parentWidget(),
                             static_cast<int>(box->buttons().size())});
            if (whileOpen) {
                whileOpen();
            }
            box->button(QMessageBox::Ok)->click();
        });
    }

    void show(const char *text, const char *caption)
    {
        platform.showMessage(&window, QString::fromUtf8(text), QString::fromUtf8(caption));
    }

    QtPlatform platform;
    QWidget window;
    std::vector<Shown> shown;
};

TEST_F(MessageBoxTest, eachMessageShowsItsOwnTextInTheWindowsBoxForItsCaption)
{
    window.show();
    const std::pair<const char *, const char *> messages[] = {
        {"Не хватает денег", "Звонкопад"},
        {"Сделайте ставку!", "Сделайте ставку!"},
        {"Не хватает денег", "Звонкопад"},
    };
    for (const auto &[text, caption] : messages) {
        answerNextBox();
        show(text, caption);
    }

    ASSERT_EQ(shown.size(), std::size(messages));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].text, QString::fromUtf8(messages[i].first));
        EXPECT_EQ(shown[i].caption, QString::fromUtf8(messages[i].second));
        EXPECT_EQ(shown[i].modality, Qt::WindowModal);
        EXPECT_EQ(shown[i].owner, &window);
        EXPECT_EQ(shown[i].buttons, 1);
    }
    EXPECT_NE(shown[1].box, shown[0].box) << "one box for two captions";
    EXPECT_EQ(shown[2].box, shown[0].box) << "a new box for a caption shown before";
    EXPECT_EQ(shown[2].ok, shown[0].ok) << "a new OK button";
    EXPECT_FALSE(shown[0].box->isVisible());
    EXPECT_EQ(window.findChildren<QMessageBox *>().size(), 2);
}

// A message that comes while the window's box is open (from a handler that
// runs meanwhile) gets a box of its own and leaves the open one as it was.
TEST_F(MessageBoxTest, aMessageWhileTheBoxIsOpenGetsABoxOfItsOwn)
{
    window.show();
    QString outerTextAfter;
    answerNextBox([&] {
        answerNextBox();
        show("Не хватает денег!", "Звонкопад");
        outerTextAfter = shown[0].box->text();
    });
    show("Не хватает денег", "Звонкопад");
    answerNextBox();
    show("Не хватает денег", "Звонкопад");

    ASSERT_EQ(shown.size(), 3U);
    EXPECT_NE(shown[1].box, shown[0].box);
    EXPECT_EQ(shown[1].text, QStringLiteral("Не хватает денег!"));
    EXPECT_EQ(shown[1].owner, &window);
    EXPECT_EQ(outerTextAfter, QStringLiteral("Не хватает денег"));
    EXPECT_EQ(shown[2].box, shown[0].box);
    EXPECT_EQ(window.findChildren<QMessageBox *>().size(), 1) << "the extra box stays";
}

} // namespace
} // namespace zvonkopad::test
