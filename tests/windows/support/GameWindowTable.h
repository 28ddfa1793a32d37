#pragma once

#include "Fonts.h"

#include <QRect>
#include <QRgb>

#include <ostream>
#include <string_view>

namespace zvonkopad::test {

// The game window's buttons and colour items as the player meets them, each
// fact written once: the layout test holds the window against these rows and
// fails on a control it does not list; the handler tests and the random play
// read what a control does from its row, by name.
struct GameButton
{
    const char *name;
    QRect rect;
    const char *text;
    QRgb face;
    const char *family;
    qreal points;
    bool bold;
    int stake = 0;      // what a stake button adds; 0 for the other buttons
    bool beeps = false; // whether a stake button beeps before it adds
};

// In the order the window creates them.
// clang-format off
inline constexpr GameButton GameButtons[] = {
    // name        x    y    w    h    caption               face      font             bold   stake beeps
    {"cmdCombo",  {32,  32, 361, 27}, "Комбинации",         0x911EC1, ArialBlack, 14.25, false},
    {"cmbPlay",   {16, 336,  81, 25}, "Играть",             0x8080FF, ArialBlack, 12,    false},
    {"cmdRec",    {328, 336, 81, 25}, "Добавить в рекорды", 0x8080FF, Tahoma,     6.75,  true},
    {"Cmd1",      {32, 368,  41, 41}, "$1",                 0x00FF00, ArialBlack, 9.75,  false,   1, true},
    {"Cmd5",      {96, 368,  41, 41}, "$5",                 0x00FF00, ArialBlack, 9.75,  false,   5, true},
    {"Cmd10",     {160, 368, 41, 41}, "$10",                0x00FF00, ArialBlack, 9.75,  false,  10, false},
    {"Cmd30",     {224, 368, 41, 41}, "$30",                0x00FF00, ArialBlack, 9.75,  false,  30, true},
    {"Cmd50",     {288, 368, 41, 41}, "$50",                0x00FF00, ArialBlack, 9.75,  false,  50, true},
    {"Cmd100",    {352, 368, 41, 41}, "$100",               0x00FF00, ArialBlack, 9.75,  false, 100, true},
    {"CmdAll",    {16, 416, 193, 33}, "Ва Банк",            0x004000, ArialBlack, 12,    false},
    {"CmdCancel", {216, 416, 193, 33}, "Сброс",             0xC00000, ArialBlack, 12,    false},
};
// clang-format on

// Tab and Shift+Tab go through the buttons in this order; the window opens
// with the focus on the first.
inline constexpr const char *GameFocusOrder[] = {"Cmd1",     "Cmd5",    "Cmd10",  "Cmd30",
                                                 "Cmd50",    "Cmd100",  "CmdAll", "CmdCancel",
                                                 "cmdCombo", "cmbPlay", "cmdRec"};

struct GameColour
{
    const char *item;
    const char *caption;
    QRgb colour;
    bool beeps; // before the background changes
};

// In their menu order.
// clang-format off
inline constexpr GameColour GameColours[] = {
    // item        caption           colour    beeps
    {"mnuBlack",  "Чёрный",         0x000000, true},
    {"mnuSBlue",  "Светло-синий",   0x0000FF, false},
    {"mnuBlue",   "Синий",          0x000080, false},
    {"mnuTBlue",  "Тёмно-синий",    0x000040, false},
    {"mnuSGreen", "Светло-зелёный", 0x00C000, false},
    {"mnuGreen",  "Зелёный",        0x008000, false},
    {"mnuTGreen", "Тёмно-зелёный",  0x004000, false},
    {"mnuSalat",  "Салатовый",      0x80FF80, false},
    {"mnuGrey",   "Серый",          0x808080, false},
};
// clang-format on

// A failing colour case names its item.
inline void PrintTo(const GameColour &colour, std::ostream *out)
{
    *out << colour.item;
}

// The row of a button or a colour item by its name, or null.
inline const GameButton *gameButton(std::string_view name)
{
    for (const GameButton &button : GameButtons) {
        if (name == button.name) {
            return &button;
        }
    }
    return nullptr;
}

inline const GameColour *gameColour(std::string_view item)
{
    for (const GameColour &colour : GameColours) {
        if (item == colour.item) {
            return &colour;
        }
    }
    return nullptr;
}

} // namespace zvonkopad::test
