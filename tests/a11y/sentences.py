"""The sentences the game announces, as the tests that listen read them:
the cars by the game's own names (windows/SymbolNames.h), and what a spin says."""

import re

CARS = ("Белый седан", "Пурпурный внедорожник", "Серо-голубой седан",
        "Серебристый хэтчбек", "Бежевый минивэн", "Золотой седан")
TRIPLES = ("Три белых седана", "Три пурпурных внедорожника", "Три серо-голубых седана",
           "Три серебристых хэтчбека", "Три бежевых минивэна", "Три золотых седана")
OPENING = f"{CARS[5]}, {CARS[5].lower()}, {CARS[5].lower()}. Банк 1000. Ставка 0. Звание: Игрок."

_CAR = "|".join(re.escape(c) for c in CARS)
_LOSS = re.compile(rf"({_CAR}), ({_CAR.lower()}), ({_CAR.lower()})\. Проигрыш (\d+)\. Банк (\d+)\.")
_WIN = re.compile(r"(" + "|".join(TRIPLES) + r")! Выигрыш (\d+)\. Банк (\d+)\.")


def spin(sentence):
    """(stake lost or None, bank) told by a spin's sentence, or None if it is none."""
    loss = _LOSS.search(sentence)
    if loss:
        return int(loss.group(4)), int(loss.group(5))
    win = _WIN.search(sentence)
    if win:
        return None, int(win.group(3))
    return None
