#pragma once

namespace zvonkopad {

// The desktop's sound theme: plays a named freedesktop event sound, such as
// "bell-window-system", with the volume and mute settings of the desktop.
class SoundTheme
{
public:
    virtual ~SoundTheme() = default;

    // Starts the sound and returns at once; false when it cannot be played
    // (no sound server, no theme, no such event). Never throws.
    [[nodiscard]] virtual bool play(const char *eventId) = 0;
};

} // namespace zvonkopad
