#!/usr/bin/python3
"""Finding a program's top-level X windows, the one way every real-program
test and tool does it (tests/driver/windows.py brings it to the tests).

Windows are found by the program's process (_NET_WM_PID) and told apart by
_NET_WM_NAME, which is always UTF-8: WM_NAME is written in the program's
locale, raw bytes in the POSIX one, so it is never read.

As a command, for the shell scripts (scripts/xwindows.sh):
    xwindows.py shown PID [TITLE]  the mapped windows of PID, one id a line,
                                   only those titled exactly TITLE if given
    xwindows.py title WINDOW       the window's _NET_WM_NAME
"""

import sys

from Xlib import X, Xatom, display as xdisplay, error as xerror


def prop(d, window, name, kind=X.AnyPropertyType):
    """A property's value, or None where it is unset or the window is gone."""
    try:
        value = window.get_full_property(d.intern_atom(name), kind)
    except xerror.XError:
        return None
    return value.value if value else None


def utf8(d, window, name):
    value = prop(d, window, name, d.intern_atom("UTF8_STRING"))
    if value is None:
        return None
    return value.decode(errors="replace") if isinstance(value, bytes) else str(value)


# The invisible mark (U+034F) the program puts after a title, so that a
# window manager that numbers equal titles does not number a message box
# titled as its window; it is drawn as nothing.
TITLE_MARK = "\u034f"


def title(d, window):
    """The title the program gave the window, or "" for none, without the
    program's invisible mark."""
    return (utf8(d, window, "_NET_WM_NAME") or "").removesuffix(TITLE_MARK)


def visible_title(d, window):
    """The title the window manager shows: its own _NET_WM_VISIBLE_NAME where
    it set one (a numbered "<2>" for a second window of the same title), else
    the program's."""
    shown = utf8(d, window, "_NET_WM_VISIBLE_NAME")
    return shown.removesuffix(TITLE_MARK) if shown is not None else title(d, window)


def top_level_windows(d, managed):
    """With a window manager, its managed clients; without one, the root's
    children, which are the programs' top-level windows themselves."""
    root = d.screen().root
    if managed:
        ids = prop(d, root, "_NET_CLIENT_LIST", Xatom.WINDOW) or []
        return [d.create_resource_object("window", i) for i in ids]
    try:
        return list(root.query_tree().children)
    except xerror.XError:
        return []


def windows_of(d, pid, managed):
    """The program's top-level windows, mapped or not."""
    found = []
    for window in top_level_windows(d, managed):
        value = prop(d, window, "_NET_WM_PID", Xatom.CARDINAL)
        if value and value[0] == pid:
            found.append(window)
    return found


def is_viewable(window):
    try:
        return window.get_attributes().map_state == X.IsViewable
    except xerror.XError:
        return False


def main():
    if sys.argv[1:2] == ["title"] and len(sys.argv) == 3:
        d = xdisplay.Display()
        window = d.create_resource_object("window", int(sys.argv[2], 0))
        sys.stdout.buffer.write(title(d, window).encode() + b"\n")
        return 0
    if len(sys.argv) not in (3, 4) or sys.argv[1] != "shown":
        print(__doc__, file=sys.stderr)
        return 2
    d = xdisplay.Display()
    managed = prop(d, d.screen().root, "_NET_CLIENT_LIST", Xatom.WINDOW) is not None
    for window in windows_of(d, int(sys.argv[2]), managed):
        if is_viewable(window) and (len(sys.argv) == 3 or title(d, window) == sys.argv[3]):
            print(window.id)
    return 0


if __name__ == "__main__":
    sys.exit(main())
