"""The real game on the tests' X server (scripts/withXvfb.sh), with or
without a window manager, seen through Xlib and driven through XTEST.

Windows are found by the program's process and told apart by their size and
_NET_WM_NAME (windows.py); controls are clicked where the game reports them
over the accessibility bus (places.py), so the session runs inside a D-Bus
session of its own (tests/a11y/privateSession.sh). The program runs in the
POSIX locale, as on a fresh machine with no locale set.
"""

import os
import random
import subprocess
import tempfile
import time

from Xlib import X, XK, Xatom, display as xdisplay, error as xerror, protocol
from Xlib.ext import xtest

import managers
import places
import windows
from managers import Skip

WAIT = 20.0  # seconds for any one thing to happen
STILL = 0.2  # seconds a screen stays the same once a manager is done animating
DRAWN_WAIT = 5.0  # seconds at most for a manager to show a window as it is drawn
SKIP = 77  # ctest's SKIP_RETURN_CODE
TITLE = "Звонкопад"

# Client sizes, by which the windows are told apart, from the window
# registry. The game window's height is its area below the menu bar plus
# the bar, which the style sets.
START_SIZE = windows.size("FrmMain")
GAME_WIDTH, GAME_BELOW_MENU = windows.size("FrmGame")
GAME_OVER_SIZE = windows.size("FrmGameOver")
COMBO_SIZE = windows.size("frmCombo")
ABOUT_SIZE = windows.size("FrmAbout")
RECORDS_SIZE = windows.size("FrmRec")


class Failure(Exception):
    pass


def off_centre(outline, within):
    """How far the middle of outline (x, y, width, height) lies from the
    middle of within."""
    x, y, width, height = outline
    ax, ay, area_width, area_height = within
    return x + width / 2 - (ax + area_width / 2), y + height / 2 - (ay + area_height / 2)


class Session:
    def __init__(self, program, manager=None, scale=1):
        self.program = program
        self.manager = manager  # a name of managers.MANAGERS, or None
        # Device pixels to a logical one, told to the manager and the game
        # as a desktop tells X clients: Xft.dpi, 96 times the scale.
        self.scale = scale
        self.runtime = tempfile.TemporaryDirectory(prefix="zvonkopad-x-")
        self.wm = None
        self.game = None
        self.places = None
        self.d = None

    # -- the X server, the window manager and the program ----------------

    def start(self, game=True):
        passed = {k: v for k, v in os.environ.items()
                  if k.endswith("SAN_OPTIONS") or k == "DBUS_SESSION_BUS_ADDRESS"}
        if self.is_desktop():
            # The session's own XWayland, no Xvfb.
            self.wm = self.start_desktop(passed)
            name = self.wm.display
            passed.update(self.wm.env)
        else:
            name = os.environ.get("DISPLAY")
        if not name:
            raise Failure("no DISPLAY: run this under scripts/withXvfb.sh")
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.runtime.name,
            "XDG_RUNTIME_DIR": self.runtime.name,
            "DISPLAY": name,
            "QT_QPA_PLATFORM": "xcb",
            # The game reports its controls' places over the accessibility
            # bus; a sanitizer build reads its suppressions from *SAN_OPTIONS.
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            **passed,
        }
        self.d = xdisplay.Display(name)
        self.root = self.d.screen().root
        self.screen_size = (self.d.screen().width_in_pixels, self.d.screen().height_in_pixels)
        if self.scale != 1:
            self.root.change_property(Xatom.RESOURCE_MANAGER, Xatom.STRING, 8,
                                      f"Xft.dpi:\t{round(96 * self.scale)}\n".encode())
            self.d.sync()
        if self.manager and not self.is_desktop():
            self.wm = managers.start(self.manager, self.d, {**self.env, "LC_ALL": "C.UTF-8"})
        if "DBUS_SESSION_BUS_ADDRESS" in os.environ:
            self.places = places.Places(self.scale)
        if game:
            self.start_game()

    def is_desktop(self):
        """Whether the manager is a desktop's session (GNOME Shell, KWin on
        Wayland) rather than a manager on the tests' X server."""
        return self.manager is not None and managers.MANAGERS[self.manager].is_session

    def start_desktop(self, passed):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.runtime.name,
               "LC_ALL": "C.UTF-8", **passed}
        return managers.start_session(self.manager, self.runtime.name, env)

    def start_game(self):
        self.game = subprocess.Popen([self.program], env=self.env,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

    def stop(self):
        for process in (self.game, self.wm):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.runtime.cleanup()

    def program_output(self):
        if self.game and self.game.stdout and self.game.poll() is not None:
            return self.game.stdout.read().decode(errors="replace")
        return ""

    def wait_for_exit(self, timeout=WAIT):
        try:
            return self.game.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end; shown: {self.describe()}")

    # -- windows ----------------------------------------------------------

    def atom(self, name):
        return self.d.intern_atom(name)

    def prop(self, window, name, kind=X.AnyPropertyType):
        return windows.prop(self.d, window, name, kind)

    def program_windows(self):
        """The program's top-level windows, mapped or not."""
        if self.game.poll() is not None:
            raise Failure(f"the program ended early with status {self.game.returncode}")
        return windows.windows_of(self.d, self.game.pid, self.manager is not None)

    def client_size(self, window):
        g = window.get_geometry()
        return g.width, g.height

    def is_viewable(self, window):
        return windows.is_viewable(window)

    def title(self, window):
        return windows.title(self.d, window)

    def visible_title(self, window):
        return windows.visible_title(self.d, window)

    def has_keyboard(self, window):
        """Whether the X input focus is on the window (or inside it)."""
        return self.d.get_input_focus().focus == window

    def focus_told(self, window):
        """What the X server and the manager say of the focus, for a failure."""
        def named(ids):
            return " ".join(f"{i:#x}" for i in ids or []) or "none"
        focus = self.d.get_input_focus().focus
        return (f"input focus on {getattr(focus, 'id', focus):#x}, active window "
                f"{named(self.prop(self.root, '_NET_ACTIVE_WINDOW', Xatom.WINDOW))}, "
                f"the window {window.id:#x}'s user time "
                f"{named(self.prop(window, '_NET_WM_USER_TIME', Xatom.CARDINAL))} and state "
                f"{[self.d.get_atom_name(a) for a in self.prop(window, '_NET_WM_STATE', Xatom.ATOM) or []]}")

    def looks(self, window):
        """The window's client area as it draws itself and as the screen
        shows it, or None while it is not wholly on the screen."""
        try:
            x, y = self.origin(window)
            width, height = self.client_size(window)
            own = window.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFF).data
            return own, self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFF).data
        except xerror.XError:
            return None

    def manager_caught_up(self):
        """Returns once the window manager has dealt with what the X server
        told it before now (a click, say): a window of our own, never
        mapped, asks to be moved, which a manager grants in its turn."""
        probe = self.root.create_window(-300, -300, 10, 10, 0, X.CopyFromParent)
        try:
            probe.configure(x=-200)
            self.d.sync()
            self.wait_for("the window manager to catch up",
                          lambda: probe.get_geometry().x == -200, timeout=5.0)
        finally:
            probe.destroy()
            self.d.sync()

    def ready(self, what, window):
        """Waits until the window is as a player sees it before clicking:
        painted, with the keyboard, and on the screen as it draws itself. A
        compositing manager (mutter) first animates a new window into view,
        and clicks aimed meanwhile never reach the window (Debian 13's mutter
        under load); a closed box may still be shown over its owner. A manager may also leave a little of it unrepainted (Debian
        12's mutter, the focus frame of a button): then the screen must stand
        still for STILL seconds and show the window but for a tenth."""
        still = {}

        def seen():
            look = self.looks(window) if self.has_keyboard(window) else None
            if look is None:
                return False
            own, screen = look
            if own == own[:4] * (len(own) // 4):
                return False  # not painted yet
            if own == screen:
                return True
            if still.get("screen") != screen:
                still.update(screen=screen, since=time.monotonic())
                return False
            step = 64
            unlike = sum(own[i:i + step] != screen[i:i + step] for i in range(0, len(own), step))
            return (time.monotonic() - still["since"] >= STILL
                    and unlike * step * 10 <= len(own))

        try:
            self.wait_for(f"{what} with the keyboard", lambda: self.has_keyboard(window))
        except Failure as failure:
            raise Failure(f"{failure}; {self.focus_told(window)}") from None
        # KWin on Wayland, loaded, may frame a window at first where the
        # program did not put it, and move it when the program asks again
        # after the map, a moment after it has the keyboard; a click aimed
        # meanwhile lands where the window was.
        try:
            self.wait_for(f"{what} in its place", lambda: self.in_its_place(window),
                          timeout=DRAWN_WAIT)
        except Failure:
            pass  # the centring test judges the place itself
        if self.is_desktop():
            # A desktop session's XWayland is rootless: its root shows
            # nothing of the compositor's screen, and XTEST's clicks reach
            # the window in the X server whatever the compositor animates.
            self.manager_caught_up()
            return window
        try:
            self.wait_for(f"{what} on screen as drawn", seen, timeout=DRAWN_WAIT)
        except Failure:
            pass  # what the manager shows is the player's lot too
        return window

    def shown(self):
        """The program's viewable top-level windows with their client sizes."""
        result = []
        for window in self.program_windows():
            try:
                if self.is_viewable(window):
                    result.append((window, self.client_size(window)))
            except xerror.XError:
                pass
        return result

    def describe(self):
        try:
            return [(hex(w.id), size, self.title(w), self.wm_state(w)) for w, size in self.shown()]
        except Failure as failure:
            return str(failure)

    def wm_state(self, window):
        value = self.prop(window, "WM_STATE")
        return value[0] if value else None  # 1 normal, 3 iconic

    def net_wm_state(self, window):
        atoms = self.prop(window, "_NET_WM_STATE", Xatom.ATOM) or []
        return {self.d.get_atom_name(a) for a in atoms}

    def find(self, predicate):
        for window, size in self.shown():
            try:
                if predicate(window, size):
                    return window
            except xerror.XError:
                pass  # gone while it was looked at
        return None

    def wait_for(self, what, condition, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise Failure(f"timed out waiting for {what}; shown: {self.describe()}")
            time.sleep(0.01)

    def shows(self, size, layout):
        """Whether a client size on the screen is the layout's (96 dpi) at
        the session's scale. Qt rounds; at 1.5x it also asks for sizes in
        steps of two device pixels, and the manager takes an odd one down."""
        slack = 0 if self.scale == 1 else 1
        return all(abs(length * self.scale - shown) <= 0.5 + slack
                   for shown, length in zip(size, layout))

    def start_window(self):
        return self.find(lambda w, size: self.shows(size, START_SIZE) and self.title(w) == TITLE)

    def game_window(self):
        return self.find(lambda w, size: self.shows(size[:1], (GAME_WIDTH,))
                         and size[1] > GAME_BELOW_MENU * self.scale
                         and self.title(w) == TITLE)

    def game_over_window(self):
        # Untitled: it has no frame to show a title in.
        return self.find(lambda w, size: self.shows(size, GAME_OVER_SIZE)
                         and self.title(w) != TITLE)

    def registered_window(self, name):
        """A shown window that the registry describes under name, at the
        session's scale."""
        return self.find(self._described(name))

    def _described(self, name):
        """Whether a window of that client size is the registry's name: its
        size (below the menu bar where it has one) and title, or, untitled,
        any title but the others' (Qt gives a window without a frame an X
        title of its own)."""
        entry = windows.registered(name)
        width, height = windows.size(name)
        titles = {other["title"] for other in windows.WINDOWS.values()}

        def matches(window, size):
            if entry.get("menuBar"):
                fits = self.shows(size[:1], (width,)) and size[1] > height * self.scale
            else:
                fits = self.shows(size, (width, height))
            shown = self.title(window)
            return fits and (shown == entry["title"] if entry["title"] else shown not in titles)
        return matches

    def in_its_place(self, window):
        """Whether the window stands where the program puts it: a window of
        the registry with its frame centred on the work area, within a pixel
        (half a device pixel, frameless); a box or another window, always."""
        size = self.client_size(window)
        name = next((n for n in windows.WINDOWS if self._described(n)(window, size)), None)
        if name is None:
            return True
        limit = self.centring_limit(framed=bool(windows.window_title(name)))
        dx, dy = off_centre(self.frame(window), self.work_area())
        return abs(dx) <= limit and abs(dy) <= limit

    def centring_limit(self, framed):
        """How far off centre a window may stand, in pixels: half a pixel is
        what an odd size leaves; the frameless window has no frame to
        misjudge, but Qt places by logical pixels, which are scale device
        pixels apart."""
        return 1 if framed else max(0.5, self.scale / 2)

    def message_box(self, caption=None):
        """A shown message box: a window standing over another of the program's."""
        def is_box(window, size):
            owner = window.get_wm_transient_for()
            return (owner is not None and owner.id != self.root.id
                    and not any(self.shows(size, windows.size(name))
                                for name in windows.WINDOWS)
                    and (caption is None or self.title(window) == caption))
        return self.find(is_box)

    def sized(self, size):
        """A window of the layout's client size, at the session's scale."""
        return lambda: self.find(lambda window, shown: self.shows(shown, size))

    def origin(self, window):
        """Top-left corner of the client area on the screen."""
        t = window.translate_coords(self.root, 0, 0)
        return -t.x, -t.y

    def frame(self, window):
        """The window as the player sees it: the client area with the frame
        that the window manager put around it, on the screen."""
        x, y = self.origin(window)
        w, h = self.client_size(window)
        extents = self.prop(window, "_NET_FRAME_EXTENTS", Xatom.CARDINAL) or [0, 0, 0, 0]
        left, right, top, bottom = extents
        return x - left, y - top, w + left + right, h + top + bottom

    def work_area(self):
        """The screen less the manager's panels (_NET_WORKAREA of the current
        desktop), where the program centres its windows; the whole screen
        where the manager tells none."""
        areas = self.prop(self.root, "_NET_WORKAREA", Xatom.CARDINAL)
        desktop = (self.prop(self.root, "_NET_CURRENT_DESKTOP", Xatom.CARDINAL) or [0])[0]
        if areas and len(areas) >= 4 * (desktop + 1):
            return tuple(areas[4 * desktop:4 * desktop + 4])
        return (0, 0) + self.screen_size

    def pixel(self, window, x, y):
        """The colour shown at a point of the client area, as 0xRRGGBB."""
        try:
            image = window.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
        except xerror.XError:
            return None  # unmapped in between
        b, g, r = image.data[0], image.data[1], image.data[2]
        return (r << 16) | (g << 8) | b

    def game_painted(self):
        """The game window once it shows its own paint (the bank display)."""
        game = self.game_window()
        if game and self.is_viewable(game):
            x, y, _, h = self.place(game, "Банк")
            # Left of the display's centred digits: its own yellow.
            if self.pixel(game, x + 4, y + h // 2) == BANK_YELLOW:
                return game
        return None

    def drawn(self, window, name):
        """The pixels of the control captioned name as the window draws it."""
        x, y, w, h = self.place(window, name)
        try:
            return window.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFF).data
        except xerror.XError:
            return None

    def game_over_painted(self):
        window = self.game_over_window()
        if window and self.pixel(window, 3, 3) == GAME_OVER_YELLOW:
            return window
        return None

    def answers_ping(self, window, timeout, stamp=None):
        """Whether the program answers the window manager's ping
        (_NET_WM_PING) on window within timeout seconds: its event loop runs
        and has gone past everything the X server sent it before."""
        protocols = self.atom("WM_PROTOCOLS")
        ping = self.atom("_NET_WM_PING")
        # Qt answers to the root, for those that watch its structure.
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        if stamp is None:
            stamp = random.randrange(1, 1 << 30)
        event = protocol.event.ClientMessage(
            window=window, client_type=protocols, data=(32, [ping, stamp, window.id, 0, 0]))
        window.send_event(event, event_mask=0)
        self.d.sync()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while self.d.pending_events():
                e = self.d.next_event()
                if (e.type == X.ClientMessage and e.client_type == protocols
                        and e.data[1][0] == ping and e.data[1][1] == stamp):
                    return True
            if self.game.poll() is not None:
                return False
            time.sleep(0.002)
        return False

    # -- controls -----------------------------------------------------------

    def place(self, window, name):
        """(x, y, width, height) of the control captioned name in window's
        client area, as the game reports it."""
        if self.places is None:
            raise Failure("no session bus: run this under tests/a11y/privateSession.sh")
        try:
            return self.places.place(
                self.game.pid, lambda: (self.origin(window), self.client_size(window)), name)
        except places.Unreported as error:
            raise Failure(str(error))

    def reads(self, description):
        """What the game's display of that description shows, as its
        accessible name says it ("Ставка: 10"), or None where none is shown."""
        if self.places is None:
            raise Failure("no session bus: run this under tests/a11y/privateSession.sh")
        pyatspi = self.places.pyatspi
        self.places.pump()
        app = self.places.application(self.game.pid)
        for top in app or []:
            if top is None:
                continue
            display = pyatspi.findDescendant(
                top, lambda n: n is not None and n.description == description
                and n.getState().contains(pyatspi.STATE_SHOWING))
            if display is not None:
                return display.name
        return None

    def press(self, window, name):
        """A click on the middle of the control captioned name."""
        x, y, w, h = self.place(window, name)
        self.click(window, x + w // 2, y + h // 2)

    def press_step(self, window, step):
        """One press of a way in of the window registry: a control by its
        caption, or a menu's item."""
        if "menu" in step:
            self.choose(window, step["menu"], step["caption"])
        else:
            self.press(window, step["caption"])

    def choose(self, window, menu, item):
        """Opens a menu of the window's bar and clicks one of its items."""
        self.press(window, menu)
        try:
            x, y, w, h = self.places.popup_item(self.game.pid, item)
        except places.Unreported as error:
            raise Failure(str(error))
        self.click_at(x + w // 2, y + h // 2)

    # -- input --------------------------------------------------------------

    def click_at(self, x, y, into=None):
        """A click at a point of the screen, once the X server has the
        pointer in the top-level window into (by default any of the
        program's): a manager may hold a window just mapped under a window
        of its own until it shows it (mutter's guard window, over the whole
        screen, in GNOME Shell under load), and a press meanwhile goes
        there, to no window of the program."""
        # A few milliseconds between the steps, as a hand needs: in a burst,
        # while a window manager holds the pointer for its click-to-focus,
        # the X server reports a release at the place of the motion that follows.
        for step in ((X.MotionNotify, {"x": x, "y": y}), (X.ButtonPress, {"detail": 1}),
                     (X.ButtonRelease, {"detail": 1})):
            xtest.fake_input(self.d, step[0], **step[1])
            self.d.sync()
            if step[0] == X.MotionNotify:
                tops = {into} if into else self.program_top_levels()
                self.wait_for("the pointer in a window of the program",
                              lambda: self.pointer_window() in tops)
            time.sleep(0.004)

    def top_level(self, window):
        """The window's ancestor that is a child of the root (its frame, if
        a manager framed it), by id."""
        while True:
            try:
                tree = window.query_tree()
            except xerror.XError:  # gone meanwhile
                return window.id
            if tree.parent.id == self.root.id:
                return window.id
            window = tree.parent

    def program_top_levels(self):
        """The children of the root that hold the program's windows: the
        frames of those a manager framed, and its own unframed ones (menus)."""
        tops = {w.id for w in windows.windows_of(self.d, self.game.pid, False)}
        if self.manager is not None:
            tops |= {self.top_level(w) for w in self.program_windows()}
        return tops

    def pointer_window(self):
        """The child of the root that the X server has the pointer in, by id, or 0."""
        child = self.root.query_pointer().child
        return child.id if child else 0

    def click(self, window, x, y):
        """A click at a point of the window's client area."""
        ox, oy = self.origin(window)
        self.click_at(ox + x, oy + y, into=self.top_level(window))

    def key(self, name, alt=False):
        code = self.d.keysym_to_keycode(XK.string_to_keysym(name))
        alt_code = self.d.keysym_to_keycode(XK.XK_Alt_L)
        if alt:
            xtest.fake_input(self.d, X.KeyPress, alt_code)
        xtest.fake_input(self.d, X.KeyPress, code)
        xtest.fake_input(self.d, X.KeyRelease, code)
        if alt:
            xtest.fake_input(self.d, X.KeyRelease, alt_code)
        self.d.sync()

    def send_client_message(self, window, type_name, data):
        event = protocol.event.ClientMessage(
            window=window, client_type=self.atom(type_name), data=(32, data + [0] * (5 - len(data))))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.d.sync()

    def activate(self, window):
        """Raises and focuses the window as a pager or task bar does."""
        self.send_client_message(window, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime, 0])
        return window

    def iconify(self, window):
        """The window system's minimise, as a task bar asks for it (ICCCM)."""
        self.send_client_message(window, "WM_CHANGE_STATE", [3])

    def ask_hidden(self, window):
        """The other minimise, as a pager may ask for it: _NET_WM_STATE add
        _NET_WM_STATE_HIDDEN, which KWin honours."""
        self.send_client_message(window, "_NET_WM_STATE",
                                 [1, self.atom("_NET_WM_STATE_HIDDEN"), 0, 2])


BANK_YELLOW = 0xE9B436  # the bank display
GAME_OVER_YELLOW = 0xFFFFC0  # the game-over caption's background


def run(test, program, manager=None, scale=1):
    """Runs test(session) in a fresh session; returns a process exit status."""
    session = Session(program, manager, scale)
    try:
        session.start()
        test(session)
        print("passed")
        return 0
    except Skip as skip:
        print(f"SKIPPED: {skip}")
        return SKIP
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        session.stop()
        output = session.program_output()
        if output:
            print("program output:\n" + output)
