/*
 * Builds each QFont under the family name asked for; Qt turns to the substitutions registered here
 * when that family is missing.
 */
#include "Fonts.h"

#include <QString>

namespace zvonkopad {

QFont makeFont(const FontStyle &style)
{
    QFont font(QString::fromUtf8(style.family));
    // The qreal setter keeps fractional sizes such as 8.25, which the int setPointSize() would cut
    // to 8.
    font.setPointSizeF(style.points);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

void installFaceStandIns()
{
    QFont::insertSubstitution(QString::fromUtf8(ArialBlack), QStringLiteral("Roboto Black"));
    QFont::insertSubstitution(QString::fromUtf8(Tahoma), QStringLiteral("DejaVu Sans Condensed"));
    QFont::insertSubstitution(QString::fromUtf8(Arial), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QString::fromUtf8(MsSansSerif), QStringLiteral("Liberation Sans"));
}

} // namespace zvonkopad
