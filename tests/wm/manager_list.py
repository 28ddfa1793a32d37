#!/usr/bin/python3
"""The places that name the window managers and sessions for a reader say
the same as their one list, tests/driver/managers.txt: the README's account
of the window-manager tests and the Makefile's account of `make fuzz`.
(CMake and scripts/install-deps.sh --test read the list itself.)

Usage: manager_list.py <source tree>
"""

import os
import re
import sys


def read_list(path):
    rows = []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            words = line.split("#", 1)[0].split()
            if words:
                rows.append((words[0], words[1]))
    return rows


def paragraph(text, marker):
    """The paragraph (up to a blank line) that holds marker, or None."""
    for block in re.split(r"\n\s*\n", text):
        if marker in block:
            return block
    return None


def named(text, name):
    """Whether the text names the manager (the list writes gnome_shell for
    GNOME Shell)."""
    spellings = {"gnome_shell": ("gnome_shell", "GNOME Shell")}.get(name, (name,))
    flat = " ".join(text.split())
    return any(re.search(rf"(?<![\w-]){re.escape(s)}(?![\w-])", flat) for s in spellings)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    tree = sys.argv[1]
    rows = read_list(os.path.join(tree, "tests/driver/managers.txt"))
    with open(os.path.join(tree, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    with open(os.path.join(tree, "Makefile"), encoding="utf-8") as f:
        makefile = f.read()
    # The fuzz runs share their events between the X managers alone.
    fuzz = "\n".join(line for line in makefile.splitlines() if line.startswith("#"))
    places = {
        "the README's paragraph on `ctest -L wm`": (paragraph(readme, "ctest -L wm"),
                                                  [n for n, _ in rows]),
        "the Makefile's comment on make fuzz": (paragraph(fuzz, "make fuzz"),
                                                [n for n, kind in rows if kind != "session"]),
    }
    faults = []
    for place, (text, names) in places.items():
        if text is None:
            faults.append(f"{place} is missing")
            continue
        faults += [f"{place} does not name {n}" for n in names if not named(text, n)]
    for fault in faults:
        print(f"FAILED: {fault} (tests/driver/managers.txt lists it)")
    if not faults:
        print(f"passed: {len(rows)} managers and sessions named alike")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
