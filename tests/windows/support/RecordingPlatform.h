#pragma once

#include "Platform.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <QWindow>

namespace zvonkopad::test {

// Logs every platform call in order, as "beep", "message <text> | <caption>"
// and "endProgram"; message boxes return at once as if OK had been pressed.
// The task-bar requests go to a log of their own, with whether the window was
// already mapped, so that the sequences of handlers stay as they are.
class RecordingPlatform : public Platform
{
public:
    void beep() override { calls << QStringLiteral("beep"); }
    void showMessage(QWidget *parent, const QString &text, const QString &caption) override
    {
        calls << QStringLiteral("message %1 | %2").arg(text, caption);
        messageParent = parent;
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
    QWidget *messageParent = nullptr;
};

inline QString message(const char *text, const char *caption)
{
    return QStringLiteral("message %1 | %2")
        .arg(QString::fromUtf8(text), QString::fromUtf8(caption));
}

} // namespace zvonkopad::test
