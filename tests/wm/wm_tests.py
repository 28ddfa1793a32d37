#!/usr/bin/python3
"""The real game under a real window manager, where the manager, not Qt, has
the last word on focus, frames, placement, titles and minimising.

Usage: wm_tests.py <path to zvonkopad> <manager> <scenario> [scale]
Managers: those of tests/driver/managers.txt (openbox, mutter, kwin_x11, ...,
and the desktop sessions gnome_shell and kwin_wayland).
Scenarios: game_over_comes_back, box_keeps_keyboard, windows_centred, hand_overs_paint,
box_captions_whole
Scale: device pixels to a logical one (1, 1.25, 1.5, 2), told to the manager
and the game through Xft.dpi as a desktop does; 1 by default.
Exits 77 (skipped, with the reason) where the manager cannot start; run it
under scripts/withXvfb.sh and tests/a11y/privateSession.sh.
"""

import os
import sys
import time

from Xlib import X, Xatom, display

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "driver"))

import captions  # noqa: E402
import managers  # noqa: E402
import session as x  # noqa: E402
import windows  # noqa: E402
from session import Failure  # noqa: E402


def open_not_enough(s, game):
    """All in, then "$1" more than the bank holds: the box says so at once.
    "$1" once the stake display shows the stake all in, as a player sees it:
    a loaded manager may lose the second of two clicks close together."""
    s.press(game, "Ва Банк")
    s.wait_for("the stake all in", lambda: s.reads("Ставка") not in (None, "Ставка: 0"))
    s.press(game, "$1")
    return s.wait_for("the box «Не хватает денег»", s.message_box)


def shown_active(s, what, find):
    """The window once a player sees it and could click it: on screen as
    it draws itself, with the keyboard."""
    return s.ready(what, s.wait_for(what, find))


def enter_game(s):
    start = shown_active(s, "the start window", s.start_window)
    s.press(start, "Начать игру!")
    return s.ready("the game window", s.wait_for("the game window painted", s.game_painted))


def go_bankrupt(s, game):
    """All in and play until a spin empties the bank; returns the moment of
    the last "Играть"."""
    *first, last = [step["caption"] for step in windows.opening("FrmGameOver")["press"]]
    for _ in range(300):
        for caption in first:
            s.press(game, caption)
        pressed = time.monotonic()
        s.press(game, last)
        s.d.sync()
        # The spin's outcome before the next click: one that came while a
        # bankruptcy was still hiding the game window would land there.
        # Most all-in spins lose, so a win costs the full second only rarely.
        deadline = pressed + 1.0
        while time.monotonic() < deadline:
            if s.game_over_window() or not s.is_viewable(game):
                return pressed
            if s.message_box():  # a click that came too early for the stake
                s.key("Return")
                s.wait_for("the message box to close", lambda: not s.message_box())
                break
            time.sleep(0.01)
    raise Failure("300 spins all in without a bankruptcy")


def game_over_comes_back(s):
    """The game-over window cannot be minimised away: after each minimise it
    is back on screen, painted, and not marked hidden by the manager."""
    game = enter_game(s)
    go_bankrupt(s, game)
    window = s.wait_for("the game-over window painted", s.game_over_painted)
    # Both ways a task bar or pager minimises, in turn: KWin and openbox
    # each leave their hidden mark on the shown window after some orders.
    ways = {"ICCCM": s.iconify, "EWMH": s.ask_hidden}
    # The faults depend on timing, so the gaps between minimises vary, and
    # the round is played twice.
    order = [("ICCCM", 1.0), ("EWMH", 1.0), ("ICCCM", 0.3), ("EWMH", 0.3), ("EWMH", 1.0),
             ("ICCCM", 1.0), ("ICCCM", 0.3), ("EWMH", 1.0), ("ICCCM", 0.3)] * 2
    for attempt, (way, gap) in enumerate(order):
        ways[way](window)
        # Either the minimise never shows, or it is undone within the second.
        # A fixed moment for the minimise to start, like the gaps below: the
        # faults hang on timing, so the timing is the test's own.
        time.sleep(0.05)
        s.wait_for("the game-over window back after a minimise",
                   lambda: s.is_viewable(window) and s.wm_state(window) == 1
                   and s.game_over_painted(), timeout=1.0)
        try:
            s.wait_for("the hidden mark to go",
                       lambda: "_NET_WM_STATE_HIDDEN" not in s.net_wm_state(window), timeout=1.0)
        except Failure:
            raise Failure(f"after minimise {attempt + 1} ({way}) the game-over window is back "
                          "on screen but the window manager "
                          f"still marks it hidden: {sorted(s.net_wm_state(window))}")
        print(f"minimise {attempt + 1} ({way}): back, painted, not marked hidden")
        # A player's next minimise comes after the program's answer, after
        # a gap of the order's: the gap itself is what varies.
        time.sleep(gap)
    s.key("Return")  # "OK" has the keyboard again
    status = s.wait_for_exit()
    if status != 0:
        raise Failure(f"the program ended with status {status}")


def box_keeps_keyboard(s):
    """A message box keeps the keyboard after clicks on its blocked owner,
    and once it closes, the player's next clicks on the owner land."""
    game = enter_game(s)

    def no_stake():
        s.press(game, "Играть")

    openings = {"Сделайте ставку!": no_stake, "Не хватает денег": lambda: open_not_enough(s, game)}
    # The clicks after each box and the stake each leaves: every one moves
    # it, so a lost click shows, and the next opening finds what it needs.
    afterwards = {"Сделайте ставку!": (("$1", "Ставка: 1"), ("Сброс", "Ставка: 0")),
                  "Не хватает денег": (("Сброс", "Ставка: 0"), ("$1", "Ставка: 1"))}
    # Places of the blocked game window away from the box, which stands
    # centred on the screen: a label at the top, the menu bar, a stake button.
    clicks = ("Ваше звание:", "Игра", "$1")
    # "at once": the click comes while the box is still being mapped.
    for name, opening in openings.items():
        for where in clicks:
            for key, at_once in (("Return", False), ("Escape", False), ("Return", True)):
                opening()
                if at_once:
                    s.press(game, where)
                box = s.ready(f"the box {name}", s.wait_for(f"the box {name}", s.message_box))
                s.press(game, where)
                # The keys once the manager has dealt with the click and
                # the program with what the manager did. Also a pause: a
                # loaded manager may hold the click for its click-to-focus
                # until after the key that closes the box (the program then
                # drops it as a click made while blocked), and this test is
                # for a click that reaches the owner while the box is up.
                s.manager_caught_up()
                time.sleep(0.3)
                try:
                    s.wait_for("the box with the keyboard", lambda: s.has_keyboard(box),
                               timeout=2.0)
                except Failure:
                    raise Failure(f"a click on «{where}» took the keyboard from the box {name} "
                                  f"to {s.d.get_input_focus().focus.id:#x}, box {box.id:#x}")
                s.key(key)
                try:
                    s.wait_for("the box to close", lambda: not s.message_box(), timeout=2.0)
                except Failure:
                    raise Failure(f"{key} after a click on «{where}» left the box "
                                  f"{name} open; keyboard on {s.d.get_input_focus().focus.id:#x}, "
                                  f"box {box.id:#x}")
                print(f"{name}: {key} after a click on «{where}»"
                      f"{' (also at once)' if at_once else ''} closes the box")
                # The next clicks once the screen shows the game window
                # again, the box gone from over it: each does what it says,
                # and the click on the blocked window does nothing, however
                # late the manager lets it through.
                s.ready("the game window back", game)
                after = f"the box {name} closed by {key} after a click on «{where}»"
                for control, stake in afterwards[name]:
                    clicked_after_box(s, game, control, stake, after)
                    after = f"«{control}»"


def clicked_after_box(s, game, control, stake, after):
    """A click on the game window's control: the stake display reads stake."""
    s.press(game, control)
    try:
        s.wait_for(f"the stake display to read «{stake}»", lambda: s.reads("Ставка") == stake,
                   timeout=3.0)
    except Failure:
        raise Failure(f"a click on «{control}» just after {after} left the stake display at "
                      f"«{s.reads('Ставка')}», not «{stake}»")


def box_out_of_task_bar(s, box, owner):
    """What a message box is told, as the task bar and the manager read it:
    the faults, none where it stands over its owner alone."""
    faults = []
    transient = box.get_wm_transient_for()
    if transient is None or transient.id != owner.id:
        faults.append("not transient for its owner")
    types = {s.d.get_atom_name(a) for a in s.prop(box, "_NET_WM_WINDOW_TYPE", Xatom.ATOM) or []}
    if "_NET_WM_WINDOW_TYPE_DIALOG" not in types:
        faults.append(f"of window type {sorted(types)}, not a dialog")
    states = s.net_wm_state(box)
    for state in ("_NET_WM_STATE_MODAL", "_NET_WM_STATE_SKIP_TASKBAR"):
        if state not in states:
            faults.append(f"without {state} ({sorted(states)})")
    return faults


def close_over(s, over, window):
    """Closes a window opened over another as its frame's close button does,
    through the manager, then gives the one below the keyboard, as a task
    bar does (not every manager hands it back), and waits until it is as a
    player sees it. Closed, not sent behind: a manager may keep a window
    above the one it was opened from (icewm), and a click meant for that one
    would land on it."""
    s.send_client_message(over, "_NET_CLOSE_WINDOW", [X.CurrentTime, 2])
    s.wait_for("the window over it closed", lambda: not s.is_viewable(over))
    s.ready("the window in front again", s.activate(window))


def windows_centred(s):
    """Every framed window opens with its frame centred on the work area (the
    screen less the desktop's panels) within a pixel and shows its own title
    in it; the frameless game-over window is centred exactly. Each message
    box opens with its frame centred on its owner's within a pixel, out of
    the task bar."""
    area = s.work_area()
    print(f"work area {area[2]}x{area[3]} at {area[0]},{area[1]}")
    faults = []  # all of them, not only the first

    def painted(window):
        width, height = s.client_size(window)
        own = window.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFF).data
        return own != own[:4] * (len(own) // 4)

    def framed_and_placed(name, window):
        # The frame and its extents arrive after the map, and a manager may
        # still place the window once more: where it may have framed the
        # window before reading its hints (KWin on Wayland), the program asks
        # the place again after the map, as it has by its first paint, before
        # which the compositor shows nothing of the window.
        s.wait_for(f"a frame around the {name} window",
                   lambda: any(s.prop(window, "_NET_FRAME_EXTENTS") or []), timeout=5.0)
        s.wait_for(f"the {name} window painted", lambda: painted(window))
        s.manager_caught_up()
        outline = s.frame(window)
        if outline[2:] == s.client_size(window):
            raise Failure(f"{name}: no frame around the window")
        return outline

    def check(name, window, seen=""):
        """The window the registry names, as it opens or, seen "again", later."""
        title = windows.window_title(name)
        framed = bool(title)  # untitled: the frameless game-over window
        name += seen
        outline = framed_and_placed(name, window) if framed else s.frame(window)
        dx, dy = x.off_centre(outline, area)
        shown = s.visible_title(window)
        print(f"{name}: frame {outline[2]}x{outline[3]} at {outline[0]},{outline[1]}, "
              f"off the work area's centre by {dx:+}, {dy:+}; title «{shown}»")
        limit = s.centring_limit(framed)
        if abs(dx) > limit or abs(dy) > limit:
            faults.append(f"{name} is off centre by {dx:+}, {dy:+}")
        if framed and shown != title:
            faults.append(f"{name} is titled «{shown}», not «{title}»")

    def check_box(text, owner, opening):
        opening()
        box = s.wait_for(f"the box «{text}»", s.message_box)
        outline = framed_and_placed(f"box «{text}»", box)
        dx, dy = x.off_centre(outline, s.frame(owner))
        told = box_out_of_task_bar(s, box, owner)
        print(f"box «{text}»: frame {outline[2]}x{outline[3]} at {outline[0]},{outline[1]}, "
              f"off its owner's centre by {dx:+}, {dy:+}; "
              + ("; ".join(told) if told else "transient, modal, out of the task bar"))
        if abs(dx) > 1 or abs(dy) > 1:
            faults.append(f"the box «{text}» is off its owner's centre by {dx:+}, {dy:+}")
        faults.extend(f"the box «{text}» is {fault}" for fault in told)
        s.key("Return")
        s.wait_for("the box to close", lambda: not s.message_box())
        s.ready("the box's owner back", owner)

    # The boxes, by the registry name of their owner. Last of the owner's
    # checks: the spins to bankruptcy that follow take another click where
    # one is lost after a box.
    boxes = {"FrmGame": (("Сделайте ставку!", lambda game: s.press(game, "Играть")),
                         ("Не хватает денег", lambda game: open_not_enough(s, game)))}

    def open_first_way(source, name):
        way = windows.opening(name)
        if way.get("repeat"):  # the reels decide: the game-over window
            go_bankrupt(s, source)
            return s.wait_for(f"the {name} window painted", s.game_over_painted)
        for step in way["press"]:
            s.press_step(source, step)
        return s.wait_for(f"the {name} window", lambda: s.registered_window(name))

    def visit(name, window):
        """Checks the window, then every window whose first way in is from
        it: those over it first, each then closed; then those
        that take its place and open windows of their own; then one the
        reels decide, which ends the game."""
        check(name, window)
        below = [other for other in windows.WINDOWS
                 if windows.opening(other) and windows.opening(other)["from"] == name]
        opens_others = {other for other in below
                        if any(windows.opening(w) and windows.opening(w)["from"] == other
                               for w in windows.WINDOWS)}
        repeated = {other for other in below if windows.opening(other).get("repeat")}
        over = [other for other in below if other not in opens_others | repeated]
        for other in over:
            opened = open_first_way(window, other)
            check(other, opened)
            close_over(s, opened, window)
        if over:
            # Still its own title once other windows came and went.
            check(name, window, " again")
        for other in below:
            if other in opens_others:
                opened = open_first_way(window, other)
                s.wait_for(f"the {name} window to go", lambda: not s.is_viewable(window))
                visit(other, s.ready(f"the {other} window", opened))
        for text, opening in boxes.get(name, ()):
            check_box(text, window, lambda: opening(window))
        for other in below:
            if other in repeated:
                check(other, open_first_way(window, other))

    visit("FrmMain", shown_active(s, "the start window", s.start_window))
    if faults:
        raise Failure("; ".join(faults))


class StartHandOver:
    """What the X server tells of «Начать игру!» under a manager that says
    when a window's picture is on the screen (_NET_WM_FRAME_DRAWN): the
    program names a second, extended counter on the game window before
    its map, holding it until painted, goes back to its first counter once
    the manager has drawn it, and only then hides the start window. Read on
    a connection of its own, which no other wait drains, each event timed
    as it is read (late, never early)."""

    # Sooner than this after the press, the start window's going can only
    # be the program's own doing: its bound for the manager is 0.5 s.
    SURELY_EARLY = 0.4

    # How long the game window's X window may take to be built after the
    # start window is up; it is built at the start window's first paint.
    BUILT_AHEAD = 2.0

    @classmethod
    def of(cls, s, start):
        """The watch, or None where the game window has no X window before
        the press: the program builds it ahead only where the manager
        answered the start window's frame request in time, and an X window
        made in the press's handler is held before the watch could ask for
        its events."""
        def prepared():
            # Not yet mapped, so not yet the manager's: among the root's children.
            return [w for w in windows.windows_of(s.d, s.game.pid, False)
                    if not s.is_viewable(w) and s.shows(s.client_size(w)[:1], (x.GAME_WIDTH,))]
        try:
            found = s.wait_for("the game window built ahead", prepared, timeout=cls.BUILT_AHEAD)
        except Failure:
            return None
        if len(found) != 1:
            raise Failure(f"not one game window built ahead of «Начать игру!»: {found}")
        return cls(s, start, found[0])

    def __init__(self, s, start, game):
        self.s = s
        self.d = display.Display(s.d.get_display_name())
        self.game = self.d.create_resource_object("window", game.id)
        self.start = self.d.create_resource_object("window", start.id)
        self.counter = self.d.intern_atom("_NET_WM_SYNC_REQUEST_COUNTER")
        self.game.change_attributes(event_mask=X.PropertyChangeMask)
        self.start.change_attributes(event_mask=X.StructureNotifyMask)
        self.d.sync()
        self.told = []  # (seconds from the press, what)

    def read(self):
        while self.d.pending_events():
            e = self.d.next_event()
            moment = time.monotonic() - self.pressed
            if e.type == X.PropertyNotify and e.window == self.game and e.atom == self.counter:
                self.told.append((moment, "counter"))
            elif e.type == X.UnmapNotify and e.window == self.start:
                self.told.append((moment, "start hidden"))

    def check(self, run, pressed):
        self.pressed = pressed
        self.s.wait_for("the start window to go",
                        lambda: self.read() or not self.s.is_viewable(self.start))
        # Let go after the bound where the manager was slow to draw.
        self.s.wait_for("the game window held for the manager's frame and let go (its "
                        "counter property named twice)", lambda: self.read() or [
                            w for _, w in self.told].count("counter") >= 2)
        self.d.close()
        what = [w for _, w in self.told]
        said = f"run {run + 1}, «Начать игру!»: " + ", ".join(
            f"{w} at {1000 * t:+.0f} ms" for t, w in self.told)
        print(said)
        hidden = next((t for t, w in self.told if w == "start hidden"), None)
        if hidden is not None and what.index("start hidden") < 2 \
                and hidden < self.SURELY_EARLY:
            raise Failure(f"{said}: the start window went before the manager had drawn "
                          "the game window")


def frames_told(s):
    """Whether the manager says when a window's picture is on the screen."""
    supported = s.prop(s.root, "_NET_SUPPORTED", Xatom.ATOM) or []
    return s.atom("_NET_WM_FRAME_DRAWN") in supported


def hand_overs_paint(s):
    """"Начать игру!" and the bankruptcy each paint their new window within
    a second, 20 runs in a row. Under a manager that says when a picture is
    on the screen, the start window goes only once the game window's is."""
    slowest = {"start": 0.0, "bankruptcy": 0.0}
    tells = frames_told(s)
    followed = 0
    for run in range(20):
        if run:
            s.start_game()
        start = shown_active(s, "the start window", s.start_window)
        s.place(start, "Начать игру!")  # asked before the clock starts
        watch = StartHandOver.of(s, start) if tells else None
        if watch:
            followed += 1
        elif tells:
            print(f"run {run + 1}: the game window had no X window before the press (built "
                  "there where the manager answers a frame request late); not followed")
        pressed = time.monotonic()
        s.press(start, "Начать игру!")
        # The first run also asks the game where its bank display is.
        try:
            game = s.wait_for("the game window painted", s.game_painted, timeout=1.0)
        except Failure:
            s.wait_for("the game window painted at all", s.game_painted)
            raise Failure(f"run {run + 1}: the game window painted only "
                          f"{time.monotonic() - pressed:.2f} s after «Начать игру!»")
        slowest["start"] = max(slowest["start"], time.monotonic() - pressed)
        if watch:
            watch.check(run, pressed)
        pressed = go_bankrupt(s, s.ready("the game window", game))
        s.wait_for("the game-over window painted", s.game_over_painted, timeout=1.0)
        slowest["bankruptcy"] = max(slowest["bankruptcy"], time.monotonic() - pressed)
        # As a player would, once the window has the keyboard: a loaded
        # window manager may give it a moment after the first paint.
        over = s.game_over_window()
        s.wait_for("the game-over window with the keyboard", lambda: s.has_keyboard(over))
        s.key("Return")
        if s.wait_for_exit() != 0:
            raise Failure("the program ended with an error")
    if tells and not followed:
        raise Failure("in no run of 20 was the game window built ahead, so its hold for "
                      "the manager's frame was never followed")
    print("slowest hand-overs in 20 runs: " +
          ", ".join(f"{name} {seconds:.3f} s" for name, seconds in slowest.items()))


def box_captions_whole(s):
    """Each message box is wide enough for the window manager to show its
    whole caption: the ink of the caption in its title bar is as wide as in
    the title bar of a wide window of our own with the same caption."""
    if s.manager in managers.FRAMES_OUTSIDE_X:
        raise managers.Skip(f"captions whole: {s.manager} draws title bars in the compositor, "
                            "outside the X server, where the test reads them")
    game = enter_game(s)

    openings = (("Сделайте ставку!", "Сделайте ставку!", lambda: s.press(game, "Играть")),
                ("Не хватает денег", x.TITLE, lambda: open_not_enough(s, game)))
    measured = []
    for text, caption, opening in openings:
        opening()
        box = s.wait_for(f"the box «{text}»", lambda: s.message_box(caption))
        s.wait_for("the box framed",
                   lambda: any(s.prop(box, "_NET_FRAME_EXTENTS") or []), timeout=5.0)
        s.ready(f"the box «{text}»", box)
        # Drawn in its active colours: no sign of it but the pixels.
        time.sleep(0.4)
        ink, wanted = captions.shown_ink(s, box)
        measured.append((text, caption, s.client_size(box)[0], s.visible_title(box), ink, wanted))
        s.ready(f"the box «{text}»", s.activate(box))
        s.key("Return")
        s.wait_for("the box to close", lambda: not s.message_box())
        s.press(s.ready("the game window back", game), "Сброс")
    s.game.terminate()
    s.game.wait(timeout=5)
    s.wait_for("the program's windows gone", lambda: not windows_left(s))
    faults = []
    for text, caption, width, shown, ink, wanted in measured:
        whole = captions.whole_ink(s, wanted)
        if whole is None:
            raise Failure(f"no caption found in a wide window titled «{caption}»")
        print(f"«{text}»: box {width} px wide, titled «{shown}», caption ink {ink} px, "
              f"whole caption {whole} px")
        if ink < whole - 2:
            faults.append(f"the box «{text}» ({width} px) shows {ink} px of its caption "
                          f"«{caption}», which takes {whole} px whole")
        # As the manager titles it: KWin numbers a second «Звонкопад».
        if shown != caption:
            faults.append(f"the box «{text}» is titled «{shown}», not «{caption}»")
    if faults:
        raise Failure("; ".join(faults))


def windows_left(s):
    return windows.windows_of(s.d, s.game.pid, True)


SCENARIOS = {f.__name__: f for f in
             (game_over_comes_back, box_keeps_keyboard, windows_centred, hand_overs_paint,
              box_captions_whole)}


def main():
    if len(sys.argv) not in (4, 5) or sys.argv[2] not in managers.MANAGERS \
            or sys.argv[3] not in SCENARIOS:
        print(__doc__)
        return 2
    scale = float(sys.argv[4]) if len(sys.argv) == 5 else 1
    print(f"under {sys.argv[2]}" + (f" at {scale}x" if scale != 1 else ""))
    return x.run(SCENARIOS[sys.argv[3]], sys.argv[1], sys.argv[2], scale)


if __name__ == "__main__":
    sys.exit(main())
