#include "X11WindowName.h"

#include "X11Connection.h"

#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>

namespace zvonkopad {

void keepTitleApart(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window->testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    // U+034F, the combining grapheme joiner: drawn as nothing, yet not a
    // character that the manager drops or trims from a title. Qt's own
    // title stays as it is.
    const QByteArray name = window->windowTitle().toUtf8() + QByteArrayLiteral("\u034F");
    xcb_change_property(
        connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
        internAtom(connection, "_NET_WM_NAME"), internAtom(connection, "UTF8_STRING"), 8,
        static_cast<std::uint32_t>(name.size()), name.constData());
}

} // namespace zvonkopad
