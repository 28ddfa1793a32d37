/* xsoak: long play of a program on the current X display (an Xvfb of its
 * own, no window manager), to watch its memory.
 *
 *   xsoak SPINS EVERY REPORT PROGRAM [ARGS...]
 *
 * Opens the game from the start window and plays SPINS spins of "$1" and
 * "Играть", each click waiting for the stake display's new pixels. Every
 * EVERY spins it opens and closes each other window and message box once:
 * the combinations, About (from the menu bar), the records (from the menu
 * "Игра"), "Сделайте ставку!" (play with no stake) and "Не хватает денег"
 * (all in, then "$1"). At the start and every REPORT spins it prints
 *   SPINS RSS_KB ANON_KB
 * the program's resident size and the anonymous part of it (the heap).
 */
#define _GNU_SOURCE
#include "xdrive.h"

#include <stdio.h>
#include <stdlib.h>

static xcb_window_t game;
static int top; /* the menu bar's height */
/* In the game window's client area, where the game has them (xdrive.h). */
static Rect stakeButton, playButton, comboButton, allInButton, cancelButton, stakeText;

/* The middle of a place. */
static int midX(Rect r)
{
    return r.x + r.w / 2;
}

static int midY(Rect r)
{
    return r.y + r.h / 2;
}

static void clickAndDraw(Rect button, const char *what)
{
    const double t = clickButton(game, button, top, 0);
    untilDamage(game, stakeText, t, what);
}

/* A click that opens a window, which is then closed as its frame would. */
static void openAndClose(xcb_window_t on, int x, int y, const char *what)
{
    clickAt(on, x, y, 0);
    const xcb_window_t opened = waitForMap(0, 0, 5000, what);
    closeWindow(opened);
    waitForUnmap(opened, 5000, what);
}

static void everyWindowOnce(void)
{
    openAndClose(game, midX(comboButton), top + midY(comboButton), "\"Комбинации\"");
    /* The menu bar's entries from the window's top left, its items in their menu. */
    openAndClose(game, midX(place("mnuAbout")), midY(place("mnuAbout")), "\"О программе\"");
    clickAt(game, midX(place("mnuGame")), midY(place("mnuGame")), 0);
    const xcb_window_t menu = waitForMap(1, 0, 5000, "\"Игра\"");
    openAndClose(menu, midX(place("mnuRec")), midY(place("mnuRec")), "\"Рекорды\"");
    openAndClose(game, midX(playButton), top + midY(playButton), "play without a stake");
    clickAndDraw(allInButton, "\"Ва Банк\"");
    openAndClose(game, midX(stakeButton), top + midY(stakeButton), "\"$1\" above the bank");
    clickAndDraw(cancelButton, "\"Сброс\"");
}

static void report(int spins)
{
    printf("%d %ld %ld\n", spins, statusKb(child, "VmRSS"), statusKb(child, "RssAnon"));
    fflush(stdout);
    /* XSOAK_SMAPS=PREFIX keeps the memory map of each report as PREFIX.SPINS,
     * to see which mapping grows. */
    if (getenv("XSOAK_SMAPS")) {
        char command[512];
        snprintf(command, sizeof command, "cp /proc/%d/smaps '%s.%d'", (int)child,
                 getenv("XSOAK_SMAPS"), spins);
        if (system(command) != 0) {
            fprintf(stderr, "xsoak: cannot keep the memory map\n");
        }
    }
}

int main(int argc, char **argv)
{
    if (argc < 5) {
        fprintf(stderr, "usage: xsoak SPINS EVERY REPORT PROGRAM [ARGS...]\n");
        return 2;
    }
    const int spins = atoi(argv[1]);
    const int every = atoi(argv[2]);
    const int reportEvery = atoi(argv[3]);
    stakeButton = place("Cmd1");
    playButton = place("cmbPlay");
    comboButton = place("cmdCombo");
    allInButton = place("CmdAll");
    cancelButton = place("CmdCancel");
    /* Inside the stake display, clear of the buttons beside it, whose
     * pressed faces are drawn too. */
    const Rect display = place("lblStavka");
    stakeText = (Rect){display.x + 14, display.y + 2, display.w - 33, display.h - 5};
    openDisplay();
    startProgram(argv + 4);
    const xcb_window_t start = waitForMap(0, 0, 20000, "starting the program");
    settle(300);
    clickButton(start, place("CmdPlay"), 0, 0);
    game = waitForMap(0, start, 5000, "\"Начать игру!\"");
    settle(300);
    top = tracked(game)->height - place("client").h;

    report(0);
    for (int k = 1; k <= spins; ++k) {
        clickAndDraw(stakeButton, "\"$1\"");
        clickAndDraw(playButton, "\"Играть\"");
        if (k % every == 0) {
            everyWindowOnce();
        }
        if (k % reportEvery == 0) {
            settle(20);
            report(k);
        }
    }
    endProgramStarted();
    return 0;
}
