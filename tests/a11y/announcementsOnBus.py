#!/usr/bin/python3
"""What the game tells a screen reader, as it reaches the accessibility bus:
the sentence of the game window's opening, of a stake and of a spin, each
once. Qt 6.8 sends an announcement (object:announcement); Qt 6.4 shows a
notification again with the sentence as its name (object:state-changed:showing
of a notification). Either way the sentence is what a listener receives.

This is what orcaGame.py hears through Orca; it runs wherever AT-SPI does,
and stands in for that test where Orca is not installed.

Usage: announcementsOnBus.py PROGRAM, inside tests/a11y/privateSession.sh,
scripts/withXvfb.sh and tests/a11y/withAccessibilityBus.sh.
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "driver"))

import sentences  # noqa: E402
import session as x  # noqa: E402
from session import Failure  # noqa: E402

WAIT = 20.0


class Listener:
    """The sentences the game announces, in the order they come."""

    def __init__(self, pyatspi, pid):
        self.pyatspi = pyatspi
        self.pid = pid
        self.heard = []
        for kind in ("object:announcement", "object:state-changed:showing"):
            pyatspi.Registry.registerEventListener(self.on_event, kind)

    def on_event(self, event):
        try:
            source = event.source
            if source is None or source.get_process_id() != self.pid:
                return
            if event.type.startswith("object:announcement"):
                self.heard.append(str(event.any_data))
            elif event.detail1 and source.getRole() == self.pyatspi.ROLE_NOTIFICATION:
                self.heard.append(source.name)
        except Exception:  # an object gone while it was asked
            pass

    def wait_for(self, what, count):
        from gi.repository import GLib
        context = GLib.MainContext.default()
        deadline = time.monotonic() + WAIT
        while len(self.heard) < count:
            while context.iteration(False):
                pass
            if time.monotonic() > deadline:
                raise Failure(f"no announcement of {what} within {WAIT:.0f} s; heard {self.heard}")
            time.sleep(0.02)
        return self.heard[count - 1]


def play(s):
    import pyatspi
    listener = Listener(pyatspi, s.game.pid)
    start = s.wait_for("the start window", s.start_window)
    s.press(start, "Начать игру!")
    game = s.wait_for("the game window", s.game_painted)

    opening = listener.wait_for("the game window's opening", 1)
    if opening != sentences.OPENING:
        raise Failure(f"the game window opens announcing «{opening}», not «{sentences.OPENING}»")

    s.press(game, "$10")
    stake = listener.wait_for("the stake", 2)
    if stake != "Ставка 10":
        raise Failure(f"a stake of $10 is announced as «{stake}»")

    s.press(game, "Играть")
    spun = listener.wait_for("the spin", 3)
    told = sentences.spin(spun)
    if told is None or told[0] not in (None, 10) or (told[0] == 10 and told[1] != 990):
        raise Failure(f"a spin of 10 is announced as «{spun}»")

    s.key("Tab")  # nothing announced for a focus move
    s.press(game, "Сброс")
    reset = listener.wait_for("the reset stake", 4)
    if reset != "Ставка 0" or listener.heard.count(spun) != 1:
        raise Failure(f"announced after the spin: {listener.heard[2:]}")
    print("announced: " + " | ".join(listener.heard))


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    return x.run(play, sys.argv[1], manager="openbox")


if __name__ == "__main__":
    sys.exit(main())
