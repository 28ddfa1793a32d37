#pragma once

#include <array>

namespace zvonkopad {

// Symbol indices 0 to 5 name the six reel symbols.
inline constexpr int SymbolCount = 6;

using ReelSymbols = std::array<int, 3>; // left, middle, right

// Where the reels of one spin come from. The game draws through this, so tests
// can script the reels they need.
class ReelSource
{
public:
    virtual ~ReelSource() = default;
    // The three symbols of one spin, left to right, each 0 to 5.
    [[nodiscard]] virtual ReelSymbols drawSpin() = 0;
};

} // namespace zvonkopad
