#include "Look.h"

#include "Fonts.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace zvonkopad {

void setUpLook(QApplication &app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = app.style()->standardPalette();
    // Fusion greys a disabled text box's text to 1.6:1 against its greyed
    // background; a saved name in the records window must stay readable.
    // This grey keeps 5.6:1 on that background and still reads as greyed
    // beside the black of a box that can be typed into.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x5E5E5E));
    app.setPalette(palette);
    installFaceStandIns();
    app.setFont(makeFont({}));
}

} // namespace zvonkopad
