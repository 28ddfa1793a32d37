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
 * Clicks are XTEST input; the pixels are XDamage raw rectangles on each
 * top-level window, created as soon as the window exists. The geometry of the
 * controls is the game's: both the game and the floor program lay them out
 * alike, the client area ClientHeight px high at the bottom of the window.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

enum
{
    ClientHeight = 456,
    MaxWindows = 64
};

typedef struct
{
    int x, y, w, h;
} Rect;

/* In the start window. */
static const Rect startButton = {0, 8, 137, 33};
/* In the game window's client area. */
static const Rect stakeButton = {32, 368, 41, 41};
static const Rect stakeDisplay = {96, 336, 233, 25};
static const Rect playButton = {16, 336, 81, 25};
static const Rect reels = {8, 240, 409, 65};

static xcb_connection_t *conn;
static xcb_window_t root;
static uint8_t damageEvent;
static pid_t child = -1;
/* XMEASURE_SLOW=N stretches every timeout N times, for runs under a profiler. */
static double slow = 1;

static struct
{
    xcb_window_t window;
    int mapped;
    int height;
} windows[MaxWindows];
static int windowCount;

/* What the last call to pump() saw. */
static struct
{
    xcb_window_t mapped;  /* a top-level window mapped, or 0 */
    xcb_window_t damaged; /* the window of a damage rectangle, or 0 */
    Rect area;            /* that rectangle, window-relative */
} seen;

static double now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static void die(const char *what)
{
    fprintf(stderr, "xmeasure: %s\n", what);
    if (child > 0) {
        kill(child, SIGKILL);
    }
    exit(1);
}

static int findWindow(xcb_window_t window)
{
    for (int i = 0; i < windowCount; ++i) {
        if (windows[i].window == window) {
            return i;
        }
    }
    return -1;
}

static void track(xcb_window_t window)
{
    if (findWindow(window) >= 0 || windowCount == MaxWindows) {
        return;
    }
    windows[windowCount].window = window;
    windows[windowCount].mapped = 0;
    ++windowCount;
    xcb_damage_create(conn, xcb_generate_id(conn), window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(conn);
}

static void handle(xcb_generic_event_t *event)
{
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
        const xcb_create_notify_event_t *e = (const void *)event;
        if (e->parent == root) {
            track(e->window);
        }
    } else if (type == XCB_MAP_NOTIFY) {
        const xcb_map_notify_event_t *e = (const void *)event;
        const int i = findWindow(e->window);
        if (i >= 0 && !e->override_redirect) {
            windows[i].mapped = 1;
            xcb_get_geometry_reply_t *g =
                xcb_get_geometry_reply(conn, xcb_get_geometry(conn, e->window), NULL);
            windows[i].height = g ? g->height : 0;
            free(g);
            seen.mapped = e->window;
        }
    } else if (type == XCB_CONFIGURE_NOTIFY) {
        const xcb_configure_notify_event_t *e = (const void *)event;
        const int i = findWindow(e->window);
        if (i >= 0) {
            windows[i].height = e->height;
        }
    } else if (type == damageEvent + XCB_DAMAGE_NOTIFY) {
        const xcb_damage_notify_event_t *e = (const void *)event;
        seen.damaged = e->drawable;
        seen.area = (Rect){e->area.x, e->area.y, e->area.width, e->area.height};
    }
    free(event);
}

/* Handles the next event, waiting at most until deadline (ms, now() clock).
 * Returns 0 when the deadline passed first. */
static int pump(double deadline)
{
    seen.mapped = 0;
    seen.damaged = 0;
    for (;;) {
        xcb_generic_event_t *event = xcb_poll_for_event(conn);
        if (event) {
            handle(event);
            return 1;
        }
        if (xcb_connection_has_error(conn)) {
            die("lost the X connection");
        }
        const double left = deadline - now();
        if (left <= 0) {
            return 0;
        }
        struct pollfd fd = {xcb_get_file_descriptor(conn), POLLIN, 0};
        poll(&fd, 1, (int)left + 1);
    }
}

/* Waits until no window has been drawn to for quietMs. */
static void settle(double quietMs)
{
    double until = now() + quietMs;
    while (pump(until)) {
        if (seen.damaged) {
            until = now() + quietMs;
        }
    }
}

static int intersects(Rect a, Rect b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

static void rootPoint(xcb_window_t window, int x, int y, int *rx, int *ry)
{
    xcb_translate_coordinates_reply_t *r = xcb_translate_coordinates_reply(
        conn, xcb_translate_coordinates(conn, window, root, x, y), NULL);
    if (!r) {
        die("cannot place a click");
    }
    *rx = r->dst_x;
    *ry = r->dst_y;
    free(r);
}

/* Presses on the middle of button (offset by top), lets the press be drawn,
 * and returns the moment the release leaves for the server. */
static double click(xcb_window_t window, Rect button, int top)
{
    int x, y;
    rootPoint(window, button.x + button.w / 2, top + button.y + button.h / 2, &x, &y);
    xcb_test_fake_input(conn, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, x, y, 0);
    xcb_flush(conn);
    settle(30);
    xcb_test_fake_input(conn, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_flush(conn);
    settle(30);
    xcb_test_fake_input(conn, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    const double t = now();
    xcb_flush(conn);
    return t;
}

/* Milliseconds from t to the first damage of area (client-relative) in window. */
static double untilDamage(xcb_window_t window, Rect area, double t, const char *what)
{
    const int i = findWindow(window);
    const int top = windows[i].height - ClientHeight;
    area.y += top;
    const double deadline = t + 2000 * slow;
    while (pump(deadline)) {
        if (seen.damaged == window && intersects(seen.area, area)) {
            return now() - t;
        }
    }
    fprintf(stderr, "xmeasure: no new pixels after %s\n", what);
    die("timed out");
    return 0;
}

static long peakRssKb(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *f = fopen(path, "r");
    if (!f) {
        return -1;
    }
    char line[256];
    long kb = -1;
    while (fgets(line, sizeof line, f)) {
        if (sscanf(line, "VmHWM: %ld kB", &kb) == 1) {
            break;
        }
    }
    fclose(f);
    return kb;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: xmeasure CLICKS PROGRAM [ARGS...]\n");
        return 2;
    }
    const int clicks = atoi(argv[1]);
    if (getenv("XMEASURE_SLOW")) {
        slow = atof(getenv("XMEASURE_SLOW"));
    }

    conn = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(conn)) {
        die("cannot open the display");
    }
    root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(conn, &xcb_damage_id);
    if (!damage || !damage->present) {
        die("the X server lacks DAMAGE");
    }
    damageEvent = damage->first_event;
    free(xcb_damage_query_version_reply(conn, xcb_damage_query_version(conn, 1, 1), NULL));
    const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(conn, &xcb_test_id);
    if (!xtest || !xtest->present) {
        die("the X server lacks XTEST");
    }
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn, root, XCB_CW_EVENT_MASK, &mask);
    free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), NULL));

    const double started = now();
    child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    if (child < 0) {
        die("cannot start the program");
    }

    xcb_window_t start = 0;
    while (!start) {
        if (!pump(started + 20000 * slow)) {
            die("no window within 20 s");
        }
        start = seen.mapped;
    }
    const double mapped = now();
    const long rss = peakRssKb(child);
    /* XMEASURE_SMAPS=FILE keeps the memory map of that moment, to see where it
     * goes; the program is stopped while it is copied. */
    if (getenv("XMEASURE_SMAPS")) {
        kill(child, SIGSTOP);
        char command[256];
        snprintf(command, sizeof command, "cp /proc/%d/smaps '%s'", (int)child,
                 getenv("XMEASURE_SMAPS"));
        if (system(command) != 0) {
            fprintf(stderr, "xmeasure: cannot keep the memory map\n");
        }
        kill(child, SIGCONT);
    }
    printf("start %.3f\nrss %ld\n", mapped - started, rss);
    settle(300);

    double t = click(start, startButton, 0);
    xcb_window_t game = 0;
    while (!game) {
        if (!pump(t + 5000 * slow)) {
            die("no game window within 5 s");
        }
        if (seen.mapped && seen.mapped != start) {
            game = seen.mapped;
        }
    }
    const Rect whole = {0, -10000, 100000, 100000};
    printf("open %.3f\n", untilDamage(game, whole, t, "opening the game"));
    settle(300);

    for (int k = 0; k < clicks; ++k) {
        const int top = windows[findWindow(game)].height - ClientHeight;
        t = click(game, stakeButton, top);
        printf("stake %.3f\n", untilDamage(game, stakeDisplay, t, "$1"));
        settle(50);
        t = click(game, playButton, top);
        printf("play %.3f\n", untilDamage(game, reels, t, "play"));
        settle(50);
    }
    fflush(stdout);
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    xcb_disconnect(conn);
    return 0;
}
