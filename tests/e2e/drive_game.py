#!/usr/bin/python3
"""Plays the real game on an X server of its own with no window manager,
clicking where the game reports its controls.

Usage: drive_game.py <path to zvonkopad> play_and_exit|bankruptcy
Run it under scripts/withXvfb.sh and tests/a11y/privateSession.sh.

play_and_exit: the start window alone, "Начать игру!" leads into the game
window, "Играть" without a stake shows its message box, a stake of $10 is
played, and "Выход" from the menu "Игра" ends the program with status 0.

bankruptcy: "Ва Банк" and "Играть" until a spin empties the bank, the game
window goes and the untitled game-over window comes; Enter on its focused
"OK" ends the program with status 0.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "driver"))

import session as x  # noqa: E402
from session import Failure  # noqa: E402


def enter_game(s):
    start = s.wait_for("the start window alone",
                       lambda: len(s.shown()) == 1 and s.start_window())
    print("start window shown alone")
    s.press(start, "Начать игру!")
    game = s.wait_for("the game window", s.game_painted)
    s.wait_for("the start window to go", lambda: not s.start_window())
    print("game window shown, start window gone")
    return game


def play_and_exit(s):
    game = enter_game(s)

    s.press(game, "Играть")  # no stake yet
    box = s.wait_for("the message box", lambda: s.message_box("Сделайте ставку!"))
    print("message box \"Сделайте ставку!\" shown")
    s.wait_for("the message box with the keyboard", lambda: s.has_keyboard(box))
    s.key("Return")
    s.wait_for("the message box to close", lambda: not s.message_box())

    s.press(game, "$10")
    bank = s.drawn(game, "Банк")
    s.press(game, "Играть")
    # Every outcome moves the bank: the least win pays twice the stake.
    try:
        s.wait_for("the spin's outcome in the bank display",
                   lambda: s.drawn(game, "Банк") not in (bank, None))
    except Failure:
        raise Failure("the stake of $10 was not taken"
                      + (": a message box came" if s.message_box() else ""))
    if s.message_box():
        raise Failure("a message box came with the spin of $10")
    if not s.game_window():
        raise Failure("the game window went away after a stake of $10")
    print("a stake of $10 played")

    s.choose(game, "Игра", "Выход")
    if s.wait_for_exit() != 0:
        raise Failure(f"the program ended with status {s.game.returncode}")
    print("the program ended with status 0")


def bankruptcy(s):
    game = enter_game(s)
    for spin in range(1, 200):
        s.press(game, "Ва Банк")
        bank = s.drawn(game, "Банк")
        s.press(game, "Играть")
        s.wait_for("the spin's outcome",
                   lambda: not s.is_viewable(game) or s.game_over_window()
                   or s.drawn(game, "Банк") not in (bank, None))
        # An empty bank ends the game; the game window stays until the
        # game-over window has drawn itself.
        if not s.game_window() or s.game_over_window() or s.reads("Банк") in ("Банк: 0", None):
            break
    over = s.wait_for("the game-over window", s.game_over_window)
    s.wait_for("the game window to go", lambda: not s.game_window())
    print(f"bankrupt after {spin} spins: game window gone, game-over window shown")
    # The window manager learns from these two properties that the window
    # stays out of the task bar and may only be closed.
    state = s.net_wm_state(over)
    for wanted in ("_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"):
        if wanted not in state:
            raise Failure(f"the game-over window lacks {wanted}: {sorted(state)}")
    motif = list(s.prop(over, "_MOTIF_WM_HINTS") or [])
    # flags: functions and decorations; functions: close only; no decorations
    if motif[:3] != [0x3, 0x20, 0x0]:
        raise Failure(f"the game-over window's Motif hints are not close only: {motif}")
    # Return once the window has the keyboard, as a player presses it: on a
    # loaded machine the program may focus it a moment after the map.
    s.wait_for("the game-over window with the keyboard", lambda: s.has_keyboard(over))
    s.key("Return")
    if s.wait_for_exit() != 0:
        raise Failure(f"the program ended with status {s.game.returncode}")
    print("the program ended with status 0")


SCENARIOS = {f.__name__: f for f in (play_and_exit, bankruptcy)}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in SCENARIOS:
        print(__doc__)
        return 2
    return x.run(SCENARIOS[sys.argv[2]], sys.argv[1])


if __name__ == "__main__":
    sys.exit(main())
