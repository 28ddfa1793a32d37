#pragma once

#include "RecordingPlatform.h"
#include "ReelSource.h"
#include "WindowOwner.h"
#include "WindowRegistry.h"
#include "WindowTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace zvonkopad::test {

// Reels that never pay: the whole bank played once ends the game.
class LosingReels : public ReelSource
{
public:
    ReelSymbols drawSpin() override { return {0, 1, 2}; }
};

// The program's shown top-level window of that name, or null. Menus are
// windows of their own to Qt, not to the player.
inline QWidget *shownWindow(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible() && !qobject_cast<QMenu *>(window)) {
            return window;
        }
    }
    return nullptr;
}

inline QStringList shownWindowNames()
{
    QStringList names;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !qobject_cast<const QMenu *>(window)) {
            names << window->objectName();
        }
    }
    return names;
}

// A click on a button or a menu item, by objectName.
inline void press(QWidget *window, const QString &control)
{
    if (auto *button = window->findChild<QAbstractButton *>(control)) {
        button->click();
    } else if (auto *item = window->findChild<QAction *>(control)) {
        item->trigger();
    } else {
        throw std::runtime_error("no button or menu item " + control.toStdString() + " in " +
                                 window->objectName().toStdString());
    }
    QCoreApplication::processEvents();
}

// Opens the window as the player does, the registry's way number `way`: the
// window it opens from first (from the start of the run), then its presses.
// The owner's reels must not pay (LosingReels).
inline QWidget *openRegistered(WindowOwner &owner, const RegisteredWindow &window,
                               std::size_t way = 0)
{
    if (window.opens.empty()) {
        owner.showStart();
    } else {
        const RegisteredOpening &opening = window.opens.at(way);
        QWidget *from = shownWindow(opening.from);
        if (!from) {
            from = openRegistered(owner, registeredWindow(opening.from));
        }
        for (const RegisteredPress &step : opening.presses) {
            press(from, step.control);
        }
    }
    QCoreApplication::processEvents();
    if (QWidget *shown = shownWindow(window.name)) {
        return shown;
    }
    throw std::runtime_error(
        window.name.toStdString() + " did not open by " +
        (window.opens.empty() ? std::string("the start of the program")
                              : window.opens.at(way).describe()) +
        "; shown: " + shownWindowNames().join(QStringLiteral(", ")).toStdString());
}

// A window the program opens, and the press that opened it first
// ("FrmGame.mnuAbout"; "start" for the start window).
struct OpenedWindow
{
    QString name;
    std::string openedBy;
};

// Every window the player can open: the start window, then, from every
// window found so far, what each of its buttons and menu items opens when
// pressed alone in a fresh run, and what the registry's ways from it open
// (the game-over window takes two presses and a losing spin). Found from the
// program, so a window that the registry does not describe is found too;
// the search goes on only from windows it describes, as it needs their way in.
inline const std::vector<OpenedWindow> &programWindows()
{
    static const std::vector<OpenedWindow> found = [] {
        std::vector<OpenedWindow> windows{{QStringLiteral("FrmMain"), "start"}};
        // Each try in a run of its own, from the start.
        const auto tryPresses = [&windows](const RegisteredWindow &from,
                                           const std::vector<QString> &presses) {
            RecordingPlatform platform;
            LosingReels reels;
            WindowOwner owner{platform, reels};
            QWidget *window = openRegistered(owner, from);
            const QStringList before = shownWindowNames();
            QStringList pressed;
            for (const QString &control : presses) {
                press(window, control);
                pressed << control;
            }
            const std::string by =
                (from.name + QLatin1Char('.') + pressed.join(QLatin1Char('+'))).toStdString();
            for (const QString &name : shownWindowNames()) {
                const bool known =
                    std::any_of(windows.begin(), windows.end(),
                                [&name](const OpenedWindow &w) { return w.name == name; });
                if (!before.contains(name) && !known) {
                    windows.push_back({name, by});
                }
            }
        };
        for (std::size_t next = 0; next < windows.size(); ++next) {
            const RegisteredWindow *from = findRegistered(windows[next].name);
            if (!from) {
                continue;
            }
            std::vector<QString> controls;
            {
                RecordingPlatform platform;
                LosingReels reels;
                WindowOwner owner{platform, reels};
                const QWidget *window = openRegistered(owner, *from);
                // Not Qt's own (a submenu's item has no name, the menu bar's
                // overflow button is qt_…).
                const auto ours = [](const QObject *control) {
                    return !control->objectName().isEmpty() &&
                           !control->objectName().startsWith(QLatin1String("qt_"));
                };
                for (const auto *button : window->findChildren<QAbstractButton *>()) {
                    if (ours(button)) {
                        controls.push_back(button->objectName());
                    }
                }
                for (const auto *item : window->findChildren<QAction *>()) {
                    if (ours(item)) {
                        controls.push_back(item->objectName());
                    }
                }
            }
            for (const QString &control : controls) {
                tryPresses(*from, {control});
            }
            for (const RegisteredWindow &to : registeredWindows()) {
                for (const RegisteredOpening &way : to.opens) {
                    if (way.from == from->name && way.presses.size() > 1) {
                        std::vector<QString> presses;
                        for (const RegisteredPress &step : way.presses) {
                            presses.push_back(step.control);
                        }
                        tryPresses(*from, presses);
                    }
                }
            }
        }
        return windows;
    }();
    return found;
}

// The registry's entry for a window the program opens; a window it does not
// describe stops the case with its name and the press that opened it.
inline const RegisteredWindow &registeredWindow(const OpenedWindow &window)
{
    if (const RegisteredWindow *entry = findRegistered(window.name)) {
        return *entry;
    }
    throw std::runtime_error("the window " + window.name.toStdString() + ", which " +
                             window.openedBy +
                             " opens, is not in the window registry, "
                             "tests/windows/support/windows.json");
}

} // namespace zvonkopad::test
