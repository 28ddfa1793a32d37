#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>

// A failing comparison shows texts and lists of names as text, not as the
// bytes of their characters. (Beside QString, where lookup finds it.)
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zvonkopad::test {

// A lookup by type matches by the class's own meta-object, which only
// Q_OBJECT gives it: without one, a lookup for a FaceButton finds any
// QPushButton of that name (and Qt 6.8 refuses to compile it).
template <typename Control>
concept OwnMetaObject =
    std::is_same_v<decltype(&Control::metaObject), const QMetaObject *(Control::*)() const>;

// A control of the window by its objectName. A missing one stops the case
// with both names, where a null pointer would crash the whole executable.
template <typename Control = QWidget> Control *child(const QObject *window, const QString &name)
{
    static_assert(OwnMetaObject<Control>, "a control looked up by type needs Q_OBJECT");
    auto *found = window->findChild<Control *>(name);
    if (!found) {
        throw std::runtime_error("no control " + name.toStdString() + " in " +
                                 window->objectName().toStdString());
    }
    return found;
}

template <typename Control = QWidget> Control *child(const QObject *window, const char *name)
{
    return child<Control>(window, QString::fromUtf8(name));
}

inline void click(const QWidget *window, const char *name)
{
    child<QAbstractButton>(window, name)->click();
}

inline void trigger(const QWidget *window, const char *name)
{
    child<QAction>(window, name)->trigger();
}

inline QString text(const QWidget *window, const char *name)
{
    return child<QLabel>(window, name)->text();
}

// The objectNames of the controls that Tab visits from first, once round the
// window's focus chain. A chain that does not come back stops the case.
inline QStringList tabOrder(QWidget *first)
{
    constexpr int MostWidgets = 1000;
    QStringList order;
    QWidget *w = first;
    for (int steps = 0; steps < MostWidgets; ++steps) {
        if (w->focusPolicy() & Qt::TabFocus) {
            order << w->objectName();
        }
        w = w->nextInFocusChain();
        if (w == first) {
            return order;
        }
    }
    throw std::runtime_error("the focus chain from " + first->objectName().toStdString() +
                             " does not come back to it");
}

// Shows the window and waits until the window system has made it active, so
// keys reach its focus widget.
inline void showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << window->objectName().toStdString();
}

inline QImage grabbed(QWidget *widget)
{
    return widget->grab().toImage();
}

// "#RRGGBB", as colours are written in the layout tables.
inline std::string hex(QRgb rgb)
{
    return QColor(rgb).name().toUpper().toStdString();
}

// Colours equal within a tolerance per channel; smooth scaling blends pixels.
inline bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Types text as the keyboard would. QTest::keyClicks only sends Latin-1.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar letter : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
}

} // namespace zvonkopad::test
