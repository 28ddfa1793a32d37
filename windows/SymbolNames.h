#pragma once

#include "ReelSource.h"

#include <array>

namespace zvonkopad {

// What each symbol's picture shows, for screen readers: the pictures carry no text.
inline constexpr std::array<const char *, SymbolCount> SymbolNames{
    "Белый седан",         "Пурпурный внедорожник", "Серо-голубой седан",
    "Серебристый хэтчбек", "Бежевый минивэн",       "Золотой седан",
};

// Three of one symbol, as a win is told.
inline constexpr std::array<const char *, SymbolCount> SymbolTriples{
    "Три белых седана",         "Три пурпурных внедорожника", "Три серо-голубых седана",
    "Три серебристых хэтчбека", "Три бежевых минивэна",       "Три золотых седана",
};

// The large pictures show cars of the reels: the game window the golden
// sedan, the game-over window the white one.
inline constexpr int GamePictureCar = 5;
inline constexpr int GameOverPictureCar = 0;

// The Russian name of symbol index 0 to 5.
[[nodiscard]] inline const char *symbolName(int index)
{
    return SymbolNames.at(static_cast<std::size_t>(index));
}

[[nodiscard]] inline const char *symbolTriple(int index)
{
    return SymbolTriples.at(static_cast<std::size_t>(index));
}

} // namespace zvonkopad
