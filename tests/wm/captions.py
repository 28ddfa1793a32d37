"""Whether a window manager shows a window's whole title in its title bar,
measured from the pixels: a reference window of our own with the same title
and the same decorations but wide enough for any caption is put beside the
window, and the ink of the two titles is compared. A cut title is shorter or
ends in an ellipsis, so its ink is narrower.

The ink of a title is where its title bar differs from that of a window of
the same width and the same decorations with an empty title, captured in the
same state (active), so frames, buttons and icons cancel out.
"""

import time

from Xlib import X, Xatom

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
    image = s.root.get_image(x, y, width, top, X.ZPixmap, 0xFFFFFFFF)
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


class Reference:
    """A window of our own, dressed like another one."""

    def __init__(self, s, like, title, width, height):
        self.s = s
        d = s.d
        # At the top left, wholly on the screen and away from the centred box.
        self.window = s.root.create_window(
            PLACE, PLACE, width, height, 0, d.screen().root_depth, X.InputOutput, X.CopyFromParent,
            background_pixel=d.screen().white_pixel, event_mask=X.StructureNotifyMask)
        utf8 = d.intern_atom("UTF8_STRING")
        self.window.change_property(s.atom("_NET_WM_NAME"), utf8, 8, title.encode())
        self.window.set_wm_name(title.encode("ascii", "replace"))
        # USPosition and PPosition, PMinSize and PMaxSize
        self.window.set_wm_normal_hints(flags=1 | 4 | (1 << 4) | (1 << 5), x=PLACE, y=PLACE,
                                        min_width=width, min_height=height,
                                        max_width=width, max_height=height)
        owner = like.get_wm_transient_for()
        if owner is not None:
            self.window.set_wm_transient_for(owner)
        for name in COPIED:
            prop = like.get_full_property(s.atom(name), X.AnyPropertyType)
            if prop is not None:
                self.window.change_property(s.atom(name), prop.property_type, prop.format[0]
                                            if isinstance(prop.format, tuple) else prop.format,
                                            prop.value)
        self.window.map()
        d.sync()

    def framed_and_active(self):
        s = self.s
        s.wait_for("the reference window framed",
                   lambda: any(s.prop(self.window, "_NET_FRAME_EXTENTS") or []), timeout=5.0)
        s.activate(self.window)
        s.wait_for("the reference window active",
                   lambda: (s.prop(s.root, "_NET_ACTIVE_WINDOW", Xatom.WINDOW) or [0])[0]
                   == self.window.id, timeout=5.0)
        time.sleep(0.4)  # the title bar is drawn in its active colours
        return self.window

    def close(self):
        self.window.destroy()
        self.s.d.sync()


def caption_ink(s, window):
    """(ink width of window's title, ink width of the same title shown whole)."""
    title = s.title(window)
    width, height = s.client_size(window)
    shown = title_bar(s, window)
    bars = {}
    for key, text, w in (("empty", "", width), ("whole", title, WIDE), ("wide empty", "", WIDE)):
        ref = Reference(s, window, text, w, height)
        try:
            bars[key] = title_bar(s, ref.framed_and_active())
        finally:
            ref.close()
    box = ink_columns(shown, bars["empty"])
    whole = ink_columns(bars["whole"], bars["wide empty"])
    if whole is None:
        return None
    return (box[1] - box[0] + 1 if box else 0), whole[1] - whole[0] + 1
