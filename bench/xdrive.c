/*
 * Drives a child program on an X display from outside: it sends synthetic clicks and learns the
 * result from the server's window and damage events. Events reach the callers through pump(),
 * which handles one at a time, updates the table of tracked windows and leaves what it saw in
 * seen; the waiting functions are loops around it. openDisplay() has to come before
 * startProgram(), or the program's first windows could be created unobserved. Failures end in
 * die(), so callers have no error results to check, apart from the -1 of statusKb().
 */
#define _GNU_SOURCE
#include "xdrive.h"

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
#include <xcb/xtest.h>

xcb_connection_t *conn;
xcb_window_t root;
pid_t child = -1;
Seen seen;
double slow = 1;

/* The server assigns extension event numbers at run time, so damage events are recognised by their
   offset from this base. */
static uint8_t damageEvent;
/* The first windowCount slots are in use, in no fixed order. A pointer into the table holds only
   until the next pump(), since forget() may move another window into its slot. */
static Tracked windows[MaxWindows];
static int windowCount;

/* Milliseconds on the monotonic clock, so a change of the system time cannot distort an interval
   or a deadline; 2 s and 500000000 ns give 2500.0. */
double now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void die(const char *what)
{
    fprintf(stderr, "%s: %s\n", program_invocation_short_name, what);
    /* Without a started child the pid is -1, and kill(-1) would signal every process the user may
       signal. */
    if (child > 0) {
        kill(child, SIGKILL);
    }
    exit(1);
}

static xcb_atom_t atom(const char *name)
{
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, strlen(name), name), NULL);
    if (!r) {
        die("cannot intern an atom");
    }
    const xcb_atom_t a = r->atom;
    free(r);
    return a;
}

void openDisplay(void)
{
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
    /* DAMAGE expects a client to negotiate the version before its other requests; the reply itself
       is not needed. */
    free(xcb_damage_query_version_reply(conn, xcb_damage_query_version(conn, 1, 1), NULL));
    const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(conn, &xcb_test_id);
    if (!xtest || !xtest->present) {
        die("the X server lacks XTEST");
    }
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn, root, XCB_CW_EVENT_MASK, &mask);
    /* A round trip: the server answers requests in order, so once this reply is here the event
       mask above is in force. */
    free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), NULL));
}

double startProgram(char **argv)
{
    const double started = now();
    child = fork();
    if (child == 0) {
        execvp(argv[0], argv);
        /* _exit() skips the exit handlers and the flush of stdio buffers that the child copied
           from its parent. */
        _exit(127);
    }
    if (child < 0) {
        die("cannot start the program");
    }
    return started;
}

void endProgramStarted(void)
{
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    /* The pid has been reaped and may be reused, so a later die() must not signal it. */
    child = -1;
    xcb_disconnect(conn);
}

Tracked *tracked(xcb_window_t window)
{
    for (int i = 0; i < windowCount; ++i) {
        if (windows[i].window == window) {
            return &windows[i];
        }
    }
    return NULL;
}

/* A window already known is left alone, and so is a new one when all MaxWindows slots are taken.
   The size stays 0 until a map or configure event supplies it. */
static void track(xcb_window_t window)
{
    if (tracked(window) || windowCount == MaxWindows) {
        return;
    }
    windows[windowCount] = (Tracked){window, 0, 0, 0};
    ++windowCount;
    /* Raw rectangles arrive for each drawing operation without the damage having to be subtracted
       in between. The flush sends the request at once, to have the damage object in place before
       the window paints. */
    xcb_damage_create(conn, xcb_generate_id(conn), window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(conn);
}

/* A destroyed window's damage object goes with it; its slot is taken back
 * for the windows of a long run. */
static void forget(xcb_window_t window)
{
    Tracked *t = tracked(window);
    /* The last entry fills the gap: of three windows, forgetting slot 0 moves slot 2 there and
       leaves a count of 2. */
    if (t) {
        *t = windows[--windowCount];
    }
}

/* Takes ownership of event and frees it. Map, unmap and configure events of untracked windows
   change nothing. */
static void handle(xcb_generic_event_t *event)
{
    /* The top bit only marks an event sent by another client; it is masked off to compare the
       type. */
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
        const xcb_create_notify_event_t *e = (const void *)event;
        if (e->parent == root) {
            track(e->window);
        }
    } else if (type == XCB_DESTROY_NOTIFY) {
        forget(((const xcb_destroy_notify_event_t *)(const void *)event)->window);
    } else if (type == XCB_MAP_NOTIFY) {
        const xcb_map_notify_event_t *e = (const void *)event;
        Tracked *t = tracked(e->window);
        if (t) {
            t->mapped = 1;
            /* The window may already be gone by the time the server answers; the reply is then
               NULL and the size 0. */
            xcb_get_geometry_reply_t *g =
                xcb_get_geometry_reply(conn, xcb_get_geometry(conn, e->window), NULL);
            t->width = g ? g->width : 0;
            t->height = g ? g->height : 0;
            free(g);
            if (e->override_redirect) {
                seen.popup = e->window;
            } else {
                seen.mapped = e->window;
            }
        }
    } else if (type == XCB_UNMAP_NOTIFY) {
        const xcb_unmap_notify_event_t *e = (const void *)event;
        Tracked *t = tracked(e->window);
        if (t) {
            t->mapped = 0;
            seen.unmapped = e->window;
        }
    } else if (type == XCB_CONFIGURE_NOTIFY) {
        const xcb_configure_notify_event_t *e = (const void *)event;
        Tracked *t = tracked(e->window);
        if (t) {
            t->width = e->width;
            t->height = e->height;
        }
    } else if (type == damageEvent + XCB_DAMAGE_NOTIFY) {
        const xcb_damage_notify_event_t *e = (const void *)event;
        seen.damaged = e->drawable;
        seen.area = (Rect){e->area.x, e->area.y, e->area.width, e->area.height};
    }
    free(event);
}

int pump(double deadline)
{
    /* Cleared on each call, so callers must read seen before they pump again. */
    memset(&seen, 0, sizeof seen);
    for (;;) {
        /* The queue comes before the socket: xcb may have read events in while waiting for some
           reply, and poll() would not wake for those. */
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
        /* Rounded up, so that 0.4 ms left waits 1 ms instead of spinning with a timeout of 0. */
        poll(&fd, 1, (int)left + 1);
    }
}

/* Other events do not extend the wait; damage in any tracked window restarts it in full. Unlike
   the timeouts, quietMs is not stretched by slow. */
void settle(double quietMs)
{
    double until = now() + quietMs;
    while (pump(until)) {
        if (seen.damaged) {
            until = now() + quietMs;
        }
    }
}

int intersects(Rect a, Rect b)
{
    /* Edges that merely touch do not count: spans 0 to 10 and 10 to 20 fail on 10 < 10. */
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/* Sees only maps handled from here on; one already consumed by an earlier settle() is missed. */
xcb_window_t waitForMap(int popup, xcb_window_t except, double timeoutMs, const char *what)
{
    const double deadline = now() + timeoutMs * slow;
    while (pump(deadline)) {
        const xcb_window_t window = popup ? seen.popup : seen.mapped;
        if (window && window != except) {
            return window;
        }
    }
    fprintf(stderr, "%s: no window after %s\n", program_invocation_short_name, what);
    die("timed out");
    return 0;
}

void waitForUnmap(xcb_window_t window, double timeoutMs, const char *what)
{
    const double deadline = now() + timeoutMs * slow;
    /* Tests the table and not seen, so an unmap handled earlier still counts, as does a destroyed
       window, which has no entry. */
    while (tracked(window) && tracked(window)->mapped) {
        if (!pump(deadline)) {
            fprintf(stderr, "%s: the window stayed after %s\n", program_invocation_short_name,
                    what);
            die("timed out");
        }
    }
}

Rect place(const char *name)
{
    const char *places = getenv("XDRIVE_PLACES");
    if (!places) {
        die("no XDRIVE_PLACES: run.py reads them from the game (zvonkopad_game_places)");
    }
    const size_t length = strlen(name);
    for (const char *line = places; *line; line = strchr(line, '\n') ? strchr(line, '\n') + 1 : "") {
        Rect r;
        /* The space after the name keeps "Cmd1" from matching a line that starts with "Cmd10". */
        if (strncmp(line, name, length) == 0 && line[length] == ' ' &&
            sscanf(line + length, "%d %d %d %d", &r.x, &r.y, &r.w, &r.h) == 4) {
            return r;
        }
    }
    fprintf(stderr, "%s: XDRIVE_PLACES has no %s\n", program_invocation_short_name, name);
    die("no such control");
    return (Rect){0, 0, 0, 0};
}

double untilDamage(xcb_window_t window, Rect area, double t, const char *what)
{
    const Tracked *w = tracked(window);
    if (!w) {
        die("the window went away");
    }
    /* Damage is relative to the whole window, so the area moves down by the menu bar's height: a
       window 330 high with a client area of 300 adds 30. */
    area.y += w->height - place("client").h;
    const double deadline = t + 2000 * slow;
    while (pump(deadline)) {
        if (seen.damaged == window && intersects(seen.area, area)) {
            return now() - t;
        }
    }
    fprintf(stderr, "%s: no new pixels after %s\n", program_invocation_short_name, what);
    die("timed out");
    return 0;
}

double clickAt(xcb_window_t window, int x, int y, double pauseMs)
{
    /* The fake motion takes root coordinates, so the point is translated from the window's own. */
    xcb_translate_coordinates_reply_t *r = xcb_translate_coordinates_reply(
        conn, xcb_translate_coordinates(conn, window, root, x, y), NULL);
    if (!r) {
        die("cannot place a click");
    }
    xcb_test_fake_input(conn, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, r->dst_x, r->dst_y, 0);
    free(r);
    if (pauseMs > 0) {
        xcb_flush(conn);
        settle(pauseMs);
    }
    /* Button 1 goes down wherever the pointer is, hence the motion first. Without a pause all
       three inputs wait for the flush at the end. */
    xcb_test_fake_input(conn, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    if (pauseMs > 0) {
        xcb_flush(conn);
        settle(pauseMs);
    }
    xcb_test_fake_input(conn, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    const double t = now();
    xcb_flush(conn);
    return t;
}

double clickButton(xcb_window_t window, Rect button, int top, double pauseMs)
{
    return clickAt(window, button.x + button.w / 2, top + button.y + button.h / 2, pauseMs);
}

void closeWindow(xcb_window_t window)
{
    xcb_client_message_event_t message = {0};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    /* With an empty event mask the server delivers the message to the client that created the
       window. It is a request, so callers wait for the unmap separately. */
    xcb_send_event(conn, 0, window, XCB_EVENT_MASK_NO_EVENT, (const char *)&message);
    xcb_flush(conn);
}

long statusKb(pid_t pid, const char *field)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *f = fopen(path, "r");
    if (!f) {
        return -1;
    }
    const size_t length = strlen(field);
    char line[256];
    long kb = -1;
    while (fgets(line, sizeof line, f)) {
        /* The colon ensures a whole field name; for "VmRSS:    5120 kB" atol() skips the blanks,
           stops at the unit and gives 5120. */
        if (strncmp(line, field, length) == 0 && line[length] == ':') {
            kb = atol(line + length + 1);
            break;
        }
    }
    fclose(f);
    return kb;
}
