#!/usr/bin/env python3
"""Random input against the real program under a window manager, as a hostile player
gives it: clicks anywhere in its windows, Return, Space, Escape, Tab, Alt+F4,
the window manager's close, minimise, activation and moves, and now and then
all in until bankruptcy. After every event:

- the program answers the window manager's ping (_NET_WM_PING) within 2 s:
  no freeze;
- a live program shows a window: one viewable, or minimised with a task-bar
  entry to come back from;
- every viewable window of a known size shows its own paint within 1 s (not
  the black of a window that was mapped and never painted);
- a program that ended did so with status 0 (a sanitizer report fails it).

Usage: fuzz_real.py <path to zvonkopad> <manager> <events> [seed]
Prints events per second; exits 1 on the first fault, with the seed and the
events that led to it, and 77 where the manager cannot start. Run it under
scripts/withXvfb.sh and tests/a11y/privateSession.sh.
"""

import os
import random
import sys
import time

from Xlib import X, XK, Xatom, error as xerror
from Xlib.ext import xtest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "driver"))

import managers  # noqa: E402
import session as w  # noqa: E402
from session import Failure  # noqa: E402

# A pixel of each window's own paint, by client size, as (x, y, colour);
# the start and game windows' are on controls, found where the game reports them.
PAINT = {
    w.GAME_OVER_SIZE: (3, 3, lambda c: c == 0xFFFFC0),
    w.COMBO_SIZE: (530, 5, lambda c: c == 0x911EC1),
}
PING_WAIT = 2.0
VERBOSE = bool(os.environ.get("ZVONKOPAD_FUZZ_VERBOSE"))
# Read the accessibility tree after every event too, as a screen reader does
# (run inside a session with the accessibility bus and QT_ACCESSIBILITY=1).
ATSPI = bool(os.environ.get("ZVONKOPAD_FUZZ_ATSPI"))


class Fuzzer:
    def __init__(self, program, manager, seed):
        self.program = program
        self.manager = manager
        self.random = random.Random(seed)
        self.seed = seed
        self.log = []
        self.events = 0
        self.runs = 0

    # -- driving ---------------------------------------------------------

    def pause(self):
        # XTEST events sent in one burst can reach the program while a manager
        # holds the pointer for its click-to-focus, where a release takes the
        # place of a later motion: no hand could do that, so a short gap.
        time.sleep(0.004)

    def press_at(self, x, y):
        d = self.s.d
        xtest.fake_input(d, X.MotionNotify, x=x, y=y)
        d.sync()
        self.pause()
        xtest.fake_input(d, X.ButtonPress, 1)
        d.sync()
        self.pause()
        xtest.fake_input(d, X.ButtonRelease, 1)
        d.sync()

    def key(self, name, alt=False):
        d = self.s.d
        code = d.keysym_to_keycode(XK.string_to_keysym(name))
        alt_code = d.keysym_to_keycode(XK.XK_Alt_L)
        if alt:
            xtest.fake_input(d, X.KeyPress, alt_code)
        xtest.fake_input(d, X.KeyPress, code)
        xtest.fake_input(d, X.KeyRelease, code)
        if alt:
            xtest.fake_input(d, X.KeyRelease, alt_code)
        d.sync()

    def one_event(self):
        s = self.s
        shown = s.shown()
        choice = self.random.random()
        if not shown:
            # All minimised: the task bar brings one back.
            iconic = [win for win in s.program_windows() if s.wm_state(win) == 3]
            if not iconic:
                return "nothing shown: wait"
            window = self.random.choice(iconic)
            s.activate(window)
            return f"task bar restores {s.client_size(window)}"
        window, (width, height) = self.random.choice(shown)
        name = f"{width}x{height}"
        if choice < 0.55:
            x, y = self.random.randrange(width), self.random.randrange(height)
            ox, oy = s.origin(window)
            self.press_at(ox + x, oy + y)
            return f"click {name} at {x},{y}"
        if choice < 0.75:
            key = self.random.choice(["Return", "space", "Escape", "Tab", "Tab", "Return"])
            self.key(key)
            return f"key {key}"
        if choice < 0.78:
            self.key("F4", alt=True)
            return "Alt+F4"
        if choice < 0.81:
            s.send_client_message(window, "_NET_CLOSE_WINDOW", [X.CurrentTime, 2])
            return f"window manager closes {name}"
        if choice < 0.84:
            s.iconify(window)
            return f"window manager minimises {name}"
        if choice < 0.85:
            s.ask_hidden(window)
            return f"pager hides {name}"
        if choice < 0.91:
            s.activate(window)
            return f"window manager activates {name}"
        if choice < 0.95:
            x, y = self.random.randrange(-50, 900), self.random.randrange(-50, 700)
            # _NET_MOVERESIZE_WINDOW: gravity from the hints, x and y, source pager
            s.send_client_message(window, "_NET_MOVERESIZE_WINDOW",
                                  [(2 << 12) | (1 << 8) | (1 << 9), x & 0xFFFFFFFF, y & 0xFFFFFFFF, 0, 0])
            return f"window manager moves {name} to {x},{y}"
        game = s.game_window()
        if game is not None and s.is_viewable(game):
            for _ in range(self.random.randrange(1, 4)):
                s.press(game, "Ва Банк")
                self.pause()
                s.press(game, "Играть")
                self.pause()
            return "all in and play"
        self.key("Return")
        return "key Return"

    # -- checks ------------------------------------------------------------

    def ping(self):
        """The program answers the window manager's ping: its event loop runs.
        A ping to a window that went away meanwhile proves nothing and is
        sent again to another."""
        s = self.s
        for _ in range(3):
            windows = s.program_windows()
            if not windows:
                return
            # A window just hidden may still be listed and answers nothing.
            viewable = [window for window in windows if s.is_viewable(window)]
            target = (viewable or windows)[0]
            # The stamp from the run's own random source, so that a seed
            # replays the same events.
            stamp = self.random.randrange(1, 1 << 30)
            if s.answers_ping(target, PING_WAIT, stamp) or s.game.poll() is not None:
                return
            if target.id in [w.id for w in s.program_windows()]:
                raise Failure(f"no answer to a ping within {PING_WAIT} s: frozen")

    def covered(self, window, x, y):
        """Whether another window lies over this point of the window's client area."""
        s = self.s
        stacking = s.prop(s.root, "_NET_CLIENT_LIST_STACKING", Xatom.WINDOW) or []
        if window.id not in stacking:
            return True
        ox, oy = s.origin(window)
        px, py = ox + x, oy + y
        for above in stacking[stacking.index(window.id) + 1:]:
            other = s.d.create_resource_object("window", above)
            if not s.is_viewable(other):
                continue
            fx, fy, fw, fh = s.frame(other)
            if fx <= px < fx + fw and fy <= py < fy + fh:
                return True
        return False

    def read_over_atspi(self):
        """A screen reader's look at the program: every window's name and its
        children's, through the accessibility bus; a silent program is frozen."""
        import pyatspi
        started = time.monotonic()
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            try:
                app = desktop.getChildAtIndex(index)
                if app is None or app.get_process_id() != self.s.game.pid:
                    continue
            except Exception:  # a program of an earlier run, gone
                continue
            try:
                for window in app:
                    if window is not None:
                        _ = window.name, [child.name for child in window if child is not None]
            except Exception as error:
                if self.s.game.poll() is None:
                    raise Failure(f"the accessibility tree did not answer: {error}")
        if time.monotonic() - started > PING_WAIT:
            raise Failure(f"the accessibility tree took {time.monotonic() - started:.1f} s")

    def painted(self, window, size):
        s = self.s
        if size[0] == w.GAME_WIDTH and size[1] > w.GAME_BELOW_MENU:
            x, y, _, h = s.place(window, "Банк")
            spot = (x + 4, y + h // 2, lambda c: c == w.BANK_YELLOW)
        elif size == w.START_SIZE:
            # the face of "Начать игру!", green whether it has the focus or not
            x, y, _, h = s.place(window, "Начать игру!")
            spot = (x + 10, y + h - 11, lambda c: (c >> 8) & 0xFF > max(c >> 16, c & 0xFF))
        elif size in PAINT:
            spot = PAINT[size]
        else:
            return True
        if self.covered(window, spot[0], spot[1]):
            return True
        colour = s.pixel(window, spot[0], spot[1])
        return colour is None or spot[2](colour)

    def check(self):
        s = self.s
        if s.game.poll() is not None:
            status = s.game.returncode
            if status != 0:
                raise Failure(f"the program ended with status {status}")
            return False
        # The paint is looked at before the ping or the accessibility read:
        # either one sends the program something, which would wake an event
        # loop that sleeps through its own windows' exposures and hide the stall.
        if self.windows_painted():
            self.ping()
            if ATSPI:
                self.read_over_atspi()
        return True

    def windows_painted(self):
        """Every viewable window shows its own paint within 1 s. False where
        the program ended meanwhile (looked at on the next round)."""
        s = self.s
        deadline = time.monotonic() + 1.0
        while True:
            try:
                windows = s.program_windows()
                shown = [(win, s.client_size(win)) for win in windows if s.is_viewable(win)]
                iconic_in_task_bar = [
                    win for win in windows if s.wm_state(win) == 3
                    and "_NET_WM_STATE_SKIP_TASKBAR" not in s.net_wm_state(win)]
                unpainted = [size for win, size in shown
                             if s.is_viewable(win) and not self.painted(win, size)]
            except (xerror.XError, Failure):
                if s.game.poll() is not None:
                    return False
                if time.monotonic() > deadline:
                    raise
                # A window went away while it was looked at: look again.
                time.sleep(0.01)
                continue
            if (shown or iconic_in_task_bar) and not unpainted:
                return True
            if time.monotonic() > deadline:
                if unpainted:
                    raise Failure(f"windows mapped but not painted within 1 s: {unpainted}")
                raise Failure("the program runs on with none of its windows shown")
            time.sleep(0.01)

    # -- runs ---------------------------------------------------------------

    def run(self, total):
        self.s = w.Session(self.program, self.manager)
        started = time.monotonic()
        try:
            self.s.start(game=False)
            # Windows that went in between: errors of requests already sent.
            self.s.d.set_error_handler(lambda *args: None)
            while self.events < total:
                self.runs += 1
                self.log = []
                self.s.start_game()
                self.s.wait_for("the start window", self.s.start_window)
                while self.events < total:
                    try:
                        try:
                            what = self.one_event()
                        except xerror.XError:
                            # The window went away under the event, as a
                            # closed About window or an ending program do.
                            what = "window gone before the event"
                        self.events += 1
                        self.log.append(what)
                        if VERBOSE:
                            print(self.events, what, flush=True)
                        self.pause()
                        if not self.check():
                            break
                    except (Failure, xerror.XError):
                        # Windows go away under our feet when the program ends.
                        if self.s.game.poll() is None:
                            raise
                        break
                if self.s.game.poll() is None:
                    self.s.game.terminate()
                    self.s.game.wait(timeout=5)
                elif self.s.game.returncode != 0:
                    raise Failure(f"the program ended with status {self.s.game.returncode}")
                self.s.game.stdout.read()
        except Failure as failure:
            print(f"FAILED in run {self.runs}, seed {self.seed}: {failure}")
            print("events of the run, in order:")
            for number, what in enumerate(self.log, 1):
                print(f"  {number}. {what}")
            output = self.s.program_output()
            if output:
                print("program output:\n" + output)
            return 1
        finally:
            self.s.stop()
        seconds = time.monotonic() - started
        print(f"under {self.manager}: {self.events} events in {self.runs} runs, {seconds:.1f} s: "
              f"{self.events / seconds:.1f} events per second, no fault")
        return 0


def main():
    if len(sys.argv) not in (4, 5) or sys.argv[2] not in managers.MANAGERS:
        print(__doc__)
        return 2
    seed = int(sys.argv[4]) if len(sys.argv) == 5 else int(time.time())
    try:
        return Fuzzer(sys.argv[1], sys.argv[2], seed).run(int(sys.argv[3]))
    except w.Skip as skip:
        print(f"SKIPPED: {skip}")
        return w.SKIP


if __name__ == "__main__":
    sys.exit(main())
