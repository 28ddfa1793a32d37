#!/usr/bin/env python3
"""Plays the real game in a private X server by clicking at window coordinates.

Usage: drive_game.py <path to zvonkopad> play_and_exit|bankruptcy

play_and_exit: the start window alone, "Начать игру!" leads into the game
window, "Играть" without a stake shows its message box, a stake of $10 is
played, and "Выход" from the menu "Игра" ends the program with status 0.

bankruptcy: "Ва Банк" and "Играть" until a spin empties the bank, the game
window goes and the untitled game-over window comes; Enter on its focused
"OK" ends the program with status 0.
"""

import os
import subprocess
import sys
import tempfile
import time

TITLE = "Звонкопад"
CLIENT_HEIGHT = 456  # the game window's area below its menu bar
GAME_OVER_SIZE = (346, 225)
WAIT = 20.0  # seconds for any one thing to happen


class Failure(Exception):
    pass


class Session:
    def __init__(self, program):
        self.program = program
        self.game = None
        self.env = None
        self.runtime = tempfile.TemporaryDirectory(prefix="zvonkopad-e2e-")

    # -- the X server and the program ------------------------------------

    def use_display(self):
        """The X server is the launcher's (scripts/withXvfb.sh): DISPLAY is set."""
        if not os.environ.get("DISPLAY"):
            raise Failure("no DISPLAY: run this under scripts/withXvfb.sh")
        # The program runs in the POSIX locale, as on a fresh machine with no
        # locale set: its titles and texts must come out right all the same.
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.runtime.name,
            "XDG_RUNTIME_DIR": self.runtime.name,
            "DISPLAY": os.environ["DISPLAY"],
            "QT_QPA_PLATFORM": "xcb",
            # A sanitizer build reads its settings (suppressions) from these.
            **{k: v for k, v in os.environ.items() if k.endswith("SAN_OPTIONS")},
        }
        # The X tools read and write text in UTF-8 whatever the caller's locale.
        self.tool_env = {**self.env, "LC_ALL": "C.UTF-8"}

    def start_game(self):
        self.game = subprocess.Popen([self.program], env=self.env,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

    def stop(self):
        if self.game and self.game.poll() is None:
            self.game.terminate()
            try:
                self.game.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.game.kill()
                self.game.wait()
        self.runtime.cleanup()

    def program_output(self):
        if self.game and self.game.stdout and self.game.poll() is not None:
            return self.game.stdout.read().decode(errors="replace")
        return ""

    # -- looking at windows and acting on them ---------------------------

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.tool_env, capture_output=True,
                                text=True, timeout=WAIT)
        return result.stdout.strip() if result.returncode == 0 else ""

    def shown_windows(self):
        """Every mapped window of the program: (id, title, width, height)."""
        if self.game.poll() is not None:
            raise Failure(f"the program ended early with status {self.game.returncode}")
        found = []
        for wid in self.xdotool("search", "--onlyvisible", "--pid", str(self.game.pid)).split():
            geometry = dict(line.split("=", 1) for line in
                            self.xdotool("getwindowgeometry", "--shell", wid).splitlines())
            if "WIDTH" not in geometry:
                continue  # gone in between
            found.append((wid, self.title_of(wid),
                          int(geometry["WIDTH"]), int(geometry["HEIGHT"])))
        return found

    def xprop(self, wid, name):
        result = subprocess.run(["xprop", "-id", wid, name], env=self.tool_env,
                                capture_output=True, text=True, timeout=WAIT)
        return result.stdout.strip()

    def title_of(self, wid):
        """The window's _NET_WM_NAME: UTF-8 in any locale, unlike WM_NAME."""
        result = subprocess.run(
            ["xprop", "-id", wid, "-notype", "-f", "_NET_WM_NAME", "8x", " $0+", "_NET_WM_NAME"],
            env=self.tool_env, capture_output=True, text=True, timeout=WAIT)
        _, _, values = result.stdout.partition(" ")
        if result.returncode != 0 or not values.startswith("0x"):
            return ""
        return bytes(int(byte, 16) for byte in values.split(", ")).decode(errors="replace")

    def titled(self, title):
        """Ids of the program's shown windows with this exact title."""
        return [wid for wid, shown, _, _ in self.shown_windows() if shown == title]

    def wait_for(self, what, condition):
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.1)
        raise Failure(f"timed out waiting for {what}; shown: {self.shown_windows()}")

    def click(self, wid, x, y):
        self.xdotool("mousemove", "--window", wid, str(x), str(y))
        time.sleep(0.05)
        self.xdotool("click", "1")
        time.sleep(0.15)

    def key(self, name):
        self.xdotool("key", name)

    def wait_for_exit(self):
        try:
            status = self.game.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end; shown: {self.shown_windows()}")
        if status != 0:
            raise Failure(f"the program ended with status {status}")
        print("the program ended with status 0")

    # -- the windows of the game ------------------------------------------

    def start_window(self):
        def find():
            shown = self.shown_windows()
            if len(shown) == 1 and shown[0][1] == TITLE and shown[0][2:] == (400, 297):
                return shown[0][0]
            return None
        return self.wait_for("the start window alone", find)

    def game_window(self):
        def find():
            for wid in self.titled(TITLE):
                for shown, _, width, height in self.shown_windows():
                    if shown == wid and width == 426 and height > CLIENT_HEIGHT:
                        return wid, height - CLIENT_HEIGHT
            return None
        return self.wait_for("the game window", find)

    def enter_game(self):
        start = self.start_window()
        print("start window shown alone")
        self.click(start, 68, 24)  # "Начать игру!"
        game, bar = self.game_window()
        self.wait_for("the start window to go",
                      lambda: all(shown[2:] != (400, 297) for shown in self.shown_windows()))
        print("game window shown, start window gone")
        return game, bar


def press(session, game, bar, x, y):
    """A click at a point of the game window's area below its menu bar."""
    session.click(game, x, bar + y)


PLAY = (56, 348)
TEN = (180, 388)
ALL_IN = (112, 432)


def play_and_exit(session):
    game, bar = session.enter_game()

    press(session, game, bar, *PLAY)  # no stake yet
    session.wait_for("the message box", lambda: session.titled("Сделайте ставку!"))
    print("message box \"Сделайте ставку!\" shown")
    session.key("Return")
    session.wait_for("the message box to close", lambda: not session.titled("Сделайте ставку!"))

    press(session, game, bar, *TEN)
    press(session, game, bar, *PLAY)
    time.sleep(0.5)
    if session.titled("Сделайте ставку!"):
        raise Failure("the stake of $10 was not taken")
    if not session.titled(TITLE):
        raise Failure("the game window went away after a stake of $10")
    print("a stake of $10 played")

    before = {shown[0] for shown in session.shown_windows()}
    session.click(game, 20, bar // 2)  # "Игра"

    def popup():
        for wid, _, width, height in session.shown_windows():
            if wid not in before:
                return wid, width, height
        return None
    menu, width, height = session.wait_for("the menu \"Игра\"", popup)
    session.click(menu, width // 2, height * 7 // 8)  # "Выход", the last of four items
    session.wait_for_exit()


def bankruptcy(session):
    game, bar = session.enter_game()

    def game_over():
        for wid, title, width, height in session.shown_windows():
            # Untitled: the X server is told only the program's name.
            if (width, height) == GAME_OVER_SIZE and title != TITLE:
                return wid
        return None

    for spin in range(1, 200):
        press(session, game, bar, *ALL_IN)
        press(session, game, bar, *PLAY)
        if not session.titled(TITLE) or game_over():
            break
    over = session.wait_for("the game-over window", game_over)
    session.wait_for("the game window to go", lambda: not session.titled(TITLE))
    print(f"bankrupt after {spin} spins: game window gone, game-over window shown")
    # The window manager learns from these two properties that the window
    # stays out of the task bar and may only be closed.
    state = session.xprop(over, "_NET_WM_STATE")
    for wanted in ("_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"):
        if wanted not in state:
            raise Failure(f"the game-over window lacks {wanted}: {state}")
    motif = session.xprop(over, "_MOTIF_WM_HINTS")
    if "0x3, 0x20, 0x0, 0x0, 0x0" not in motif:
        raise Failure(f"the game-over window's Motif hints are not close only: {motif}")
    session.key("Return")
    session.wait_for_exit()


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in ("play_and_exit", "bankruptcy"):
        print(__doc__)
        return 2
    session = Session(sys.argv[1])
    try:
        session.use_display()
        session.start_game()
        globals()[sys.argv[2]](session)
        return 0
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        session.stop()
        output = session.program_output()
        if output:
            print("program output:\n" + output)


if __name__ == "__main__":
    sys.exit(main())
