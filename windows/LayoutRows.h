#pragma once

#include "Fonts.h"

#include <QRect>
#include <QRgb>

#include <optional>

namespace zvonkopad {

// One row of a window's layout table. Texts are UTF-8.
struct LabelLayout
{
    const char *name;
    QRect rect;
    const char *text;
    QRgb textColour;
    std::optional<QRgb> background; // nullopt: transparent
    FontStyle font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool border = false;
};

struct ButtonLayout
{
    const char *name;
    QRect rect;
    const char *text;
    std::optional<QRgb> face; // nullopt: the standard button
    FontStyle font;
};

inline constexpr std::optional<QRgb> Transparent = std::nullopt;
inline constexpr std::optional<QRgb> StandardFace = std::nullopt;

} // namespace zvonkopad
