#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef ZVONKOPAD_WINDOW_REGISTRY
#error "ZVONKOPAD_WINDOW_REGISTRY names tests/windows/support/windows.json"
#endif

namespace zvonkopad::test {

// The windows of the program as the tests know them: windows.json, beside
// this file, which the driver of the real program reads too. What each field
// means is written at the top of that file.
struct RegisteredPress
{
    QString control; // objectName of a button or a menu item
    QString menu;    // the menu a menu item is in, as the player reads it; empty for a button
    QString caption; // what the player reads on the control
};

struct RegisteredOpening
{
    QString from; // the window the presses are made in
    std::vector<RegisteredPress> presses;
    bool repeat = false; // the reels decide: the presses open it once a spin loses the bank

    // "FrmGame.CmdAll+cmbPlay", as failures name it.
    [[nodiscard]] std::string describe() const
    {
        QStringList controls;
        for (const RegisteredPress &press : presses) {
            controls << press.control;
        }
        return (from + QLatin1Char('.') + controls.join(QLatin1Char('+'))).toStdString();
    }
};

struct RegisteredWindow
{
    enum class Closed
    {
        Hidden,    // closing through the frame only hides it
        Destroyed, // the next opening creates it anew
        Ends       // closing it ends the program
    };

    QString name;
    QString title;
    QSize size;           // the client area; below the menu bar where it has one
    bool menuBar = false; // size is the area below the bar
    Closed closed = Closed::Hidden;
    std::vector<RegisteredOpening> opens; // empty: the program opens it at its start
};

// A failing case over the windows names its window.
inline void PrintTo(const RegisteredWindow &window, std::ostream *out)
{
    *out << window.name.toStdString();
}

namespace registry_detail {

inline std::runtime_error unreadable(const std::string &what)
{
    return std::runtime_error(std::string("the window registry " ZVONKOPAD_WINDOW_REGISTRY ": ") +
                              what);
}

inline RegisteredWindow::Closed closedFrom(const QString &text, const QString &window)
{
    if (text == QLatin1String("hidden")) {
        return RegisteredWindow::Closed::Hidden;
    }
    if (text == QLatin1String("destroyed")) {
        return RegisteredWindow::Closed::Destroyed;
    }
    if (text == QLatin1String("ends")) {
        return RegisteredWindow::Closed::Ends;
    }
    throw unreadable(window.toStdString() + " is closed \"" + text.toStdString() +
                     "\", not hidden, destroyed or ends");
}

inline std::vector<RegisteredWindow> load()
{
    QFile file(QStringLiteral(ZVONKOPAD_WINDOW_REGISTRY));
    if (!file.open(QIODevice::ReadOnly)) {
        throw unreadable("cannot be read");
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (document.isNull()) {
        throw unreadable(error.errorString().toStdString());
    }
    std::vector<RegisteredWindow> windows;
    for (const QJsonValue &value : document.object().value(QLatin1String("windows")).toArray()) {
        const QJsonObject entry = value.toObject();
        RegisteredWindow window;
        window.name = entry.value(QLatin1String("name")).toString();
        window.title = entry.value(QLatin1String("title")).toString();
        const QJsonArray size = entry.value(QLatin1String("size")).toArray();
        window.size = QSize(size.at(0).toInt(), size.at(1).toInt());
        window.menuBar = entry.value(QLatin1String("menuBar")).toBool();
        window.closed = closedFrom(entry.value(QLatin1String("closed")).toString(), window.name);
        for (const QJsonValue &way : entry.value(QLatin1String("opens")).toArray()) {
            const QJsonObject o = way.toObject();
            RegisteredOpening opening;
            opening.from = o.value(QLatin1String("from")).toString();
            opening.repeat = o.value(QLatin1String("repeat")).toBool();
            for (const QJsonValue &p : o.value(QLatin1String("press")).toArray()) {
                const QJsonObject press = p.toObject();
                opening.presses.push_back({press.value(QLatin1String("control")).toString(),
                                           press.value(QLatin1String("menu")).toString(),
                                           press.value(QLatin1String("caption")).toString()});
            }
            window.opens.push_back(opening);
        }
        if (window.name.isEmpty() || window.size.isEmpty()) {
            throw unreadable("a window without a name or a size");
        }
        windows.push_back(window);
    }
    return windows;
}

} // namespace registry_detail

inline const std::vector<RegisteredWindow> &registeredWindows()
{
    static const std::vector<RegisteredWindow> windows = registry_detail::load();
    return windows;
}

inline const RegisteredWindow *findRegistered(const QString &name)
{
    for (const RegisteredWindow &window : registeredWindows()) {
        if (window.name == name) {
            return &window;
        }
    }
    return nullptr;
}

// The registry's entry, or a failure that names the window and the file to
// describe it in.
inline const RegisteredWindow &registeredWindow(const QString &name)
{
    if (const RegisteredWindow *window = findRegistered(name)) {
        return *window;
    }
    throw std::runtime_error("the window " + name.toStdString() +
                             " is not in the window registry, tests/windows/support/windows.json");
}

} // namespace zvonkopad::test
