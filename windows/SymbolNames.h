#pragma once

#include "ReelSource.h"

#include <array>

namespace zvonkopad {

// What each symbol's picture shows, for screen readers: the pictures carry no text.
inline constexpr std::array<const char *, SymbolCount> SymbolNames{
    "Белый седан",         "Пурпурный внедорожник", "Серо-голубой седан",
    "Серебристый хэтчбек", "Бежевый минивэн",       "Золотой седан",
};

// The Russian name of symbol index 0 to 5.
[[nodiscard]] inline const char *symbolName(int index)
{
    return SymbolNames.at(static_cast<std::size_t>(index));
}

} // namespace zvonkopad
