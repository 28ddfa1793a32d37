/* xdrive: what the bench's X drivers share. One X connection that watches
 * every top-level window the program makes, XDamage on each, XTEST clicks,
 * the program started as a child, and its memory read from /proc.
 *
 * Where the controls lie is the game's own: run.py reads it from the game's
 * windows (zvonkopad_game_places) and hands it over in XDRIVE_PLACES, lines
 * of "NAME X Y W H"; place() looks a control up there. The floor program
 * lays its controls out alike, its client area as high as the game's at the
 * bottom of its window, below the menu bar.
 */
#ifndef XDRIVE_H
#define XDRIVE_H

#include <sys/types.h>
#include <xcb/xcb.h>

enum
{
    MaxWindows = 64
};

typedef struct
{
    int x, y, w, h;
} Rect;

/* The place of the control called name (its objectName; "client" is the
 * game window's client area, "reels" the three reels together) as
 * XDRIVE_PLACES gives it; dies when it is not there. */
Rect place(const char *name);

typedef struct
{
    xcb_window_t window;
    int mapped;
    int width, height;
} Tracked;

/* What the last call to pump() saw. */
typedef struct
{
    xcb_window_t mapped;   /* a top-level window mapped, or 0 */
    xcb_window_t popup;    /* an override-redirect one (a menu) mapped, or 0 */
    xcb_window_t unmapped; /* a top-level window unmapped, or 0 */
    xcb_window_t damaged;  /* the window of a damage rectangle, or 0 */
    Rect area;             /* that rectangle, window-relative */
} Seen;

extern xcb_connection_t *conn;
extern xcb_window_t root;
extern pid_t child;
extern Seen seen;
/* XMEASURE_SLOW=N stretches every timeout N times, for runs under a profiler. */
extern double slow;

double now(void);
void die(const char *what);
/* Opens the display and starts watching its top-level windows. */
void openDisplay(void);
/* Starts argv[0] with its arguments; returns the moment of the fork. */
double startProgram(char **argv);
void endProgramStarted(void);

Tracked *tracked(xcb_window_t window);
/* Handles the next event, waiting at most until deadline (ms, now() clock).
 * Returns 0 when the deadline passed first. */
int pump(double deadline);
/* Waits until no window has been drawn to for quietMs. */
void settle(double quietMs);
int intersects(Rect a, Rect b);

/* The next top-level window mapped after now, other than except; a popup
 * when popup is set. Dies with what after timeoutMs. */
xcb_window_t waitForMap(int popup, xcb_window_t except, double timeoutMs, const char *what);
void waitForUnmap(xcb_window_t window, double timeoutMs, const char *what);
/* Milliseconds from t to the first damage of area (client-relative) in window. */
double untilDamage(xcb_window_t window, Rect area, double t, const char *what);

/* Pointer to (x, y) of window, then a press and a release; returns the
 * moment the release leaves for the server. With pauseMs the press is let
 * be drawn first, so its paint does not count as the click's. */
double clickAt(xcb_window_t window, int x, int y, double pauseMs);
/* The middle of button in the client area that starts top px down. */
double clickButton(xcb_window_t window, Rect button, int top, double pauseMs);
/* What the frame's close button asks of a window. */
void closeWindow(xcb_window_t window);

/* A field of /proc/PID/status in kB ("VmRSS", "VmHWM", "RssAnon"), -1 if none. */
long statusKb(pid_t pid, const char *field);

#endif
