"""The real game on an X server of its own under openbox, seen and driven
through Xlib and XTEST.

Windows are found by the program's PID (_NET_WM_PID) in the window manager's
client list, never by their title, so no locale is needed.
"""

import os
import shutil
import subprocess
import tempfile
import time

from Xlib import X, Xatom, display as xdisplay, error as xerror, protocol
from Xlib.ext import xtest

WAIT = 20.0  # seconds for any one thing to happen
SKIP = 77  # ctest's SKIP_RETURN_CODE for these tests


class Failure(Exception):
    pass


class Skip(Exception):
    pass


# Sizes of the client areas, as the game lays them out.
START_SIZE = (400, 297)
GAME_WIDTH = 426
GAME_CLIENT_HEIGHT = 456  # below the menu bar
GAME_OVER_SIZE = (346, 225)
COMBO_SIZE = (538, 497)
ABOUT_SIZE = (312, 206)
RECORDS_SIZE = (312, 150)


class Session:
    def __init__(self, program, window_manager=True):
        self.program = program
        self.window_manager = window_manager
        self.runtime = tempfile.TemporaryDirectory(prefix="zvonkopad-wm-")
        self.wm = None
        self.game = None
        self.d = None
        self.env = None

    # -- the X server, the window manager and the program ----------------

    def start(self):
        self._use_display()
        if self.window_manager:
            self._start_openbox()
        self.start_game()

    def _use_display(self):
        """The X server is the launcher's (scripts/withXvfb.sh): DISPLAY is set."""
        name = os.environ.get("DISPLAY")
        if not name:
            raise Failure("no DISPLAY: run this under scripts/withXvfb.sh")
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.runtime.name,
            "XDG_RUNTIME_DIR": self.runtime.name,
            "DISPLAY": name,
            "QT_QPA_PLATFORM": "xcb",
            # A sanitizer build reads its settings (suppressions) from these;
            # a session bus and Qt's accessibility switches pass through.
            **{k: v for k, v in os.environ.items()
               if k.endswith("SAN_OPTIONS") or k == "DBUS_SESSION_BUS_ADDRESS"
               or k.startswith("QT_ACCESSIBILITY") or k == "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"},
        }
        self.d = xdisplay.Display(name)
        self.root = self.d.screen().root
        self.screen_size = (self.d.screen().width_in_pixels, self.d.screen().height_in_pixels)

    def _start_openbox(self):
        if not shutil.which("openbox"):
            raise Skip("openbox is not installed")
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        check = self.atom("_NET_SUPPORTING_WM_CHECK")
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            if self.wm.poll() is not None:
                raise Skip(f"openbox ended with status {self.wm.returncode}")
            prop = self.root.get_full_property(check, Xatom.WINDOW)
            if prop and prop.value:
                return
            time.sleep(0.05)
        raise Skip("openbox did not take the screen")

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

    def _prop(self, window, name, kind=X.AnyPropertyType):
        try:
            prop = window.get_full_property(self.atom(name), kind)
        except xerror.XError:
            return None
        return prop.value if prop else None

    def _program_windows(self):
        """Top-level windows of the program: with a WM, its managed clients;
        without one, the children of the root."""
        if self.game.poll() is not None:
            raise Failure(f"the program ended early with status {self.game.returncode}")
        if self.window_manager:
            ids = self._prop(self.root, "_NET_CLIENT_LIST", Xatom.WINDOW) or []
            candidates = [self.d.create_resource_object("window", i) for i in ids]
        else:
            candidates = self.root.query_tree().children
        found = []
        for window in candidates:
            pid = self._prop(window, "_NET_WM_PID", Xatom.CARDINAL)
            if pid and pid[0] == self.game.pid:
                found.append(window)
        return found

    def client_size(self, window):
        g = window.get_geometry()
        return g.width, g.height

    def is_viewable(self, window):
        try:
            return window.get_attributes().map_state == X.IsViewable
        except xerror.XError:
            return False

    def shown(self):
        """The program's viewable top-level windows with their client sizes."""
        result = []
        for window in self._program_windows():
            try:
                if self.is_viewable(window):
                    result.append((window, self.client_size(window)))
            except xerror.XError:
                pass
        return result

    def describe(self):
        try:
            return [(hex(w.id), size, self.wm_state(w)) for w, size in self.shown()]
        except Failure as failure:
            return str(failure)

    def wm_state(self, window):
        value = self._prop(window, "WM_STATE")
        return value[0] if value else None  # 1 normal, 3 iconic

    def net_wm_state(self, window):
        atoms = self._prop(window, "_NET_WM_STATE", Xatom.ATOM) or []
        return {self.d.get_atom_name(a) for a in atoms}

    def find(self, predicate):
        for window, size in self.shown():
            if predicate(window, size):
                return window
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

    def start_window(self):
        return self.find(lambda w, size: size == START_SIZE)

    def game_window(self):
        return self.find(lambda w, size: size[0] == GAME_WIDTH and size[1] > GAME_CLIENT_HEIGHT)

    def game_over_window(self):
        return self.find(lambda w, size: size == GAME_OVER_SIZE)

    def origin(self, window):
        """Top-left corner of the client area on the screen."""
        t = window.translate_coords(self.root, 0, 0)
        return -t.x, -t.y

    def frame(self, window):
        """The window as the player sees it: the client area with the frame
        that the window manager put around it, on the screen."""
        x, y = self.origin(window)
        w, h = self.client_size(window)
        extents = self._prop(window, "_NET_FRAME_EXTENTS", Xatom.CARDINAL) or [0, 0, 0, 0]
        left, right, top, bottom = extents
        return x - left, y - top, w + left + right, h + top + bottom

    def pixel(self, window, x, y):
        """The colour shown at a point of the client area, as 0xRRGGBB."""
        try:
            image = window.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
        except xerror.XError:
            return None  # unmapped in between
        b, g, r = image.data[0], image.data[1], image.data[2]
        return (r << 16) | (g << 8) | b

    # -- input --------------------------------------------------------------

    def click(self, window, x, y):
        ox, oy = self.origin(window)
        # A few milliseconds between the steps, as a hand needs: in a burst,
        # while openbox holds the pointer for its click-to-focus, the X
        # server reports a release at the place of the motion that follows.
        for step in ((X.MotionNotify, {"x": ox + x, "y": oy + y}), (X.ButtonPress, {"detail": 1}),
                     (X.ButtonRelease, {"detail": 1})):
            xtest.fake_input(self.d, step[0], **step[1])
            self.d.sync()
            time.sleep(0.004)

    def key(self, name):
        from Xlib import XK
        code = self.d.keysym_to_keycode(XK.string_to_keysym(name))
        xtest.fake_input(self.d, X.KeyPress, code)
        xtest.fake_input(self.d, X.KeyRelease, code)
        self.d.sync()

    def send_client_message(self, window, type_name, data):
        event = protocol.event.ClientMessage(
            window=window, client_type=self.atom(type_name), data=(32, data + [0] * (5 - len(data))))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.d.sync()

    def activate(self, window):
        """Raises and focuses the window as a pager or task bar does."""
        self.send_client_message(window, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime, 0])

    def iconify(self, window):
        """The window system's minimise, as a task bar asks for it (ICCCM)."""
        self.send_client_message(window, "WM_CHANGE_STATE", [3])


def game_press(session, game, x, y):
    """A click at a point of the game window's area below its menu bar."""
    bar = session.client_size(game)[1] - GAME_CLIENT_HEIGHT
    session.click(game, x, bar + y)


PLAY = (56, 348)
TEN = (180, 388)
ALL_IN = (112, 432)
START_PLAY = (68, 24)


def run(test, program, window_manager=True):
    """Runs test(session) in a fresh session; returns a process exit status."""
    session = Session(program, window_manager)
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
