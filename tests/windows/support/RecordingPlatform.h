#pragma once

#include "Platform.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace zvonkopad::test {

// Logs every platform call in order, as "beep", "message <text> | <caption>"
// and "endProgram"; message boxes return at once as if OK had been pressed,
// unless driveMessage is set: then a real modal box opens, and driveMessage
// gets it just before its event loop starts, to play it from there.
// The task-bar requests go to a log of their own, with whether the window was
// already mapped, and so do the screen reader's sentences, with the window
// that says them, so that the sequences of handlers stay as they are.
class RecordingPlatform : public Platform
{
public:
    void beep() override { calls << QStringLiteral("beep"); }
    void announce(QWidget *window, const QString &sentence) override
    {
        announced << window->objectName() + QStringLiteral(": ") + sentence;
    }
    void showMessage(QWidget *parent, const QString &text, const QString &caption) override
    {
        calls << QStringLiteral("message %1 | %2").arg(text, caption);
        messageParent = parent;
        if (driveMessage) {
            QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
            box.setWindowModality(Qt::WindowModal);
            driveMessage(box);
            box.exec();
        }
    }
    void keepOutOfTaskBar(QWidget *window) override
    {
        const QWindow *handle = window->windowHandle();
        const bool mapped = handle && handle->isVisible();
        outOfTaskBar << window->objectName() +
                            (mapped ? QStringLiteral(" mapped") : QStringLiteral(" unmapped"));
    }
    void endProgram() override { calls << QStringLiteral("endProgram"); }

    QStringList take()
    {
        QStringList taken = calls;
        calls.clear();
        return taken;
    }

    QStringList calls;
    QStringList outOfTaskBar; // "<objectName> mapped" or "<objectName> unmapped"
    QStringList announced;    // "<objectName>: <sentence>"
    QWidget *messageParent = nullptr;
    std::function<void(QMessageBox &)> driveMessage;
};

inline QString message(const char *text, const char *caption)
{
    return QStringLiteral("message %1 | %2")
        .arg(QString::fromUtf8(text), QString::fromUtf8(caption));
}

} // namespace zvonkopad::test
