/*
 * Builds a static window from a constant table: the constructor sets up the frame, then turns each
 * row into a child label through addLabel().
 */
#include "FrmAbout.h"

#include "Controls.h"
#include "PictureSet.h"
#include "WindowFrame.h"

#include <QIcon>

#include <array>

#ifndef ZVONKOPAD_REPORT_EMAIL
#error "ZVONKOPAD_REPORT_EMAIL names the address for error reports"
#endif

namespace zvonkopad {

namespace {

// The top byte, alpha in a QRgb, is 0 here; QColor's QRgb constructor ignores it and gives opaque
// white.
constexpr QRgb White = 0xFFFFFF;
constexpr FontStyle TextFont{Arial, 8.25};

// clang-format off
const std::array<LabelLayout, 4> Labels{{
    // name     x   y    w    h   text
    {"Label1", {8,  8, 193, 17}, "Сделано на C++ и Qt", White, Transparent, TextFont},
    {"Label2", {8, 24, 297, 17}, "Авторы: команда «Звонкопада»", White, Transparent, TextFont},
    {"Label3", {8, 40, 297, 25}, "Нашли ошибку в программе? Напишите нам: " ZVONKOPAD_REPORT_EMAIL, White, Transparent, TextFont},
    {"Label4", {8, 64, 289, 81}, "Звонкопад — безобидная игра для тех, кого тянет к игровым автоматам. "
                                 "Крутите барабаны здесь, на ненастоящие деньги, и не проигрывайте "
                                 "настоящие в настоящих автоматах.", White, Transparent, TextFont},
}};
// clang-format on

} // namespace

FrmAbout::FrmAbout()
{
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral("О программе"));
    setWindowIcon(programIcon());
    setBackground(this, Qt::black);
    setTitleBarButtons(this, Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // Sets the opening size, not a limit. The widest rows end at x = 8 + 297 = 305 of 312, the
    // lowest at y = 64 + 81 = 145 of 206.
    resize(312, 206);

    for (const LabelLayout &label : Labels) {
        addLabel(this, label);
    }
}

} // namespace zvonkopad
