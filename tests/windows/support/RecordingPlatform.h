#pragma once

#include "Platform.h"

#include <QString>
#include <QStringList>

namespace zvonkopad::test {

// Logs every platform call in order, as "beep", "message <text> | <caption>"
// and "endProgram"; message boxes return at once as if OK had been pressed.
class RecordingPlatform : public Platform
{
public:
    void beep() override { calls << QStringLiteral("beep"); }
    void showMessage(QWidget *parent, const QString &text, const QString &caption) override
    {
        calls << QStringLiteral("message %1 | %2").arg(text, caption);
        messageParent = parent;
    }
    void endProgram() override { calls << QStringLiteral("endProgram"); }
    QMargins frameExtents(QWidget *) override { return frame; }

    QStringList take()
    {
        QStringList taken = calls;
        calls.clear();
        return taken;
    }

    QStringList calls;
    QWidget *messageParent = nullptr;
    QMargins frame; // what a window manager would draw around every window
};

inline QString message(const char *text, const char *caption)
{
    return QStringLiteral("message %1 | %2")
        .arg(QString::fromUtf8(text), QString::fromUtf8(caption));
}

} // namespace zvonkopad::test
