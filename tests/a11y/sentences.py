"""The sentences the game announces, as the tests that listen read them:
the cars by the game's own names (windows/SymbolNames.h), and what a spin says."""

import os
import re

CARS = ("Белый седан", "Пурпурный внедорожник", "Серо-голубой седан",
        "Серебристый хэтчбек", "Бежевый минивэн", "Золотой седан")
TRIPLES = ("Три белых седана", "Три пурпурных внедорожника", "Три серо-голубых седана",
           "Три серебристых хэтчбека", "Три бежевых минивэна", "Три золотых седана")

def _payouts():
    """The rules' PayoutTable, the stake's multiplier for three of a symbol."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "..", "rules", "GameState.h"), encoding="utf-8") as rules:
        table = re.search(r"PayoutTable\{([\d, ]+)\}", rules.read())
    return tuple(int(m) for m in table.group(1).split(","))


PAYOUTS = _payouts()
OPENING = f"{CARS[5]}, {CARS[5].lower()}, {CARS[5].lower()}. Банк 1000. Ставка 0. Звание: Игрок."

_CAR = "|".join(re.escape(c) for c in CARS)
_LOSS = re.compile(rf"({_CAR}), ({_CAR.lower()}), ({_CAR.lower()})\. Проигрыш (\d+)\. Банк (\d+)\.")
_WIN = re.compile(r"(" + "|".join(TRIPLES) + r")! Выигрыш (\d+)\. Банк (\d+)\.")


def loss(reels, lost, bank):
    """What a losing spin of those three symbol indices says."""
    left, middle, right = (CARS[k] for k in reels)
    return f"{left}, {middle.lower()}, {right.lower()}. Проигрыш {lost}. Банк {bank}."


def win(symbol, stake):
    """What a win of three of that symbol says when the stake was the whole
    bank, which is then the prize alone."""
    prize = stake * PAYOUTS[symbol]
    return f"{TRIPLES[symbol]}! Выигрыш {prize}. Банк {prize}."


def spin(sentence):
    """(stake lost or None, bank) told by a spin's sentence, or None if it is none."""
    loss = _LOSS.search(sentence)
    if loss:
        return int(loss.group(4)), int(loss.group(5))
    win = _WIN.search(sentence)
    if win:
        return None, int(win.group(3))
    return None
