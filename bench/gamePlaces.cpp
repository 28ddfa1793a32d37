// Where the game's controls lie, read from the game's own windows as its
// tests read them (a control's geometry by its objectName), for the X
// drivers of the bench: one line per control, "NAME X Y W H", in its
// window's client area (the game window's below its menu bar); menu-bar
// entries from the window's top left, menu items in their menu. run.py hands
// the lines to xmeasure and xsoak in XDRIVE_PLACES, so the bench clicks where
// the game has its controls and keeps no copy of their places.
#include "FrmGame.h"
#include "FrmMain.h"
#include "Platform.h"
#include "ReelSource.h"
#include "WindowOwner.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRect>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace zvonkopad;

// The windows are only built and opened, never played: nothing is asked of these.
class Silent : public Platform, public ReelSource
{
public:
    void beep() override {}
    void showMessage(QWidget *, const QString &, const QString &) override {}
    void keepOutOfTaskBar(QWidget *) override {}
    void endProgram() override {}
    ReelSymbols drawSpin() override { return {0, 1, 2}; }
};

void print(const char *name, const QRect &r)
{
    std::printf("%s %d %d %d %d\n", name, r.x(), r.y(), r.width(), r.height());
}

QRect control(const QWidget *window, const char *name)
{
    const auto *widget = window->findChild<QWidget *>(QString::fromLatin1(name));
    if (!widget) {
        std::fprintf(stderr, "gamePlaces: no control %s in %s\n", name,
                     qPrintable(window->objectName()));
        std::exit(1);
    }
    return widget->geometry();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Silent silent;
    WindowOwner owner(silent, silent);
    owner.showStart();
    owner.startGame();
    const FrmMain &start = *owner.frmMain();
    FrmGame &game = *owner.frmGame();

    print("CmdPlay", control(&start, "CmdPlay"));
    print("client", game.centralWidget()->geometry());
    for (const char *name : {"Cmd1", "lblStavka", "cmbPlay", "cmdCombo", "CmdAll", "CmdCancel"}) {
        print(name, control(game.centralWidget(), name));
    }
    // The three reels side by side.
    print("reels", control(game.centralWidget(), "Picture1")
                       .united(control(game.centralWidget(), "Picture3")));
    QMenuBar *bar = game.menuBar();
    bar->adjustSize();
    auto *menu = game.findChild<QMenu *>(QStringLiteral("mnuGame"));
    auto *about = game.findChild<QAction *>(QStringLiteral("mnuAbout"));
    if (!menu || !about) {
        std::fprintf(stderr, "gamePlaces: no menu mnuGame or item mnuAbout in the game window\n");
        return 1;
    }
    print("mnuGame", bar->actionGeometry(menu->menuAction()).translated(bar->pos()));
    print("mnuAbout", bar->actionGeometry(about).translated(bar->pos()));
    menu->adjustSize();
    for (const QAction *item : menu->actions()) {
        if (!item->objectName().isEmpty()) {
            print(qPrintable(item->objectName()),
                  menu->actionGeometry(const_cast<QAction *>(item)));
        }
    }
    return 0;
}
