#!/usr/bin/python3
"""A whole game played with the keyboard alone while Orca listens, and what
Orca says, read from its debug log (its SPEECH OUTPUT lines): the stake, each
spin's cars and bank, a win, a new title, the message box, a place in the
records, the name saved there, the game window read in flat review, and the
end of the game.

Orca runs from Debian's package with no speech server (it logs what it would
say all the same), on the test's own X server, D-Bus session and
accessibility bus, under openbox. Where Orca is not installed it skips,
saying so; announcementsOnBus.py, which needs no Orca, checks the game's
announcements on the accessibility bus in its stead.

Usage: orcaGame.py SCRIPTED_GAME [TRANSCRIPT], inside tests/a11y/privateSession.sh,
scripts/withXvfb.sh and tests/a11y/withAccessibilityBus.sh. TRANSCRIPT, if
given, receives what Orca said, one utterance a line.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "driver"))

import sentences  # noqa: E402
import session as x  # noqa: E402
from session import Failure  # noqa: E402

READY = re.compile(r"ORCA: Starting (ATSPI registry|Atspi main event loop)")
WAIT = 30.0  # seconds for Orca to say any one thing
# "SPEECH OUTPUT: 'text'", then maybe a voice and the voice's settings.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\S+)?\s*(?:[\[{].*)?$")

LINE_BUFFERED = """import builtins
_open = builtins.open
def _lineBuffered(file, mode="r", buffering=-1, *args, **kwargs):
    if file == {log!r} and "w" in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)
builtins.open = _lineBuffered
"""


class Orca:
    """Orca on the session's display and buses, speaking into its debug log."""

    def __init__(self, env):
        self.dir = tempfile.mkdtemp(prefix="zvonkopad-orca-")
        self.log = os.path.join(self.dir, "debug.out")
        # Orca refuses to start while another Orca of the same user runs, which
        # it asks pgrep; this one has display and buses of its own, so it is
        # told there is none. (Never --replace: that kills the user's Orca.)
        stubs = os.path.join(self.dir, "bin")
        os.mkdir(stubs)
        with open(os.path.join(stubs, "pgrep"), "w") as stub:
            stub.write("#!/bin/sh\nexit 1\n")
        os.chmod(os.path.join(stubs, "pgrep"), 0o755)
        # Orca's debug file is flushed only when its buffer fills; opened
        # line-buffered, it tells what Orca says as Orca says it.
        with open(os.path.join(stubs, "sitecustomize.py"), "w") as custom:
            custom.write(LINE_BUFFERED.format(log=self.log))
        self.env = {
            **env,
            "PATH": stubs + ":" + env["PATH"],
            "PYTHONPATH": stubs,
            "HOME": self.dir,
            "XDG_CONFIG_HOME": os.path.join(self.dir, "config"),
            "XDG_DATA_HOME": os.path.join(self.dir, "data"),
            "GSETTINGS_BACKEND": "memory",
            "LC_ALL": "C.UTF-8",
            # No speech server: none is found at this address and none is
            # started, and Orca logs what it would have said.
            "SPEECHD_ADDRESS": "unix_socket:" + os.path.join(self.dir, "no-speechd.sock"),
            "SPEECHD_CMD": os.path.join(self.dir, "no-speech-dispatcher"),
        }
        self.process = None
        self.read = 0  # utterances taken by wait_for

    def start(self):
        self.process = subprocess.Popen(
            ["orca", "--debug-file=" + self.log, "-u", os.path.join(self.dir, "prefs")],
            env=self.env, stdin=subprocess.DEVNULL,
            stdout=open(os.path.join(self.dir, "output"), "w"), stderr=subprocess.STDOUT)
        # Ready once its event loop runs; the line that says so differs
        # between Orca 43 and 48.
        deadline = time.monotonic() + WAIT
        while not any(READY.search(line) for line in self.lines()):
            if self.process.poll() is not None:
                raise Failure(f"Orca ended with status {self.process.returncode}")
            if time.monotonic() > deadline:
                raise Failure(f"Orca did not start its event loop within {WAIT:.0f} s")
            time.sleep(0.05)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if not os.environ.get("ZVONKOPAD_KEEP_ORCA"):
            shutil.rmtree(self.dir, ignore_errors=True)

    def lines(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return log.read().splitlines()
        except FileNotFoundError:
            return []

    def spoken(self):
        return [m.group(1) for m in map(SPOKEN.search, self.lines()) if m]

    def wait_for(self, what, match):
        """The first utterance after those taken so far for which match()
        gives something other than None; takes the utterances up to it."""
        deadline = time.monotonic() + WAIT
        while True:
            if self.process.poll() is not None:
                raise Failure(f"Orca ended with status {self.process.returncode}")
            said = self.spoken()
            for i in range(self.read, len(said)):
                found = match(said[i])
                if found is not None:
                    self.read = i + 1
                    return found
            if time.monotonic() > deadline:
                raise Failure(f"Orca did not say {what} within {WAIT:.0f} s; it said: "
                              + " | ".join(said[self.read:]))
            time.sleep(0.05)

    def says(self, what, text):
        return self.wait_for(f"«{what}»", lambda said: said if text in said else None)

    def says_all(self, what, *texts):
        """Each of texts, in whichever order Orca says them."""
        start, last = self.read, self.read
        for text in texts:
            self.read = start
            self.says(what, text)
            last = max(last, self.read)
        self.read = last


def keys(s, *names):
    for name in names:
        if name.startswith("shift+"):
            shift = s.d.keysym_to_keycode(x.XK.XK_Shift_L)
            x.xtest.fake_input(s.d, x.X.KeyPress, shift)
            s.key(name[len("shift+"):])
            x.xtest.fake_input(s.d, x.X.KeyRelease, shift)
            s.d.sync()
        else:
            s.key(name)


def press(s, orca, moves, button, what, said):
    """Moves the focus to button with the keys of moves, as Orca tells it,
    presses it, and waits for Orca to say said (or what said() gives once
    the button is pressed)."""
    keys(s, *moves)
    orca.says(f"the focus on {button}", button)
    keys(s, "space")
    orca.says(what, said() if callable(said) else said)


def play(s, orca):
    """The game, as a blind player plays it, on the scripted reels of
    scriptedGame.cpp: a loss, a win, a loss that tells the new title, and the
    loss of the whole bank."""
    s.wait_for("the start window", s.start_window)
    orca.says("the start window's button", "Начать игру!")
    keys(s, "space")

    # The game window opens with the focus on "$1", and tells what it shows.
    orca.says("the opening bank", sentences.OPENING)
    press(s, orca, ["Tab"] * 2, "$10", "the stake", "Ставка 10")
    press(s, orca, ["Tab"] * 2, "$50", "the stake raised", "Ставка 60")
    # "Играть" is five steps on in the focus order.
    press(s, orca, ["Tab"] * 5, "Играть", "the first spin", sentences.loss((3, 4, 0), 60, 940))

    flat_review(s, orca, 940)

    keys(s, "space")  # no stake now
    orca.says("the message box", "Сделайте ставку!")
    keys(s, "Return")
    # The game window again; Orca 43 says its focused button too, Orca 48 not.
    orca.says("the game window back", "Звонкопад")

    # The records: the place, the name box, the name saved.
    keys(s, "Tab")
    orca.says("the focus on Добавить в рекорды", "Добавить в рекорды")
    keys(s, "space")
    # Orca 43 says the place first, Orca 48 the focus.
    orca.says_all("the place taken and the focus in row 1's name box",
                  "Место 1 в рекордах", "Имя, строка 1")
    subprocess.run(["xdotool", "type", "--delay", "40", "Ivan"], check=True, timeout=30,
                   env={**os.environ, "LC_ALL": "C.UTF-8"})
    keys(s, "shift+Tab")
    orca.says("row 1's OK", "OK, строка 1")
    keys(s, "space")
    # The focus moves on from the button, now hidden, as the name is saved.
    orca.says_all("the name saved and the focus on Назад в игру",
                  "Имя Ivan сохранено в строке 1.", "Назад в игру")
    keys(s, "space")
    orca.says("the focus back in the game", "Добавить в рекорды")

    # All in, and three of a kind: "Ва Банк" is four steps back from the
    # records button, "Играть" three on from it.
    press(s, orca, ["shift+Tab"] * 4, "Ва Банк", "the stake of the whole bank", "Ставка 940")
    press(s, orca, ["Tab"] * 3, "Играть", "the win", sentences.win(2, 940))
    # The bank is past the top title now: the next spin tells it first, as
    # the title display shows it.
    press(s, orca, ["shift+Tab"] * 4, "$100", "the stake of 100", "Ставка 100")
    press(s, orca, ["Tab"] * 4, "Играть", "the new title with the spin",
          lambda: f"Новое звание: {s.reads('Звание')}. " + sentences.loss((0, 1, 2), 100, 9300))
    # All in again, and the bank is gone.
    press(s, orca, ["shift+Tab"] * 3, "Ва Банк", "the stake of the whole bank", "Ставка 9300")
    pressed = orca.read
    press(s, orca, ["Tab"] * 3, "Играть", "the last spin",
          sentences.loss((5, 4, 3), 9300, 0) + " Игра окончена!!!")
    # The game-over window, named by its caption, may come before the
    # spin's sentence is said (Orca 48) or after it (Orca 43).
    orca.read = pressed
    orca.wait_for("the game-over window", lambda said: said if said.startswith("Игра окончена!!!")
                  else None)
    s.wait_for("the game-over window", s.game_over_window)
    keys(s, "Return")
    if s.wait_for_exit() != 0:
        raise Failure(f"the program ended with status {s.game.returncode}")


def flat_review(s, orca, bank):
    """The game window read line by line in Orca's flat review, from its top
    (Orca+KP_Home) down (KP_Page_Up) to the row of "Ва Банк", its last."""
    insert = s.d.keysym_to_keycode(x.XK.string_to_keysym("KP_Insert"))
    x.xtest.fake_input(s.d, x.X.KeyPress, insert)
    s.key("KP_Home")
    x.xtest.fake_input(s.d, x.X.KeyRelease, insert)
    s.d.sync()
    lines = [orca.wait_for("the top line of flat review", lambda said: said)]
    while "Ва Банк" not in lines[-1]:
        if len(lines) > 15:
            raise Failure("flat review never reached the row of «Ва Банк»: " + " | ".join(lines))
        s.key("KP_Page_Up")
        lines.append(orca.wait_for("the next line of flat review", lambda said: said))
    read = " | ".join(lines)
    for wanted in ("Ваше звание: Игрок", f"Банк: {bank}", "Ставка: 0", "Левый барабан: ",
                   "Средний барабан: ", "Правый барабан: "):
        if wanted not in read:
            raise Failure(f"flat review does not read «{wanted}»: {read}")
    return lines


def skip_without_orca():
    """Where Orca cannot run, announcementsOnBus.py checks the announcements
    themselves as they reach the accessibility bus."""
    print("SKIPPED: orca is not installed (Debian package orca); "
          "AccessibilityTest.AnnouncementsReachTheBus checks what the game "
          "announces in its stead")
    return x.SKIP


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    if not shutil.which("orca"):
        return skip_without_orca()
    s = x.Session(sys.argv[1], manager="openbox")
    orca = None
    status = 1
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        s.start(game=False)
        orca = Orca(s.env)
        orca.start()
        s.start_game()
        play(s, orca)
        print("passed")
        status = 0
    except x.Skip as skip:
        print(f"SKIPPED: {skip}")
        status = x.SKIP
    except Failure as failure:
        print(f"FAILED: {failure}")
    finally:
        if orca:
            said = orca.spoken()
            print("Orca said:\n  " + "\n  ".join(said))
            if len(sys.argv) == 3:
                with open(sys.argv[2], "w", encoding="utf-8") as transcript:
                    transcript.write("\n".join(said) + "\n")
            orca.stop()
        s.stop()
        output = s.program_output()
        if output:
            print("program output:\n" + output)
    return status


if __name__ == "__main__":
    sys.exit(main())
