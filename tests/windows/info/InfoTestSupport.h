#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace zvonkopad::test {

// A control of the window by its objectName; a missing one fails the test.
template <typename Control = QWidget> Control *control(const QWidget *window, const char *name)
{
    auto *found = window->findChild<Control *>(QString::fromUtf8(name));
    if (!found) {
        throw std::runtime_error(std::string("no control ") + name + " in " +
                                 window->objectName().toStdString());
    }
    return found;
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

inline std::string hex(QRgb rgb)
{
    return QColor(rgb).name().toStdString();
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
