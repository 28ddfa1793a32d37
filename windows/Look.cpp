#include "Look.h"

#include "Fonts.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace zvonkopad {

void setUpLook(QApplication &app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(app.style()->standardPalette());
    installFaceStandIns();
    app.setFont(makeFont({}));
}

} // namespace zvonkopad
