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
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "driver"))

from Xlib import X, Xatom, display as xdisplay, protocol  # noqa: E402
from Xlib.ext import xinput  # noqa: E402

import windows  # noqa: E402
from virtual_pointer import VirtualPointer  # noqa: E402

SKIP = 77
WAIT = 30.0
TITLE = "Звонкопад"


class Skip(Exception):
    pass


class Failure(Exception):
    pass


def wait_for(what, condition, timeout=WAIT):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.02)


def start_sway(runtime):
    for program, package in (("sway", "sway"), ("Xwayland", "xwayland")):
        if not shutil.which(program):
            raise Skip(f"{program} is not installed (Debian package {package})")
    told = os.path.join(runtime, "x-display")
    config = os.path.join(runtime, "sway.config")
    user = pwd.getpwuid(os.getuid()).pw_name
    teller = os.path.join(runtime, "tell-display.py")
    with open(teller, "w") as f:
        # Run by sway once its XWayland is up: lets in the test's user (its
        # XWayland admits only sway's own), then writes the display down.
        f.write(f"""import os
from Xlib import X, display
d = display.Display()
d.change_hosts(X.HostInsert, X.FamilyServerInterpreted, b"localuser\\0{user}")
d.sync()
with open("{told}.new", "w") as out:
    out.write(os.environ["DISPLAY"])
os.rename("{told}.new", "{told}")
""")
    with open(config, "w") as f:
        # XWayland at once, and its display written down for the test.
        f.write(f"xwayland force\nexec /usr/bin/python3 {teller}\n")
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": runtime,
           "XDG_RUNTIME_DIR": runtime, "LC_ALL": "C.UTF-8",
           # Headless and with no input device: the seat has no pointer.
           "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
           "WLR_RENDERER": "pixman"}
    log = open(os.path.join(runtime, "sway.log"), "w+b")
    command = ["sway", "--config", config]
    if os.getuid() == 0:
        # sway refuses to run as root; CI and the fresh Debian roots are.
        if not shutil.which("setpriv"):
            raise Skip("sway will not run as root, and setpriv (util-linux) is missing")
        os.chown(runtime, 65534, 65534)
        command = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", *command]
    sway = subprocess.Popen(command, env=env, stdout=log,
                            stderr=subprocess.STDOUT, start_new_session=True)

    def display():
        if sway.poll() is not None:
            log.seek(0)
            tail = " / ".join(log.read().decode(errors="replace").strip().splitlines()[-4:])
            raise Skip(f"sway ended with status {sway.returncode}: {tail}")
        try:
            with open(told) as f:
                return f.read().strip() or None
        except FileNotFoundError:
            return None

    try:
        name = wait_for("sway's XWayland display", display)
    except Failure as failure:
        raise Skip(f"sway headless here: {failure}")
    sockets = [f for f in os.listdir(runtime) if f.startswith("wayland-") and not f.endswith(".lock")]
    if not sockets:
        raise Skip("sway opened no Wayland socket")
    return sway, name, sockets[0]


def slave_pointers(d):
    """XWayland's pointers in use (a pointer that leaves the seat stays
    listed, disabled), less the one XTEST always has."""
    return {info.name for info in d.xinput_query_device(xinput.AllDevices).devices
            if info.use == xinput.SlavePointer and info.enabled
            and "XTEST" not in str(info.name)}


def answers_ping(d, window):
    """Whether the program answers _NET_WM_PING on window within 5 s: its
    event loop has gone past everything the X server sent it before."""
    root = d.screen().root
    # Qt answers to the root, for those that watch its structure.
    root.change_attributes(event_mask=X.StructureNotifyMask)
    stamp = int(time.monotonic() * 1000) & 0xFFFFFFFF
    ping = d.intern_atom("_NET_WM_PING")
    event = protocol.event.ClientMessage(window=window, client_type=d.intern_atom("WM_PROTOCOLS"),
                                         data=(32, [ping, stamp, window.id, 0, 0]))
    window.send_event(event, event_mask=0)
    d.flush()
    deadline = time.monotonic() + 5.0
    while time.monotonic() < deadline:
        while d.pending_events():
            answer = d.next_event()
            if (answer.type == X.ClientMessage and answer.data[1][0] == ping and answer.data[1][1] == stamp):
                return True
        time.sleep(0.01)
    return False


def run(program, runtime):
    sway, name, socket = start_sway(runtime)
    game = None
    try:
        d = xdisplay.Display(name)
        if not d.has_extension("XInputExtension"):
            raise Skip("sway's XWayland has no XInput")
        before = slave_pointers(d)
        print(f"XWayland {name}, pointers before: {sorted(map(str, before)) or 'none'}")
        # As a Wayland desktop starts it: the program picks XWayland itself.
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": runtime,
               "XDG_RUNTIME_DIR": runtime, "DISPLAY": name, "WAYLAND_DISPLAY": socket,
               "XDG_SESSION_TYPE": "wayland", "QT_ACCESSIBILITY": "0"}
        output = open(os.path.join(runtime, "program.log"), "w+b")
        game = subprocess.Popen([program], env=env, stdout=output, stderr=subprocess.STDOUT)

        def start_window():
            if game.poll() is not None:
                raise Failure(f"the program ended with status {game.returncode} before it "
                              "showed its start window")
            for window in windows.windows_of(d, game.pid, True):
                if windows.is_viewable(window) and windows.title(d, window) == TITLE:
                    return window
            return None

        window = wait_for("the start window", start_window)
        wait_for("the program's answer to a ping", lambda: answers_ping(d, window))
        pointer = VirtualPointer(runtime, socket)
        try:
            for attempt in ("first", "again"):
                pointer.plug()
                added = wait_for(f"XWayland's pointer ({attempt})",
                                 lambda: slave_pointers(d) - before, timeout=10.0)
                print(f"pointer plugged in ({attempt}): XWayland added "
                      f"{sorted(map(str, added))}")
                if not answers_ping(d, window) or game.poll() is not None:
                    output.seek(0)
                    raise Failure(f"the program did not survive the pointer ({attempt}): status "
                                  f"{game.poll()}; its output: "
                                  f"{output.read().decode(errors='replace')[-1500:]}")
                if not windows.is_viewable(window):
                    raise Failure(f"the start window went with the pointer ({attempt})")
                print(f"the program answers its ping with the start window shown ({attempt})")
                pointer.unplug()
                wait_for("XWayland's pointer to be disabled", lambda: not (slave_pointers(d) - before),
                         timeout=10.0)
        finally:
            pointer.close()
    finally:
        for process in (game, sway):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        try:
            os.killpg(sway.pid, 9)  # its XWayland
        except ProcessLookupError:
            pass


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    with tempfile.TemporaryDirectory(prefix="zvonkopad-sway-") as runtime:
        os.chmod(runtime, 0o700)
        try:
            run(sys.argv[1], runtime)
        except Skip as skip:
            print(f"SKIPPED: {skip}")
            return SKIP
        except Failure as failure:
            print(f"FAILED: {failure}")
            return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
