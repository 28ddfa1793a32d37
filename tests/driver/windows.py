"""The program's windows as the tests know them, and how they are found on
the X server.

The registry, tests/windows/support/windows.json, describes every window:
its objectName, title, client size (below the menu bar where it has one)
and the controls that open it; the window tests read the same file. A
window is found on the X server by the one lookup of scripts/xwindows.py
(by the program's process, told apart by _NET_WM_NAME), which the tools
share with the tests.
"""

import json
import os
import sys

_root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(_root, "scripts"))

from xwindows import (TITLE_MARK, is_viewable, prop, title, top_level_windows,  # noqa: E402,F401
                      utf8, visible_title, windows_of)

REGISTRY = os.path.join(_root, "tests", "windows", "support", "windows.json")

with open(REGISTRY, encoding="utf-8") as _file:
    WINDOWS = {w["name"]: w for w in json.load(_file)["windows"]}


class Unregistered(KeyError):
    def __str__(self):
        return (f"the window {self.args[0]} is not in the window registry, "
                "tests/windows/support/windows.json")


def registered(name):
    """The registry's entry for the window of that objectName."""
    try:
        return WINDOWS[name]
    except KeyError:
        raise Unregistered(name) from None


def size(name):
    """The window's client size; below the menu bar for the game window."""
    width, height = registered(name)["size"]
    return width, height


def window_title(name):
    return registered(name)["title"]


def opening(name, way=0):
    """How the player opens the window: the window to press in and the
    presses, each {"control", "caption", and "menu" for a menu item}."""
    ways = registered(name)["opens"]
    return ways[way] if ways else None
