#!/usr/bin/python3
"""The game natively on Wayland under sway, which knows nothing of modal
boxes: a click on the game window while its box «Сделайте ставку!» is open
gives the game window the keyboard and raises it over the box. The box then
asks for the keyboard back (xdg-activation), all a Wayland client may do:
sway marks it urgent, as it does by default, or gives it the keyboard where
its focus_on_window_activation says so. Before, the box stayed hidden under
the game window with neither.

The game's buttons are pressed through the accessibility bus (as Orca
would), the click on the game window with a pointer of the test's making;
what sway does is read from its window events.

Usage: box_asks_for_keyboard.py <path to zvonkopad>, under
tests/a11y/privateSession.sh. Exits 77 (skipped, with the reason) where
sway cannot run here.
"""

import json
import os
import subprocess
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "driver"))

import places  # noqa: E402
import session as x  # noqa: E402
from session import Failure  # noqa: E402
from sway import ipc, ipc_socket, outcome, start_sway, wait_for  # noqa: E402
from virtual_pointer import VirtualPointer  # noqa: E402

BOX = "Сделайте ставку!"

# sway's focus_on_window_activation, and what the box's request must then
# have brought: sway's window event of that change for the box.
CASES = (("urgent", "urgent"), ("smart", "focus"))


class Events:
    """sway's window events, as they come."""

    def __init__(self, runtime):
        self.process = subprocess.Popen(
            ["swaymsg", "-s", ipc_socket(runtime), "-m", "-r", "-t", "subscribe",
             '["window"]'], stdout=subprocess.PIPE)
        self.seen = []
        self.lock = threading.Lock()
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        for line in self.process.stdout:
            event = json.loads(line)
            with self.lock:
                self.seen.append((event["change"], event["container"]["name"],
                                  event["container"].get("urgent")))

    def since(self, start):
        with self.lock:
            return self.seen[start:]

    def count(self):
        with self.lock:
            return len(self.seen)

    def stop(self):
        self.process.terminate()
        self.process.wait()


def views(runtime):
    def walk(node):
        if node.get("pid"):
            yield node
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            yield from walk(child)
    return list(walk(ipc(runtime, "-t", "get_tree")))


def shown(finder, pid, name):
    """The showing control of the program called name, or None."""
    finder.pump()
    app = finder.application(pid)
    atspi = finder.pyatspi
    return app and atspi.findDescendant(
        app, lambda n: n is not None and n.name == name and n.getState().contains(
            atspi.STATE_SHOWING))


def active(finder, pid, title):
    """Whether the program's top-level window titled title is its active one."""
    finder.pump()
    app = finder.application(pid)
    return app is not None and any(
        top is not None and top.name == title
        and top.getState().contains(finder.pyatspi.STATE_ACTIVE) for top in app)


def press(finder, pid, name):
    wait_for(f"«{name}»", lambda: shown(finder, pid, name)).queryAction().doAction(0)


def run(program, runtime, setting, wanted):
    sway, _, socket = start_sway(runtime, xwayland=False,
                                 settings=[f"focus_on_window_activation {setting}"])
    # Plugged in before the game starts, so that the game has the seat's
    # pointer from its start: plugged in later, the click can reach sway
    # before the game has taken up the new pointer, and the game never
    # sees it.
    pointer = VirtualPointer(runtime, socket)
    pointer.plug()
    # Before the game starts, so that the game registers.
    finder = places.Places()
    log = open(os.path.join(runtime, "program.log"), "w+b")
    env = {k: v for k, v in os.environ.items()
           if k.endswith("SAN_OPTIONS") or k == "DBUS_SESSION_BUS_ADDRESS"}
    game = subprocess.Popen([program], env={
        **env, "PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": runtime,
        "XDG_RUNTIME_DIR": runtime, "WAYLAND_DISPLAY": socket, "QT_QPA_PLATFORM": "wayland",
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"},
        stdout=log, stderr=subprocess.STDOUT)
    events = Events(runtime)
    try:
        press(finder, game.pid, "Начать игру!")
        press(finder, game.pid, "Играть")
        wait_for(f"the box «{BOX}» with the keyboard",
                 lambda: any(v["name"] == BOX and v["focused"] for v in views(runtime)))
        # And the game has taken that in, as a player's click after a look
        # at the box finds it: a click in the same few milliseconds as the
        # box's map leaves the game never having had the box active.
        wait_for(f"the box «{BOX}» active in the game", lambda: active(finder, game.pid, BOX))
        window = [v for v in views(runtime) if v["name"] == x.TITLE][0]["rect"]
        screen = ipc(runtime, "-t", "get_outputs")[0]["rect"]
        start = events.count()
        # Inside the game window, below the box: its bank display.
        pointer.click_at(window["x"] + 20, window["y"] + window["height"] - 20,
                         screen["width"], screen["height"])
        wait_for("the game window with the keyboard after the click on it",
                 lambda: ("focus", x.TITLE, False) in [e for e in events.since(start)])
        try:
            told = wait_for(f"the box asking for the keyboard back ({wanted}, as sway's "
                            f"focus_on_window_activation {setting} has it)",
                            lambda: [e for e in events.since(start)
                                     if e[0] == wanted and e[1] == BOX], timeout=5.0)
        except Failure as failure:
            raise Failure(f"{failure}; sway told: {events.since(start)}")
        print(f"focus_on_window_activation {setting}: after the click, "
              f"{', '.join(f'{change} {name}' for change, name, _ in events.since(start))}; "
              f"the box: {told[0][0]}")
    finally:
        pointer.close()
        events.stop()
        game.kill()
        game.wait()
        log.seek(0)
        output = log.read().decode(errors="replace")
        if output.strip():
            print("program output:\n" + output[-3000:])
        sway.terminate()


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    return outcome(*(lambda runtime, setting=setting, wanted=wanted:
                     run(sys.argv[1], runtime, setting, wanted) for setting, wanted in CASES))


if __name__ == "__main__":
    sys.exit(main())
