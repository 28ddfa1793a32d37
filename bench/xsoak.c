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

/* In the game window's client area (xdrive.h has the rest). */
static const Rect comboButton = {32, 32, 361, 27};
static const Rect allInButton = {16, 416, 193, 33};
static const Rect cancelButton = {216, 416, 193, 33};
/* Inside the stake display, clear of the buttons beside it, whose pressed
 * faces are drawn too. */
static const Rect stakeText = {110, 338, 200, 20};
/* On the menu bar, from the window's top left. */
enum
{
    GameMenuX = 22,
    AboutX = 84
};

static xcb_window_t game;
static int top; /* the menu bar's height */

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
    openAndClose(game, comboButton.x + 20, top + comboButton.y + 10, "\"Комбинации\"");
    openAndClose(game, AboutX, top / 2, "\"О программе\"");
    clickAt(game, GameMenuX, top / 2, 0);
    const xcb_window_t menu = waitForMap(1, 0, 5000, "\"Игра\"");
    const Tracked *m = tracked(menu);
    /* "Рекорды", the second of four items. */
    openAndClose(menu, m->width / 2, m->height * 3 / 8, "\"Рекорды\"");
    openAndClose(game, playButton.x + 40, top + playButton.y + 12, "play without a stake");
    clickAndDraw(allInButton, "\"Ва Банк\"");
    openAndClose(game, stakeButton.x + 20, top + stakeButton.y + 20, "\"$1\" above the bank");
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
    openDisplay();
    startProgram(argv + 4);
    const xcb_window_t start = waitForMap(0, 0, 20000, "starting the program");
    settle(300);
    clickButton(start, startButton, 0, 0);
    game = waitForMap(0, start, 5000, "\"Начать игру!\"");
    settle(300);
    top = tracked(game)->height - ClientHeight;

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
