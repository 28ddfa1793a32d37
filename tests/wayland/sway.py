"""sway started headless for a test, with no input device of its own (a
test plugs in a pointer of its making, virtual_pointer.py): on its XWayland,
or with none, for a program that runs natively on Wayland."""

import glob
import json
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "driver"))

import session as x  # noqa: E402
from managers import Desktop, Skip, log_tail  # noqa: E402
from session import Failure  # noqa: E402


def wait_for(what, condition, timeout=x.WAIT):
    """As the session's own, before there is a session."""
    deadline = time.monotonic() + timeout
    while not (value := condition()):
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.02)
    return value


def start_sway(runtime, xwayland=True, settings=()):
    """sway, its XWayland display's name (None without XWayland) and its
    Wayland socket's; settings are more lines of its configuration."""
    needed = (("sway", "sway"), ("Xwayland", "xwayland"))
    for program, package in needed if xwayland else needed[:1]:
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
        f.write(f"xwayland force\nexec /usr/bin/python3 {teller}\n" if xwayland
                else "xwayland disable\n")
        f.writelines(f"{line}\n" for line in settings)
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

    # Ended with its process group: its XWayland and what it ran.
    desktop = Desktop(sway, [], log, None)

    def ended():
        if sway.poll() is not None:
            raise Skip(f"sway ended with status {sway.returncode}: {log_tail(log, 4)}")

    def display():
        ended()
        log.seek(0)
        if b"Failed to start Xwayland" in log.read():
            raise Skip(f"sway started no XWayland: {log_tail(log, 3)}")
        try:
            with open(told) as f:
                return f.read().strip() or None
        except FileNotFoundError:
            return None

    def sockets():
        ended()
        return [f for f in os.listdir(runtime)
                if f.startswith("wayland-") and not f.endswith(".lock")]

    try:
        name = wait_for("sway's XWayland display", display) if xwayland else None
        found = sockets() if xwayland else wait_for("sway's Wayland socket", sockets)
        if not found:
            raise Skip("sway opened no Wayland socket")
    except (Skip, Failure) as reason:
        desktop.terminate()
        raise Skip(f"sway headless here: {reason}")
    desktop.socket = found[0]
    return desktop, name, desktop.socket


def ipc_socket(runtime):
    return wait_for("sway's IPC socket",
                    lambda: glob.glob(os.path.join(runtime, "sway-ipc.*.sock")))[0]


def ipc(runtime, *request):
    """sway's answer to a request over its IPC socket, as swaymsg prints it."""
    return json.loads(subprocess.check_output(
        ["swaymsg", "-s", ipc_socket(runtime), "-r", *request]))


def outcome(*runs):
    """The test's exit status after each run, given a runtime directory of
    its own: 0 passed, 77 skipped (with the reason), 1 failed."""
    try:
        for run in runs:
            with tempfile.TemporaryDirectory(prefix="zvonkopad-sway-") as runtime:
                os.chmod(runtime, 0o700)
                run(runtime)
    except Skip as skip:
        print(f"SKIPPED: {skip}")
        return x.SKIP
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    print("passed")
    return 0
