#pragma once

#include <QString>

#include <functional>

namespace zvonkopad {

class SoundTheme;

// The short system beep on every Linux desktop. X11 has a bell that the
// desktop turns into its alert sound; elsewhere (Wayland above all) there is
// no bell, so the beep is the sound theme's bell event. A beep that cannot
// sound stays silent and never holds up the handler.
class SystemBeep
{
public:
    // platformName as QGuiApplication::platformName() gives it; xBell rings
    // the X bell.
    SystemBeep(QString platformName, SoundTheme &theme, std::function<void()> xBell);

    void beep();

private:
    QString platformName_;
    SoundTheme &theme_;
    std::function<void()> xBell_;
};

} // namespace zvonkopad
