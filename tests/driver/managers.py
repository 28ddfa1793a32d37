"""The window managers of the desktops players run, each started headless on
the tests' X server with what its desktop would give it.

A manager that cannot start raises Skip with the reason: not installed, a
package it needs missing, or it ended or never took the screen.
"""

import os
import shutil
import subprocess
import time

from Xlib import Xatom

from windows import prop


class Skip(Exception):
    pass


class Manager:
    def __init__(self, name, command, packages, needs_bus=False):
        self.name = name
        self.command = command
        # Debian packages: the manager's own first, then what it needs to
        # draw frames or read its settings.
        self.packages = packages
        self.needs_bus = needs_bus


MANAGERS = {m.name: m for m in (
    Manager("openbox", ["openbox", "--sm-disable"], ["openbox"]),
    Manager("mutter", ["mutter", "--x11", "--replace", "--sm-disable"], ["mutter"]),
    # Without the Breeze decoration KWin draws no frames at all.
    Manager("kwin_x11", ["kwin_x11", "--replace"], ["kwin-x11", "kwin-style-breeze"]),
    # xfwm4 reads its settings from xfconfd over the session bus.
    Manager("xfwm4", ["xfwm4", "--replace"], ["xfwm4"], needs_bus=True),
    # Both read their settings schemas; without them they abort at start.
    Manager("marco", ["marco", "--replace"], ["marco", "mate-settings-daemon-common"]),
    Manager("muffin", ["muffin", "--replace"], ["muffin", "cinnamon-settings-daemon"]),
)}

WAIT = 20.0


def installed(package):
    result = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package],
                            capture_output=True, text=True)
    return result.returncode == 0 and "install ok installed" in result.stdout


def start(name, d, env):
    """Starts the manager on display d; returns its process once it manages
    the screen."""
    manager = MANAGERS[name]
    if not shutil.which(manager.command[0]):
        raise Skip(f"{name} is not installed (Debian package {manager.packages[0]})")
    missing = [p for p in manager.packages[1:] if not installed(p)]
    if missing:
        raise Skip(f"{name} needs the Debian package {', '.join(missing)}")
    if manager.needs_bus and not env.get("DBUS_SESSION_BUS_ADDRESS"):
        raise Skip(f"{name} needs a session bus (run under dbus-run-session)")
    log = open(os.path.join(env["HOME"], f"{name}.log"), "w+b")
    process = subprocess.Popen(manager.command, env=env, stdout=log, stderr=subprocess.STDOUT)
    root = d.screen().root
    selection = d.intern_atom("WM_S0")
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        if process.poll() is not None:
            log.seek(0)
            tail = log.read().decode(errors="replace").strip().splitlines()[-3:]
            raise Skip(f"{name} ended with status {process.returncode}: " + " / ".join(tail))
        # Managing: it owns the screen's selection and names itself on its
        # check window.
        check = prop(d, root, "_NET_SUPPORTING_WM_CHECK", Xatom.WINDOW)
        if check and d.get_selection_owner(selection) != 0:
            window = d.create_resource_object("window", check[0])
            if prop(d, window, "_NET_WM_NAME") is not None:
                # The check window comes a moment before the manager takes
                # its first client; a program mapped in between goes unframed.
                time.sleep(0.3)
                return process
        time.sleep(0.05)
    process.terminate()
    raise Skip(f"{name} did not take the screen within {WAIT:.0f} s")
