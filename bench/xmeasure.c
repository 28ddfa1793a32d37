/* xmeasure: one timed run of a program on the current X display (an Xvfb of
 * the bench's own, no window manager).
 *
 *   xmeasure CLICKS PROGRAM [ARGS...]
 *
 * Starts PROGRAM and prints, one per line, in milliseconds from the moment
 * of interest to what the X server reports:
 *   start  T      fork -> the first top-level window mapped
 *   rss    KB     the program's VmHWM at that moment
 *   open   T      release on "start" button -> first damage of the new window
 *   stake  T      (CLICKS times) release on "$1" -> damage of the stake display
 *   play   T      (CLICKS times) release on the play button -> damage of the reels
 *   peak   KB     the program's VmHWM after the last click
 * Clicks are XTEST input; the pixels are XDamage raw rectangles on each
 * top-level window, created as soon as the window exists (xdrive.c).
 */
#define _GNU_SOURCE
#include "xdrive.h"

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

/* XMEASURE_SMAPS=PREFIX keeps the memory map as PREFIX.start when the start
 * window is mapped and as PREFIX.end after the last click, to see where the
 * memory goes; the program is stopped while it is copied. */
static void keepMemoryMap(const char *moment)
{
    if (!getenv("XMEASURE_SMAPS")) {
        return;
    }
    kill(child, SIGSTOP);
    char command[512];
    snprintf(command, sizeof command, "cp /proc/%d/smaps '%s.%s'", (int)child,
             getenv("XMEASURE_SMAPS"), moment);
    if (system(command) != 0) {
        fprintf(stderr, "xmeasure: cannot keep the memory map\n");
    }
    kill(child, SIGCONT);
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: xmeasure CLICKS PROGRAM [ARGS...]\n");
        return 2;
    }
    const int clicks = atoi(argv[1]);
    openDisplay();
    const double started = startProgram(argv + 2);

    const xcb_window_t start = waitForMap(0, 0, 20000, "starting the program");
    const double mapped = now();
    const long rss = statusKb(child, "VmHWM");
    keepMemoryMap("start");
    printf("start %.3f\nrss %ld\n", mapped - started, rss);
    settle(300);

    double t = clickButton(start, place("CmdPlay"), 0, 30);
    const xcb_window_t game = waitForMap(0, start, 5000, "opening the game");
    const Rect whole = {0, -10000, 100000, 100000};
    printf("open %.3f\n", untilDamage(game, whole, t, "opening the game"));
    settle(300);

    const Rect stake = place("Cmd1"), stakeDisplay = place("lblStavka"), play = place("cmbPlay"),
               reels = place("reels");
    for (int k = 0; k < clicks; ++k) {
        const int top = tracked(game)->height - place("client").h;
        t = clickButton(game, stake, top, 30);
        printf("stake %.3f\n", untilDamage(game, stakeDisplay, t, "$1"));
        settle(50);
        t = clickButton(game, play, top, 30);
        printf("play %.3f\n", untilDamage(game, reels, t, "play"));
        settle(50);
    }
    printf("peak %ld\n", statusKb(child, "VmHWM"));
    keepMemoryMap("end");
    fflush(stdout);
    endProgramStarted();
    return 0;
}
