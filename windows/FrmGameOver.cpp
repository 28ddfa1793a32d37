#include "FrmGameOver.h"

#include "Controls.h"
#include "FaceButton.h"
#include "PictureSet.h"
#include "Platform.h"
#include "SymbolNames.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace zvonkopad {

namespace {

// clang-format off
// Front to back: the button, the picture, the caption that fills the window.
constexpr ButtonLayout Exit{"CmdExit", {88, 192, 169, 33}, "OK", 0x8080FF, {ArialBlack, 12, true, true}};
constexpr QRect PictureRect{16, 40, 312, 152};
constexpr LabelLayout Caption{"LblGameOver", {0, 0, 345, 225}, "Игра окончена!!!", 0xC00000, 0xFFFFC0, {ArialBlack, 24}, Qt::AlignHCenter | Qt::AlignTop};
// clang-format on

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// Qt has no window flag for leaving the task bar on X11, and a frameless
// window is still movable, resizable and minimisable by the window manager.
// Both are told through X properties, set before the window is mapped: Qt
// keeps a _NET_WM_STATE it finds there and merges its own states into it.
void keepOutOfTaskBar(QWidget *window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) {
        return;
    }
    xcb_connection_t *connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());

    const xcb_atom_t netWmState = internAtom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, id, netWmState, XCB_ATOM_ATOM, 0, 1024);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        if (reply->type == XCB_ATOM_ATOM && reply->format == 32) {
            const auto *value = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            states.assign(value, value + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    for (const char *name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t state = internAtom(connection, name);
        if (std::find(states.begin(), states.end(), state) == states.end()) {
            states.push_back(state);
        }
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());

    // Motif hints: no decorations, and of the window functions only close.
    constexpr std::uint32_t FunctionsAndDecorations = (1U << 0) | (1U << 1);
    constexpr std::uint32_t FunctionClose = 1U << 5;
    const std::array<std::uint32_t, 5> motif{FunctionsAndDecorations, FunctionClose, 0, 0, 0};
    const xcb_atom_t motifHints = internAtom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motifHints, motifHints, 32,
                        static_cast<std::uint32_t>(motif.size()), motif.data());
    xcb_flush(connection);
}

} // namespace

FrmGameOver::FrmGameOver(Platform &platform) : platform_(platform)
{
    setObjectName(QStringLiteral("FrmGameOver"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(346, 225);

    // Back to front: the yellow caption fills the window, the picture and the
    // button lie on it.
    addLabel(this, Caption);
    QLabel *picture =
        addPictureView(this, "Image1", PictureRect, loadPicture(QStringLiteral("gameover.jpg")));
    picture->setAccessibleName(QString::fromUtf8(symbolName(GameOverPictureCar)));
    FaceButton *exit = addButton(this, Exit);
    connect(exit, &FaceButton::clicked, this, &FrmGameOver::CmdExit_Click);
    exit->setFocus();
}

void FrmGameOver::CmdExit_Click()
{
    platform_.beep();
    platform_.endProgram();
}

void FrmGameOver::showEvent(QShowEvent *event)
{
    // Sent before the window is mapped, and again before every later mapping,
    // since the window manager drops the state of a withdrawn window.
    keepOutOfTaskBar(this);
    QWidget::showEvent(event);
}

void FrmGameOver::closeEvent(QCloseEvent *event)
{
    event->accept();
    platform_.endProgram();
}

} // namespace zvonkopad
