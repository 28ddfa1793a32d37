"""Whether a window manager shows a window's whole title in its title bar,
measured from the pixels: a reference window of our own with the same title
and the same decorations but wide enough for any caption is shown once the
program has gone, and the ink of the two titles is compared. A cut title is
shorter or ends in an ellipsis, so its ink is narrower.

The ink of a title is where its title bar differs from that of a window of
the same width and the same decorations with an empty title, captured in the
same state (active), so frames, buttons and icons cancel out.
"""

import time

from Xlib import X, Xatom, error as xerror

# What the decorations depend on, copied from the window onto the references.
COPIED = ("_NET_WM_WINDOW_TYPE", "_NET_WM_ICON", "_MOTIF_WM_HINTS", "_NET_WM_STATE")
WIDE = 900  # a client width any caption of the game fits in
EDGE = 12  # columns at each end left out: rounded corners show what lies behind
INK = 48  # a channel difference that counts as ink, above antialiasing noise
PLACE = 40  # where the references stand


def title_bar(s, window):
    """The title bar of window as the screen shows it: rows of (r, g, b)."""
    x, y, width, _ = s.frame(window)
    extents = s.prop(window, "_NET_FRAME_EXTENTS", Xatom.CARDINAL) or [0, 0, 0, 0]
    top = extents[2]
    if top < 8:
        return None
    try:
        image = s.root.get_image(x, y, width, top, X.ZPixmap, 0xFFFFFFFF)
    except xerror.BadMatch:
        # A rootless XWayland's root holds no picture: the frame's own
        # window does, where the manager draws the frame in the X server.
        # Where the client stands in it: mutter 48's frames are wider than
        # the frame they tell, for their shadows.
        frame = window.query_tree().parent
        inside = window.translate_coords(frame, 0, 0)
        image = frame.get_image(-inside.x - extents[0], -inside.y - top, width, top,
                                X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    rows = []
    for row in range(top):
        line = data[row * width * 4:(row + 1) * width * 4]
        rows.append([(line[i + 2], line[i + 1], line[i]) for i in range(0, len(line), 4)])
    return rows


def ink_columns(titled, empty):
    """First and last column where the titled bar differs from the empty one."""
    if titled is None or empty is None or len(titled) != len(empty) \
            or len(titled[0]) != len(empty[0]):
        return None
    width = len(titled[0])
    columns = [c for c in range(EDGE, width - EDGE)
               if any(max(abs(a - b) for a, b in zip(t[c], e[c])) > INK
                      for t, e in zip(titled, empty))]
    return (columns[0], columns[-1]) if columns else None


def dress(s, window):
    """What the window's decorations depend on: its owner and COPIED."""
    props = {}
    for name in COPIED:
        prop = window.get_full_property(s.atom(name), X.AnyPropertyType)
        if prop is not None:
            props[name] = (prop.property_type, prop.format, prop.value)
    return window.get_wm_transient_for(), props


class Reference:
    """A window of our own, dressed like another one."""

    def __init__(self, s, dressing, title, width, height):
        self.s = s
        d = s.d
        # At the top left, wholly on the screen and away from the centred box.
        self.window = s.root.create_window(
            PLACE, PLACE, width, height, 0, d.screen().root_depth, X.InputOutput,
            X.CopyFromParent, background_pixel=d.screen().white_pixel,
            event_mask=X.StructureNotifyMask)
        utf8 = d.intern_atom("UTF8_STRING")
        self.window.change_property(s.atom("_NET_WM_NAME"), utf8, 8, title.encode())
        self.window.set_wm_name(title.encode("ascii", "replace"))
        # USPosition and PPosition, PMinSize and PMaxSize
        self.window.set_wm_normal_hints(flags=1 | 4 | (1 << 4) | (1 << 5), x=PLACE, y=PLACE,
                                        min_width=width, min_height=height,
                                        max_width=width, max_height=height)
        owner, props = dressing
        if owner is not None:
            self.window.set_wm_transient_for(owner)
        for name, (kind, form, value) in props.items():
            self.window.change_property(s.atom(name), kind, form, value)
        self.window.map()
        d.sync()

    def bar(self):
        """Its title bar once framed and active."""
        s = self.s
        s.wait_for("the reference window framed",
                   lambda: any(s.prop(self.window, "_NET_FRAME_EXTENTS") or []), timeout=5.0)
        s.activate(self.window)
        s.wait_for("the reference window active",
                   lambda: (s.prop(s.root, "_NET_ACTIVE_WINDOW", Xatom.WINDOW) or [0])[0]
                   == self.window.id, timeout=5.0)
        time.sleep(0.4)  # the title bar is drawn in its active colours
        return title_bar(s, self.window)

    def close(self):
        self.window.destroy()
        self.s.d.sync()


def reference_bar(s, dressing, title, width, height):
    ref = Reference(s, dressing, title, width, height)
    try:
        return ref.bar()
    finally:
        ref.close()


def shown_ink(s, window):
    """The ink width of window's title as its title bar shows it, and what
    the wide references need to show the same title whole."""
    width, height = s.client_size(window)
    shown = title_bar(s, window)
    dressing = dress(s, window)
    empty = reference_bar(s, dressing, "", width, height)
    columns = ink_columns(shown, empty)
    ink = columns[1] - columns[0] + 1 if columns else 0
    return ink, (dressing[1], s.visible_title(window), height)


def whole_ink(s, wanted):
    """The ink width of a title shown whole in a wide window dressed alike.
    Measured once no window of the program is shown: KWin numbers a title
    that another window has ("<2>"), which would widen it."""
    props, title, height = wanted
    bars = [reference_bar(s, (None, props), text, WIDE, height) for text in (title, "")]
    columns = ink_columns(*bars)
    return columns[1] - columns[0] + 1 if columns else None
