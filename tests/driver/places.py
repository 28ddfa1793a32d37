"""Where the game's controls lie, as the running game itself reports it over
the accessibility bus (AT-SPI): each control's extents within its window's
client area. The tests click where the game says its "Играть" is, so a
control that moves moves their clicks with it.

The game must run with Qt's accessibility on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON)
inside a D-Bus session that has the accessibility bus, and the registry must
be up before it starts (connect() first).
"""

import time

WAIT = 20.0


class Unreported(Exception):
    pass


def connect():
    """The registry, started before the game so that the game registers."""
    import pyatspi
    pyatspi.Registry.getDesktop(0)
    return pyatspi


class Places:
    def __init__(self, scale=1):
        self.pyatspi = connect()
        # Device pixels to a logical one: Qt 6.4 reports extents in logical
        # pixels, the X server places windows in device ones.
        self.scale = scale
        # The layout is fixed: what a window reported once stays true for
        # every window of that size in every later run.
        self.cache = {}

    def application(self, pid):
        for app in self.pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:  # an application of an earlier run, gone
                continue
        return None

    def pump(self):
        from gi.repository import GLib
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def _read(self, pid, origin, size, name):
        """The extents of the showing control called name in the top-level
        window whose client area lies at origin with size, or None."""
        pyatspi = self.pyatspi
        app = self.application(pid)
        if app is None:
            return None
        for top in app:
            if top is None:
                continue
            extents = top.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            ratio = self._ratio(extents, origin, size)
            if ratio is None:
                continue
            # A control is found by its caption, a display by what it
            # shows (its description: "Банк", "Ставка").
            control = pyatspi.findDescendant(
                top, lambda n: n is not None and name in (n.name, n.description)
                and n.getState().contains(pyatspi.STATE_SHOWING))
            if control is None:
                continue
            # From the screen's extents: Qt 6.4 reports window-relative
            # extents with a wrong size. Both from one place of the window:
            # a manager may move it between the two questions.
            e = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            again = top.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if (again.x, again.y) != (extents.x, extents.y):
                return None
            return tuple(round(length * ratio) for length in
                         (e.x - extents.x, e.y - extents.y, e.width, e.height))
        return None

    def _ratio(self, extents, origin, size):
        """How many device pixels a pixel of the reported extents is, where
        they are those of the window at origin with size; else None."""
        for ratio in {1, self.scale}:
            told = (extents.x * ratio, extents.y * ratio,
                    extents.width * ratio, extents.height * ratio)
            # Qt rounds a logical place and size to device pixels.
            if all(abs(a - b) < ratio for a, b in zip(told, origin + size)):
                return ratio
        return None

    def place(self, pid, where, name):
        """(x, y, width, height) of the control called name (its caption or
        description) in the window that where() says is at an origin with a
        client size; asked again while waiting, since a manager may still
        move a window just mapped (KWin on Wayland)."""
        origin, size = where()
        key = (size, name)
        if key not in self.cache:
            deadline = time.monotonic() + WAIT
            while True:
                self.pump()
                found = self._read(pid, origin, size, name)
                if found:
                    break
                if time.monotonic() > deadline:
                    raise Unreported(f"the game reports no control «{name}» in its "
                                     f"{size[0]}x{size[1]} window")
                time.sleep(0.05)
                origin, size = where()
            self.cache[key] = found
        return self.cache[key]

    def popup_item(self, pid, name):
        """Screen extents of a showing menu item called name (menus are
        windows of their own, opened at the pointer)."""
        pyatspi = self.pyatspi
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            self.pump()
            app = self.application(pid)
            if app is not None:
                item = pyatspi.findDescendant(
                    app, lambda n: n is not None and n.name == name
                    and n.getRole() == pyatspi.ROLE_MENU_ITEM
                    and n.getState().contains(pyatspi.STATE_SHOWING))
                if item is not None:
                    e = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    # Screen places, reported in logical pixels as above.
                    return tuple(round(length * self.scale)
                                 for length in (e.x, e.y, e.width, e.height))
            time.sleep(0.05)
        raise Unreported(f"the game reports no menu item «{name}» shown")
