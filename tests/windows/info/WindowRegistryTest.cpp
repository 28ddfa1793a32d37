// The window registry against the program: every window the player can open
// is described there, and every way it gives opens its window, of its size
// and title, through controls that read as it says.
#include "RegisteredWindows.h"

#include <QMainWindow>
#include <QMenu>

#include <gtest/gtest.h>

namespace zvonkopad::test {
namespace {

TEST(WindowRegistry, everyWindowThePlayerCanOpenIsDescribed)
{
    QStringList found;
    for (const OpenedWindow &window : programWindows()) {
        SCOPED_TRACE(window.name.toStdString() + ", opened by " + window.openedBy);
        EXPECT_NO_THROW(registeredWindow(window));
        found << window.name;
    }
    for (const RegisteredWindow &window : registeredWindows()) {
        EXPECT_TRUE(found.contains(window.name))
            << window.name.toStdString() << " is in the registry, but nothing opens it";
    }
}

// What the player reads on a control: a button's text, a menu item's.
QString caption(const QWidget *window, const QString &control)
{
    if (const auto *button = window->findChild<QAbstractButton *>(control)) {
        return button->text();
    }
    return child<QAction>(window, control)->text();
}

QString menuOf(const QWidget *window, const QString &control)
{
    const auto *item = child<QAction>(window, control);
    for (const auto *menu : window->findChildren<QMenu *>()) {
        if (menu->actions().contains(item)) {
            return menu->title();
        }
    }
    return {};
}

TEST(WindowRegistry, everyWayOpensItsWindowOfItsClassSizeAndTitle)
{
    for (const RegisteredWindow &window : registeredWindows()) {
        for (std::size_t way = 0; way < std::max<std::size_t>(window.opens.size(), 1); ++way) {
            SCOPED_TRACE(window.name.toStdString() + ", way " + std::to_string(way + 1));
            RecordingPlatform platform;
            LosingReels reels;
            WindowOwner owner{platform, reels};
            if (!window.opens.empty()) {
                // The controls read as the driver of the real program looks for them.
                QWidget *from = openRegistered(owner, registeredWindow(window.opens[way].from));
                for (const RegisteredPress &step : window.opens[way].presses) {
                    EXPECT_EQ(caption(from, step.control), step.caption)
                        << step.control.toStdString();
                    if (!step.menu.isEmpty()) {
                        EXPECT_EQ(menuOf(from, step.control), step.menu)
                            << step.control.toStdString();
                    }
                }
            }
            const QWidget *shown = openRegistered(owner, window, way);
            EXPECT_EQ(QString::fromLatin1(shown->metaObject()->className()),
                      QStringLiteral("zvonkopad::") + window.name);
            EXPECT_EQ(shown->windowTitle(), window.title);
            const auto *main = qobject_cast<const QMainWindow *>(shown);
            EXPECT_EQ(main && main->menuWidget(), window.menuBar);
            const int bar = main && main->menuWidget() ? main->menuWidget()->height() : 0;
            EXPECT_EQ(shown->size(), window.size + QSize(0, bar));
        }
    }
}

} // namespace
} // namespace zvonkopad::test
