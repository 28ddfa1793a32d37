#pragma once

#include <QString>

namespace zvonkopad {

// The game's name: the caption of the start and game windows and of a message
// box with no caption of its own, and the name the sound server shows.
inline constexpr const char *ApplicationTitleUtf8 = "Звонкопад";

[[nodiscard]] inline QString applicationTitle()
{
    return QString::fromUtf8(ApplicationTitleUtf8);
}

} // namespace zvonkopad
