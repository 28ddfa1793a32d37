#!/usr/bin/python3
"""The installed game as a player meets it, on the X server and D-Bus session
that debian/tests/plays-a-turn gives it: the start window opens titled
«Звонкопад» at its size; «Выход!» there ends the program with status 0; in a
second run «Начать игру!» brings the game window, a spin with «$10» changes
the bank as the payout table says, and «Игра» → «Выход» ends it with status 0.

Clicks go through the X server (xdotool) where the game reports its controls
over the accessibility bus; what the windows show is read from there too. The
game runs in the POSIX locale, as on a fresh machine with no locale set."""

import os
import signal
import subprocess
import sys
import time

PROGRAM = "/usr/games/zvonkopad"
TITLE = "Звонкопад"
START_SIZE = (400, 297)
# The cars of the reels by symbol, and what three equal ones pay, as a
# multiple of the stake (the combinations window shows the same).
CARS = ["Белый седан", "Пурпурный внедорожник", "Серо-голубой седан",
        "Серебристый хэтчбек", "Бежевый минивэн", "Золотой седан"]
PAYOUT = [2, 5, 10, 30, 50, 100]
REELS = ("Левый барабан", "Средний барабан", "Правый барабан")
WAIT = 20

step = "start"


def fail(message):
    print(f"FAIL ({step}): {message}", file=sys.stderr)
    sys.exit(1)


def pump():
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, probe):
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        pump()
        found = probe()
        if found is not None:
            return found
        time.sleep(0.1)
    fail(f"{what} did not happen within {WAIT} s")


def xdotool(*args):
    # xdotool reads and writes its text in UTF-8 whatever our locale.
    return subprocess.run(["xdotool", *args], check=True, timeout=30, capture_output=True,
                          text=True, env={**os.environ, "LC_ALL": "C.UTF-8"}).stdout


def start():
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
    env.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    game = subprocess.Popen([PROGRAM], env=env)
    return game, wait_for("the game on the accessibility bus", lambda: application(game.pid))


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # the first run's, gone
            continue
    return None


def find(root, predicate):
    return pyatspi.findDescendant(root, lambda n: n is not None and predicate(n))


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def window(app, predicate):
    """The showing top-level window titled TITLE with a control that fits."""
    for top in app:
        if top is not None and top.name == TITLE and showing(top) and find(top, predicate):
            return top
    return None


def click(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(e.x + e.width // 2), str(e.y + e.height // 2), "click", "1")


def control(top, name):
    """A shown control by its name or description; a display's or a reel's
    name says what it is before its value («Банк: 1000»)."""
    found = wait_for(f"the control «{name}»", lambda: find(
        top, lambda n: (name in (n.name, n.description) or n.name.startswith(name + ": "))
        and showing(n)))
    return found


def value(display):
    """What a display shows, as its name tells it after what it is."""
    return display.name.rpartition(": ")[2]


def start_window(game, app):
    """The start window, checked as X shows it: its title and its size."""
    top = wait_for("the start window", lambda: window(app, lambda n: n.name == "Начать игру!"))
    ids = wait_for("the start window on the X server", lambda: xdotool(
        "search", "--onlyvisible", "--pid", str(game.pid), "--name", "").split() or None)
    shown = []
    for id in ids:
        name = xdotool("getwindowname", id).strip()
        geometry = xdotool("getwindowgeometry", "--shell", id)
        size = dict(line.split("=") for line in geometry.split())
        shown.append((name, (int(size["WIDTH"]), int(size["HEIGHT"]))))
    if (TITLE, START_SIZE) not in shown:
        fail(f"the shown windows are {shown}, none is «{TITLE}» of {START_SIZE}")
    return top


def ended(game):
    try:
        status = game.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        game.kill()
        fail(f"the program still runs {WAIT} s later")
    if status != 0:
        fail(f"the program ended with status {status}")


def exit_from_start():
    global step
    step = "«Выход!» in the start window"
    game, app = start()
    click(control(start_window(game, app), "Выход!"))
    ended(game)
    print("start window «Звонкопад» 400x297; «Выход!» ended the program with status 0")


def play_a_turn():
    global step
    step = "«Начать игру!»"
    game, app = start()
    click(control(start_window(game, app), "Начать игру!"))
    frame = wait_for("the game window", lambda: window(app, lambda n: n.description == "Банк"))
    bank, stake = control(frame, "Банк"), control(frame, "Ставка")
    reels = [control(frame, name) for name in REELS]
    if (value(bank), value(stake)) != ("1000", "0"):
        fail(f"the game window opens with bank {value(bank)}, stake {value(stake)}")
    print("«Начать игру!» brought the game window: bank 1000, stake 0")

    step = "a spin with «$10»"
    click(control(frame, "$10"))
    wait_for("the stake of 10", lambda: True if value(stake) == "10" else None)
    click(control(frame, "Играть"))
    wait_for("the stake back at 0", lambda: True if value(stake) == "0" else None)
    cars = [reel.description for reel in reels]
    for name, car in zip(REELS, cars):
        if car not in CARS:
            fail(f"{name} shows «{car}», which is no car of the game")
    expected = 1000 - 10 + (10 * PAYOUT[CARS.index(cars[0])] if len(set(cars)) == 1 else 0)
    try:
        wait_for(f"the bank of {expected}", lambda: True if value(bank) == str(expected) else None)
    except SystemExit:
        print(f"after a stake of 10 on {cars} the bank reads {value(bank)}", file=sys.stderr)
        raise
    print(f"a spin with $10 on {cars}: bank {value(bank)}")

    step = "«Игра» → «Выход»"
    click(control(frame, "Игра"))
    item = wait_for("the menu item «Выход»", lambda: find(
        app, lambda n: n.name == "Выход" and n.getRole() == pyatspi.ROLE_MENU_ITEM
        and showing(n)))
    click(item)
    ended(game)
    print("«Игра» → «Выход» ended the program with status 0")


def main():
    global pyatspi, step
    signal.signal(signal.SIGALRM, lambda *_: fail("no answer within 180 s"))
    signal.alarm(180)
    step = "accessibility bus"
    # Started as a desktop starts it at login, before the game, which
    # registers with it only if it is there.
    subprocess.run(["dbus-send", "--session", "--print-reply", "--reply-timeout=5000",
                    "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                   check=True, timeout=30, capture_output=True)
    import pyatspi
    pyatspi.Registry.getDesktop(0)
    exit_from_start()
    play_a_turn()


if __name__ == "__main__":
    main()
