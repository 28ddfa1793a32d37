#!/usr/bin/env python3
"""The real game under a real window manager (openbox on an X server of its
own), where the window manager, not Qt, has the last word on focus, frames,
placement and minimising.

Usage: wm_tests.py <path to zvonkopad> <scenario>
Scenarios: game_over_comes_back, box_keeps_keyboard, windows_centred, hand_overs_paint
Exits 77 (skipped) where openbox cannot start; run it under scripts/withXvfb.sh.
"""

import sys
import time

import wmsession as w
from wmsession import Failure

YELLOW = 0xFFFFC0  # the game-over caption's background
BANK_YELLOW = 0xE9B436  # the bank display
REC = (368, 348)  # "Добавить в рекорды"
HUNDRED = (372, 388)  # "$100"


def game_painted(s):
    game = s.game_window()
    if game and s.is_viewable(game):
        bar = s.client_size(game)[1] - w.GAME_CLIENT_HEIGHT
        if s.pixel(game, 20, bar + 320) == BANK_YELLOW:
            return game
    return None


def game_over_painted(s):
    window = s.game_over_window()
    if window and s.pixel(window, 3, 3) == YELLOW:
        return window
    return None


def message_box(s):
    return s.find(lambda window, size: size[0] < 300 and size[1] < 150)


def enter_game(s):
    start = s.wait_for("the start window", s.start_window)
    s.click(start, *w.START_PLAY)
    return s.wait_for("the game window painted", lambda: game_painted(s))


def go_bankrupt(s, game):
    """All in and play until a spin empties the bank; returns the moment of
    the last "Играть"."""
    for _ in range(300):
        w.game_press(s, game, *w.ALL_IN)
        pressed = time.monotonic()
        w.game_press(s, game, *w.PLAY)
        s.d.sync()
        time.sleep(0.03)
        if s.game_over_window() or not s.is_viewable(game):
            return pressed
        if message_box(s):  # a click that came too early for the stake
            s.key("Return")
            s.wait_for("the message box to close", lambda: not message_box(s))
    raise Failure("300 spins all in without a bankruptcy")


def game_over_comes_back(s):
    game = enter_game(s)
    go_bankrupt(s, game)
    window = s.wait_for("the game-over window painted", lambda: game_over_painted(s))
    for attempt in range(3):
        s.iconify(window)
        # Either the minimise never shows, or it is undone within the second.
        time.sleep(0.05)
        s.wait_for("the game-over window back after a minimise",
                   lambda: s.is_viewable(window) and s.wm_state(window) == 1
                   and game_over_painted(s), timeout=1.0)
        print(f"minimise {attempt + 1}: back and painted")
    if "_NET_WM_STATE_HIDDEN" in s.net_wm_state(window):
        raise Failure("the window manager still counts the window as hidden")
    s.key("Return")  # "OK" has the keyboard again
    status = s.wait_for_exit()
    if status != 0:
        raise Failure(f"the program ended with status {status}")


def box_keeps_keyboard(s):
    game = enter_game(s)
    bar = s.client_size(game)[1] - w.GAME_CLIENT_HEIGHT

    def no_stake():
        w.game_press(s, game, *w.PLAY)

    def over_the_bank():
        for _ in range(11):  # 1100 > 1000 on the eleventh press
            w.game_press(s, game, *HUNDRED)
            time.sleep(0.02)
            if message_box(s):
                return

    openings = {"Сделайте ставку!": no_stake, "Не хватает денег": over_the_bank}
    # Points of the blocked game window away from the box, which stands
    # centred on the screen: the picture, the menu bar, a stake button.
    clicks = {"picture": (40, bar + 80), "menu bar": (20, bar // 2), "$1": (52, bar + 388)}
    # "at once": the click comes while the box is still being mapped.
    for name, opening in openings.items():
        for where, point in clicks.items():
            for key, at_once in (("Return", False), ("Escape", False), ("Return", True)):
                opening()
                if at_once:
                    s.click(game, *point)
                box = s.wait_for(f"the box {name}", lambda: message_box(s))
                time.sleep(0.1)
                s.click(game, *point)
                time.sleep(0.3)  # the window manager's focus change comes through
                s.key(key)
                try:
                    s.wait_for("the box to close", lambda: not message_box(s), timeout=2.0)
                except Failure:
                    raise Failure(f"{key} after a click on the {where} left the box "
                                  f"{name} open; keyboard on {s.d.get_input_focus().focus.id:#x}, "
                                  f"box {box.id:#x}")
                print(f"{name}: {key} after a click on the {where}"
                      f"{' (also at once)' if at_once else ''} closes the box")
                w.game_press(s, game, 300, 432)  # "Сброс" for the next round
                time.sleep(0.05)


def windows_centred(s):
    cx, cy = s.screen_size[0] / 2, s.screen_size[1] / 2

    def check(name, window, framed=True):
        time.sleep(0.2)  # the frame and its extents arrive after the map
        x, y, width, height = s.frame(window)
        if framed and width == s.client_size(window)[0]:
            raise Failure(f"{name}: no frame around the window")
        dx, dy = x + width / 2 - cx, y + height / 2 - cy
        print(f"{name}: frame {width}x{height} at {x},{y}, off centre by {dx:+}, {dy:+}")
        if abs(dx) > 1 or abs(dy) > 1:
            raise Failure(f"{name} is not centred as the player sees it")

    def sized(size):
        return lambda: s.find(lambda window, shown: shown == size)

    start = s.wait_for("the start window", s.start_window)
    check("start", start)
    s.click(start, 204, 24)  # "О программе"
    about = s.wait_for("the About window", sized(w.ABOUT_SIZE))
    check("About", about)
    s.activate(start)
    time.sleep(0.2)
    s.click(start, 336, 24)  # "Комбинации"
    check("combinations", s.wait_for("the combinations window", sized(w.COMBO_SIZE)))
    s.activate(start)
    time.sleep(0.2)
    s.click(start, *w.START_PLAY)
    game = s.wait_for("the game window painted", lambda: game_painted(s))
    check("game", game)
    w.game_press(s, game, *REC)
    check("records", s.wait_for("the records window", sized(w.RECORDS_SIZE)))
    s.activate(game)
    time.sleep(0.2)
    go_bankrupt(s, game)
    check("game over", s.wait_for("the game-over window", lambda: game_over_painted(s)),
          framed=False)


def hand_overs_paint(s):
    """"Начать игру!" and the bankruptcy each paint their new window within
    a second, 20 runs in a row."""
    slowest = {"start": 0.0, "bankruptcy": 0.0}
    for run in range(20):
        if run:
            s.start_game()
        start = s.wait_for("the start window", s.start_window)
        time.sleep(0.1)
        pressed = time.monotonic()
        s.click(start, *w.START_PLAY)
        game = s.wait_for("the game window painted", lambda: game_painted(s), timeout=1.0)
        slowest["start"] = max(slowest["start"], time.monotonic() - pressed)
        pressed = go_bankrupt(s, game)
        s.wait_for("the game-over window painted", lambda: game_over_painted(s),
                   timeout=1.0)
        slowest["bankruptcy"] = max(slowest["bankruptcy"], time.monotonic() - pressed)
        s.key("Return")
        if s.wait_for_exit() != 0:
            raise Failure("the program ended with an error")
    print("slowest hand-overs in 20 runs: " +
          ", ".join(f"{name} {seconds:.3f} s" for name, seconds in slowest.items()))


SCENARIOS = {f.__name__: f for f in
             (game_over_comes_back, box_keeps_keyboard, windows_centred, hand_overs_paint)}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in SCENARIOS:
        print(__doc__)
        return 2
    return w.run(SCENARIOS[sys.argv[2]], sys.argv[1])


if __name__ == "__main__":
    sys.exit(main())
