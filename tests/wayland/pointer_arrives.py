#!/usr/bin/python3
"""The game on XWayland survives its first pointer: sway started headless
with no input device at all, the game's start window shown on its XWayland,
then a pointer plugged into the seat (virtual_pointer.py), as a mouse is
plugged into a laptop with only a touch screen, or a remote desktop connects.
XWayland then adds its pointer device and tells the X clients so; Qt 6.8.2's
xcb plugin crashed on that news. The game must still answer the window
manager's ping afterwards, with its window shown, for the first pointer and
for one plugged in again.

Usage: pointer_arrives.py <path to zvonkopad>
Exits 77 (skipped, with the reason) where sway or XWayland cannot run here.
"""

import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "driver"))

from Xlib.ext import xinput  # noqa: E402

import session as x  # noqa: E402
from managers import Skip  # noqa: E402
from session import Failure  # noqa: E402
from sway import outcome, start_sway  # noqa: E402
from virtual_pointer import VirtualPointer  # noqa: E402


def slave_pointers(d):
    """XWayland's pointers in use (a pointer that leaves the seat stays
    listed, disabled), less the one XTEST always has."""
    return {info.name for info in d.xinput_query_device(xinput.AllDevices).devices
            if info.use == xinput.SlavePointer and info.enabled
            and "XTEST" not in str(info.name)}


def run(program, runtime):
    sway, name, socket = start_sway(runtime)
    # The program on sway's XWayland, as a Wayland desktop would start it.
    os.environ.update(DISPLAY=name, WAYLAND_DISPLAY=os.path.join(runtime, socket),
                      XDG_SESSION_TYPE="wayland")
    s = x.Session(program)
    try:
        s.start()
        d = s.d
        if not d.has_extension("XInputExtension"):
            raise Skip("sway's XWayland has no XInput")
        before = slave_pointers(d)
        print(f"XWayland {name}, pointers before: {sorted(map(str, before)) or 'none'}")
        # Found by its title: sway tiles it to another size.
        window = s.wait_for("the start window", lambda: s.find(lambda w, _: s.title(w) == x.TITLE))
        s.wait_for("the program's answer to a ping", lambda: s.answers_ping(window, 5.0))
        pointer = VirtualPointer(runtime, socket)
        try:
            for attempt in ("first", "again"):
                pointer.plug()
                added = s.wait_for(f"XWayland's pointer ({attempt})",
                                   lambda: slave_pointers(d) - before, timeout=10.0)
                print(f"pointer plugged in ({attempt}): XWayland added {sorted(map(str, added))}")
                if not s.answers_ping(window, 5.0):
                    raise Failure(f"the program did not survive the pointer ({attempt}): "
                                  f"status {s.game.poll()}")
                if not s.is_viewable(window):
                    raise Failure(f"the start window went with the pointer ({attempt})")
                print(f"the program answers its ping with the start window shown ({attempt})")
                pointer.unplug()
                s.wait_for("XWayland's pointer to be disabled",
                           lambda: not (slave_pointers(d) - before), timeout=10.0)
        finally:
            pointer.close()
    finally:
        s.stop()
        output = s.program_output()
        if output:
            print("program output:\n" + output[-3000:])
        sway.terminate()  # with its XWayland


def propagation():
    """How the test's mounts are kept from the machine's: made private, or,
    in a chroot (scripts/inFreshDebian.sh), whose root is no mount to make
    private, left as the chroot's already private ones are."""
    with open("/proc/self/mountinfo") as mounts:
        rooted = any(line.split()[4] == "/" for line in mounts)
    return "private" if rooted else "unchanged"


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if os.getuid() == 0 and "ZVONKOPAD_OWN_X_SOCKETS" not in os.environ and shutil.which("unshare"):
        # sway's XWayland takes only the displays :0 to :32, each an abstract
        # socket (shared by the machine's network) and one in /tmp/.X11-unix,
        # whose old file it replaces where it finds no lock: on a busy
        # machine it finds none free, or takes the file of a server whose
        # lock lies in a /tmp of its own. The test runs with a network and a
        # /tmp of its own instead, as a fresh machine has.
        # Where the tree itself lies in /tmp, a /tmp of its own would hide
        # it: then only the socket directory is the test's own.
        in_tmp = any(os.path.realpath(path).startswith("/tmp/")
                     for path in (os.path.abspath(__file__), sys.argv[1]))
        own_tmp = ('mkdir -p -m 1777 /tmp/.X11-unix && mount -t tmpfs -o mode=1777 tmpfs '
                   '/tmp/.X11-unix' if in_tmp else
                   'mount -t tmpfs -o mode=1777 tmpfs /tmp && mkdir -m 1777 /tmp/.X11-unix')
        os.environ["ZVONKOPAD_OWN_X_SOCKETS"] = "1"
        os.execvp("unshare", [
            "unshare", "--mount", "--propagation", propagation(), "--net", "sh", "-c",
            own_tmp + ' && exec "$@"', "sh", sys.executable, *sys.argv])
    return outcome(lambda runtime: run(sys.argv[1], runtime))


if __name__ == "__main__":
    sys.exit(main())
