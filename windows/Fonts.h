#pragma once

#include <QFont>

namespace zvonkopad {

// The game was drawn for these faces; Linux lacks them, so
// installFaceStandIns() maps each one to an installed face with Cyrillic glyphs.
inline constexpr const char *ArialBlack = "Arial Black";
inline constexpr const char *Tahoma = "Tahoma";
inline constexpr const char *Arial = "Arial";
inline constexpr const char *MsSansSerif = "MS Sans Serif";

struct FontStyle
{
    const char *family = MsSansSerif;
    qreal points = 8.25;
    bool bold = false;
    bool italic = false;
};

[[nodiscard]] QFont makeFont(const FontStyle &style);

// Heavy, narrow and plain sans-serif faces that carry Cyrillic, in place of
// the four faces above.
void installFaceStandIns();

} // namespace zvonkopad
