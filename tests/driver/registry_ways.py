#!/usr/bin/python3
"""The window registry against the real program: every way in that
tests/windows/support/windows.json gives for a window opens, in the real
game on an X server of its own with no window manager, a window of the
registry's size and title, through controls found by the captions it gives,
where the game reports them over the accessibility bus.

Usage: registry_ways.py <path to zvonkopad>
Run it under scripts/withXvfb.sh and tests/a11y/privateSession.sh.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import session as x  # noqa: E402
import windows  # noqa: E402
from session import Failure  # noqa: E402

SPINS = 300  # a spin of the whole bank loses 35 times in 36


def finder(s, name):
    """The shown window that the registry describes under name, or None."""
    width, height = windows.size(name)
    entry = windows.registered(name)

    def matches(window, size):
        # With a menu bar, the registry's height is the area below it.
        fits = (size[0] == width and size[1] > height) if entry.get("menuBar") else size == (width, height)
        # Untitled: a window without a frame has no title to show, and
        # the X title Qt gives it is its own.
        return fits and (not entry["title"] or s.title(window) == entry["title"])
    return lambda: s.find(matches)


def open_window(s, name, way=0):
    """Opens the window the registry's way number `way`, from the window it
    opens from (opened its first way first); returns the X window."""
    shown = finder(s, name)
    opening = windows.opening(name, way)
    if opening is None:
        return s.wait_for(f"{name}, which the program opens at its start", shown)
    source = finder(s, opening["from"])()
    if source is None:
        source = open_window(s, opening["from"])
    # Painted before it is clicked: the controls it reports are drawn.
    time.sleep(0.2)
    for _ in range(SPINS if opening.get("repeat") else 1):
        for step in opening["press"]:
            s.press_step(source, step)
        try:
            return s.wait_for(f"{name} by {describe(opening)}", shown,
                              timeout=1.0 if opening.get("repeat") else x.WAIT)
        except Failure:
            if not opening.get("repeat"):
                raise
            if s.message_box():  # a win left the bank, and the next all-in came too early
                s.key("Return")
                s.wait_for("the message box to close", lambda: not s.message_box())
    raise Failure(f"{name} did not open by {describe(opening)} in {SPINS} tries")


def describe(opening):
    return opening["from"] + "." + "+".join(step["control"] for step in opening["press"])


def every_way_opens_its_window(s):
    tried = 0
    for name, entry in windows.WINDOWS.items():
        for way in range(max(len(entry["opens"]), 1)):
            if tried:
                s.game.terminate()
                s.game.wait(timeout=5)
                s.start_game()
            window = open_window(s, name, way)
            what = describe(entry["opens"][way]) if entry["opens"] else "the start"
            print(f"{name} by {what}: {s.client_size(window)[0]}x{s.client_size(window)[1]}, "
                  f"titled «{s.title(window)}»")
            tried += 1


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    return x.run(every_way_opens_its_window, sys.argv[1])


if __name__ == "__main__":
    sys.exit(main())
