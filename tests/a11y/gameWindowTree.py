#!/usr/bin/python3
"""Reads the game window over AT-SPI the way a screen reader does: the start
window's button starts the game, the bank, the stake and the three reels carry
names and descriptions, and one turn ($10, then "Играть") shows up in the tree.
The game runs in the POSIX locale, as on a fresh machine with no locale set:
its titles, its message box and a Cyrillic name typed into the records window
must still come out right.

Usage: gameWindowTree.py PROGRAM, inside a D-Bus session with DISPLAY set and
Qt's accessibility forced on."""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "driver"))

import session as x  # noqa: E402

CARS = {"Белый седан", "Пурпурный внедорожник", "Серо-голубой седан",
        "Серебристый хэтчбек", "Бежевый минивэн", "Золотой седан"}
OPENING_CAR = "Золотой седан"
REELS = ("Левый барабан", "Средний барабан", "Правый барабан")
NAME = "Иван Грозный"
STEP_SECONDS = 20
WHOLE_SECONDS = 100

step = "start"


def fail(message):
    print(f"FAIL ({step}): {message}", file=sys.stderr)
    sys.exit(1)


def onWatchdog(signum, frame):
    fail(f"no answer within {WHOLE_SECONDS} s; an AT-SPI call is blocked")


def accessibilityBusAddress():
    try:
        reply = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--reply-timeout=5000",
             "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
            capture_output=True, text=True, timeout=10)
    except (OSError, subprocess.TimeoutExpired) as error:
        fail(f"the accessibility bus did not answer: {error}")
    if reply.returncode != 0:
        fail("the accessibility bus (at-spi-bus-launcher) did not start: "
             + reply.stderr.strip())
    return reply.stdout.strip().splitlines()[-1]


def waitFor(what, probe):
    """probe() until it gives something other than None, for STEP_SECONDS."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    deadline = time.monotonic() + STEP_SECONDS
    while time.monotonic() < deadline:
        # Lets the library take the game's change events into its cache.
        while context.iteration(False):
            pass
        found = probe()
        if found is not None:
            return found
        time.sleep(0.1)
    fail(f"{what} did not appear within {STEP_SECONDS} s")


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find(root, predicate):
    return pyatspi.findDescendant(root, lambda n: n is not None and predicate(n))


def press(button):
    actions = button.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == "Press":
            actions.doAction(i)
            return
    fail(f"the button '{button.name}' offers no Press action")


def xdotool(*args):
    """Keys through the X server; xdotool reads its text in UTF-8 whatever our locale."""
    subprocess.run(["xdotool", *args], check=True, timeout=30,
                   env={**os.environ, "LC_ALL": "C.UTF-8"})


def window(app, title, hasControl):
    for top in app:
        if top is not None and top.name == title and showing(top) and find(top, hasControl):
            return top
    return None


def main():
    global step, pyatspi
    signal.signal(signal.SIGALRM, onWatchdog)
    signal.alarm(WHOLE_SECONDS)

    step = "accessibility bus"
    accessibilityBusAddress()
    try:
        import pyatspi
    except ImportError as error:
        fail(f"pyatspi is missing (python3-pyatspi): {error}")
    # The registry must be up before the game starts, or the game registers nowhere.
    pyatspi.Registry.getDesktop(0)

    # A Russian keyboard, as the player who types the name has: xdotool then
    # finds every letter on a key of its own instead of remapping a spare
    # key for each, which the game may read before it sees the new map.
    xdotool_env = {**os.environ, "LC_ALL": "C.UTF-8"}
    subprocess.run(["setxkbmap", "-layout", "ru"], check=True, timeout=30, env=xdotool_env)

    # The session starts the game in the POSIX locale, after the registry.
    session = x.Session(sys.argv[1])
    try:
        session.start()
        step = "start window"
        app = waitFor("the game on the accessibility bus",
                      lambda: session.places.application(session.game.pid))
        start = waitFor("the start window", lambda: window(
            app, "Звонкопад", lambda n: n.name == "Начать игру!"))
        press(find(start, lambda n: n.name == "Начать игру!"))

        step = "game window"
        frame = waitFor("the game window", lambda: window(
            app, "Звонкопад", lambda n: n.description == "Банк"))
        bank = find(frame, lambda n: n.description == "Банк")
        stake = find(frame, lambda n: n.description == "Ставка")
        if stake is None:
            fail("no control described as 'Ставка'")
        # A reel holds its six boxes; its name says the car it shows.
        reels = [find(frame, lambda n, name=name: n.name.startswith(name + ": ")
                      and n.childCount == 6) for name in REELS]
        for name, reel in zip(REELS, reels):
            if reel is None:
                fail(f"no control named '{name}'")
        opening = (bank.name, stake.name, [reel.description for reel in reels])
        if opening != ("Банк: 1000", "Ставка: 0", [OPENING_CAR] * 3):
            fail(f"the game window opens with bank, stake, reels = {opening}")

        step = "message box"
        press(find(frame, lambda n: n.name == "Играть"))
        box = waitFor("the box «Сделайте ставку!»", lambda: window(
            app, "Сделайте ставку!", lambda n: n.name == "Сделайте ставку!"))
        press(find(box, lambda n: n.name == "OK"))
        waitFor("the box to close", lambda: None if window(
            app, "Сделайте ставку!", lambda n: True) else True)

        step = "one turn"
        press(find(frame, lambda n: n.name == "$10"))
        waitFor("the stake of 10", lambda: True if stake.name == "Ставка: 10" else None)
        stakeOfTen = stake.name
        press(find(frame, lambda n: n.name == "Играть"))
        waitFor("the stake back at 0", lambda: True if stake.name == "Ставка: 0" else None)
        cars = [reel.description for reel in reels]
        for name, car in zip(REELS, cars):
            if car not in CARS:
                fail(f"{name} is described as '{car}', which is no car of the game")
        for name, reel in zip(REELS, reels):
            shown = [box for box in reel if box is not None and showing(box)]
            if len(shown) != 1:
                fail(f"{name} shows {len(shown)} pictures at once")
        won = len(set(cars)) == 1
        score = int(bank.name.removeprefix("Банк: "))
        if (won and score <= 990) or (not won and score != 990):
            fail(f"after a stake of 10 on {cars} the bank reads {bank.name}")

        step = "records"
        press(find(frame, lambda n: n.name == "Добавить в рекорды"))
        records = waitFor("the records window", lambda: window(
            app, "Рекорды", lambda n: n.name == "Назад в игру"))

        def focusedNameBox():
            box = find(records, lambda n: n.getState().contains(pyatspi.STATE_FOCUSED)
                       and n.getState().contains(pyatspi.STATE_EDITABLE))
            return box if box is not None else None
        # The focus opens in the name box of the row just taken, row 1.
        nameBox = waitFor("the focus in an open name box", focusedNameBox)
        if nameBox.name != "Имя, строка 1":
            fail(f"the focus opens in «{nameBox.name}», not in row 1's name box")
        # The keys come through the X server; xdotool reads its text in UTF-8.
        xdotool("type", "--delay", "40", NAME)
        text = nameBox.queryText()
        try:
            waitFor(f"the name «{NAME}» in the box", lambda: True if text.getText(0, -1) == NAME
                    else None)
        except SystemExit:
            print(f"the box holds «{text.getText(0, -1)}»", file=sys.stderr)
            raise

        rank = find(frame, lambda n: n.name == "Ваше звание:")
        title = rank.parent[rank.getIndexInParent() + 1].name
        print("A screen reader hears, in one turn:")
        print(f"  «$10, кнопка» -> «{stakeOfTen}»")
        print("  «Играть, кнопка» -> " + ", ".join(
            f"«{name}: {car}»" for name, car in zip(REELS, cars)))
        print(f"  «{bank.name}», «{stake.name}», «{title}»")
        print(f"and in the POSIX locale the records window took the typed name «{NAME}»")
    finally:
        session.stop()


if __name__ == "__main__":
    main()
