"""The window managers of the desktops players run, each started headless on
the tests' X server with what its desktop would give it, and the desktops'
own sessions (GNOME Shell, KWin on Wayland), each started headless with
XWayland, on whose X display the program then runs.

Which there are, and the Debian packages each needs, is said once, in
managers.txt beside this file; how each starts is said here.

A manager or session that cannot start raises Skip with the reason: not
installed, a package it needs missing, or it ended or never took the screen.
"""

import os
import shutil
import stat
import struct
import subprocess
import threading
import time

from windows import prop

LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "managers.txt")


class Skip(Exception):
    pass


class Manager:
    def __init__(self, name, kind, packages, command):
        self.name = name
        self.kind = kind  # x11, x11-bus or session (managers.txt)
        # Debian packages: the manager's own first, then what it needs to
        # draw frames or read its settings.
        self.packages = packages
        self.command = command

    @property
    def needs_bus(self):
        return self.kind == "x11-bus"

    @property
    def is_session(self):
        return self.kind == "session"


# How each starts. A session's command has {socket}, the name of its Wayland
# socket; its X display it tells once it is up (start_session below).
COMMANDS = {
    "openbox": ["openbox", "--sm-disable"],
    "mutter": ["mutter", "--x11", "--replace", "--sm-disable"],
    "kwin_x11": ["kwin_x11", "--replace"],
    "xfwm4": ["xfwm4", "--replace"],
    "marco": ["marco", "--replace"],
    "muffin": ["muffin", "--replace"],
    "icewm": ["icewm", "--replace"],
    # The screen of the X managers' tests is 1280 x 1024; a session's is a
    # desktop's own.
    "gnome_shell": ["gnome-shell", "--headless", "--virtual-monitor", "1920x1080",
                    "--wayland-display", "{socket}"],
    "kwin_wayland": ["kwin_wayland", "--virtual", "--xwayland", "--width", "1920",
                     "--height", "1080", "--socket", "{socket}"],
}


# Sessions that draw the frames of X windows in the compositor, outside the
# X server, so that no X request reads a title bar's pixels there.
FRAMES_OUTSIDE_X = {"kwin_wayland"}


def read_list(path=LIST):
    """managers.txt as (name, kind, packages) rows, in its order."""
    rows = []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            words = line.split("#", 1)[0].split()
            if words:
                rows.append((words[0], words[1], words[2:]))
    return rows


def _managers():
    rows = read_list()
    named = [name for name, _, _ in rows]
    if sorted(named) != sorted(COMMANDS):
        raise RuntimeError(f"managers.txt names {sorted(named)}, managers.py starts "
                           f"{sorted(COMMANDS)}: say each once in both")
    return {name: Manager(name, kind, packages, COMMANDS[name]) for name, kind, packages in rows}


MANAGERS = _managers()

WAIT = 20.0
# A desktop session draws its shell with software OpenGL here, which takes
# longer under load than an X manager does; all of its start (XWayland, the
# screen managed, the overview left) comes within this, or it is a skip.
SESSION_WAIT = 45.0


def installed(package):
    result = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package],
                            capture_output=True, text=True)
    return result.returncode == 0 and "install ok installed" in result.stdout


def check_installed(manager):
    if not shutil.which(manager.command[0]):
        raise Skip(f"{manager.name} is not installed (Debian package {manager.packages[0]})")
    missing = [p for p in manager.packages[1:] if not installed(p)]
    if missing:
        raise Skip(f"{manager.name} needs the Debian package {', '.join(missing)}")


def log_tail(log, lines=3):
    log.seek(0)
    return " / ".join(log.read().decode(errors="replace").strip().splitlines()[-lines:])


def start(name, d, env):
    """Starts the manager on display d; returns its process once it manages
    the screen."""
    manager = MANAGERS[name]
    check_installed(manager)
    if manager.needs_bus and not env.get("DBUS_SESSION_BUS_ADDRESS"):
        raise Skip(f"{name} needs a session bus (run under dbus-run-session)")
    log = open(os.path.join(env["HOME"], f"{name}.log"), "w+b")
    process = subprocess.Popen(manager.command, env=env, stdout=log, stderr=subprocess.STDOUT)
    wait_managing(name, d, process, log, WAIT)
    return process


def wait_managing(name, d, process, log, wait):
    """Returns once the manager manages the screen of d."""
    from Xlib import Xatom

    root = d.screen().root
    selection = d.intern_atom("WM_S0")
    deadline = time.monotonic() + wait
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise Skip(f"{name} ended with status {process.returncode}: {log_tail(log)}")
        # Managing: it owns the screen's selection and names itself on its
        # check window.
        check = prop(d, root, "_NET_SUPPORTING_WM_CHECK", Xatom.WINDOW)
        if check and d.get_selection_owner(selection) != 0:
            window = d.create_resource_object("window", check[0])
            if prop(d, window, "_NET_WM_NAME") is not None:
                # The check window comes a moment before the manager takes
                # its first client; a program mapped in between goes unframed.
                time.sleep(0.3)
                return
        time.sleep(0.05)
    process.terminate()
    raise Skip(f"{name} did not take the screen within {wait:.0f} s")


# -- desktop sessions --------------------------------------------------------

class Desktop:
    """A running session: its compositor's process (the leader of a process
    group with its XWayland and the programs it started), what else it
    needed, its Wayland socket and the X display of its XWayland."""

    def __init__(self, process, extra, log, socket):
        self.process = process
        self.extra = extra
        self.log = log
        self.socket = socket
        self.display = None
        self.env = {}  # what a program started in the session has

    def poll(self):
        return self.process.poll()

    def terminate(self):
        """Ends the compositor with everything in its group, then what else
        it needed."""
        try:
            os.killpg(self.process.pid, 15)
        except ProcessLookupError:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            pass
        # What it forked stays in the group after it, and may hold the
        # signal off (sway's XWayland launcher): the group is ended for good.
        self.kill()
        for process in self.extra:
            process.terminate()
            process.wait()

    def kill(self):
        try:
            os.killpg(self.process.pid, 9)
        except ProcessLookupError:
            pass
        self.process.wait()

    def wait(self, timeout=None):
        return self.process.wait(timeout=timeout)


def interpreter(path):
    """The ELF interpreter (dynamic loader) a program names, or None."""
    with open(path, "rb") as f:
        header = f.read(64)
        if header[:4] != b"\x7fELF" or header[4] != 2:  # 64-bit only
            return None
        order = "<" if header[5] == 1 else ">"
        phoff, = struct.unpack_from(order + "Q", header, 32)
        phentsize, phnum = struct.unpack_from(order + "HH", header, 54)
        for i in range(phnum):
            f.seek(phoff + i * phentsize)
            kind, _, offset, _, _, size = struct.unpack(order + "IIQQQQ", f.read(40))
            if kind == 3:  # PT_INTERP
                f.seek(offset)
                return f.read(size).rstrip(b"\0").decode()
    return None


def runnable(command, env):
    """The command as it can run here. kwin_wayland carries a file
    capability (CAP_SYS_RESOURCE, to raise its file limit); where the
    process may not hold it (a container's bounding set) the kernel refuses
    to run the file at all, so it is run through its dynamic loader, which
    gives no capability, and told that its own platform plugin is its
    own, which KWin otherwise judges by its program's name."""
    path = shutil.which(command[0])
    if os.access(path, os.X_OK) and not _refused(path):
        return command, env
    loader = interpreter(path)
    if not loader:
        return command, env
    return [loader, path, *command[1:]], {**env, "KWIN_FORCE_OWN_QPA": "1"}


def _refused(path):
    """Whether the kernel refuses to run the file here (EPERM)."""
    try:
        subprocess.run([path, "--version"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=10)
        return False
    except PermissionError:
        return True
    except (OSError, subprocess.TimeoutExpired):
        return False


def ensure_x11_socket_directory():
    """XWayland puts its socket in /tmp/.X11-unix, which mutter wants
    writable by all with the sticky bit, as the boot makes it; a fresh
    root or container may have none yet."""
    path = "/tmp/.X11-unix"
    try:
        os.mkdir(path)
    except FileExistsError:
        pass
    mode = stat.S_IMODE(os.stat(path).st_mode)
    if mode != 0o1777 and os.stat(path).st_uid == os.getuid():
        os.chmod(path, 0o1777)


def start_session(name, runtime, env):
    """Starts the desktop session name with its Wayland socket in runtime;
    returns a Desktop once its XWayland's screen is managed."""
    from Xlib import display as xdisplay

    manager = MANAGERS[name]
    check_installed(manager)
    if not env.get("DBUS_SESSION_BUS_ADDRESS"):
        raise Skip(f"{name} needs a session bus (run under dbus-run-session)")
    if not shutil.which("Xwayland"):
        raise Skip(f"{name} needs XWayland (Debian package xwayland)")
    ensure_x11_socket_directory()
    wayland = f"zvonkopad-{name}-{os.getpid()}"
    told = os.path.join(runtime, "x-display")
    command = [word.replace("{socket}", wayland) for word in manager.command]
    own = {**env, "XDG_RUNTIME_DIR": runtime}
    own.pop("DISPLAY", None)
    own.pop("WAYLAND_DISPLAY", None)
    extra = []
    if name == "gnome_shell":
        own["XDG_CURRENT_DESKTOP"] = "GNOME"
        own["XDG_SESSION_TYPE"] = "wayland"
        # GNOME Shell asks logind on the system bus wherever systemd's seat
        # directory exists, and stops if there is no system bus to ask; a
        # bus of its own, with no logind on it, lets it go on as on a
        # machine without one.
        bus = os.path.join(runtime, "system-bus")
        extra.append(subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", f"--address=unix:path={bus}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        own["DBUS_SYSTEM_BUS_ADDRESS"] = f"unix:path={bus}"
    else:
        own["XDG_CURRENT_DESKTOP"] = "KDE"
        own["XDG_SESSION_TYPE"] = "wayland"
        # KWin starts the programs it is given once XWayland is up, with
        # DISPLAY set: one that writes it down tells the display.
        teller = os.path.join(runtime, "tell-display")
        with open(teller, "w") as script:
            script.write(f'#!/bin/sh\nprintf "%s\\n%s\\n" "$DISPLAY" "$XAUTHORITY" > "{told}.new"\n'
                         f'mv "{told}.new" "{told}"\nexec sleep infinity\n')
        os.chmod(teller, 0o755)
        command.append(teller)
    command, own = runnable(command, own)
    log = open(os.path.join(runtime, f"{name}.log"), "w+b")
    process = subprocess.Popen(command, env=own, stdout=log, stderr=subprocess.STDOUT,
                               start_new_session=True)
    desktop = Desktop(process, extra, log, wayland)
    deadline = time.monotonic() + SESSION_WAIT
    display = None
    while display is None:
        if process.poll() is not None:
            desktop.terminate()
            raise Skip(f"{name} ended with status {process.returncode}: {log_tail(log, 6)}")
        if time.monotonic() > deadline:
            desktop.terminate()
            raise Skip(f"{name} told no X display within {SESSION_WAIT:.0f} s: {log_tail(log, 6)}")
        display = _told_display(name, log, told)
        time.sleep(0.05)
    started = deadline - SESSION_WAIT
    print(f"{name}: XWayland {display} after {time.monotonic() - started:.1f} s")
    desktop.display = display
    # Both give their XWayland an authority file and tell it to the programs
    # they start; so do the tests, the program and the tests' own connection.
    authority = _told_authority(name, runtime, told)
    if authority:
        os.environ["XAUTHORITY"] = authority
    # The compositor listens on XWayland's sockets itself: an XWayland that
    # died at its start leaves a socket that takes the connection and never
    # answers it, and Xlib waits for an answer without end; so the waiting
    # is done aside, and given up at the deadline.
    outcome = {}

    def managed():
        try:
            d = xdisplay.Display(display)
            try:
                wait_managing(name, d, process, log, max(1.0, deadline - time.monotonic()))
                outcome["managed"] = True
            finally:
                d.close()
        except Skip as skip:
            outcome["skip"] = str(skip)
        except Exception as error:  # noqa: BLE001 - Xlib raises several kinds
            outcome["skip"] = f"{name}'s XWayland {display} cannot be opened: {error!r}"

    waiting = threading.Thread(target=managed, daemon=True)
    waiting.start()
    waiting.join(max(1.0, deadline - time.monotonic()) + 5.0)
    if "managed" not in outcome:
        desktop.terminate()
        why = outcome.get("skip", f"{name}'s XWayland {display} answered nothing by the deadline")
        raise Skip(f"{why}: {log_tail(log, 4)}")
    print(f"{name}: managing after {time.monotonic() - started:.1f} s")
    if name == "gnome_shell":
        leave_overview(desktop, deadline)
        print(f"{name}: overview left after {time.monotonic() - started:.1f} s")
    desktop.env = {"DISPLAY": display, "WAYLAND_DISPLAY": wayland, "XAUTHORITY": authority or "",
                   "XDG_SESSION_TYPE": "wayland", "XDG_CURRENT_DESKTOP": own["XDG_CURRENT_DESKTOP"]}
    return desktop


def leave_overview(desktop, deadline):
    """GNOME Shell opens on its overview, as after a login, where no window
    has the keyboard; a player's first keypress (Escape) leaves it. The shell
    takes the same order over its bus; it may answer only once its opening
    animation is over. Left once it has opened: a loaded shell answers that
    the overview is closed before its start-up opens it, and a window mapped
    then never gets the keyboard."""
    shell = ["gdbus", "call", "--session", "--dest", "org.gnome.Shell",
             "--object-path", "/org/gnome/Shell", "--method"]
    opened = False
    while True:
        if desktop.poll() is not None:
            raise Skip(f"gnome_shell ended with status {desktop.poll()}: {log_tail(desktop.log, 6)}")
        try:
            if opened:
                subprocess.run(shell + ["org.freedesktop.DBus.Properties.Set", "org.gnome.Shell",
                                        "OverviewActive", "<false>"], capture_output=True,
                               timeout=10)
            shown = subprocess.run(shell + ["org.freedesktop.DBus.Properties.Get",
                                            "org.gnome.Shell", "OverviewActive"],
                                   capture_output=True, text=True, timeout=10)
        except subprocess.TimeoutExpired as late:
            shown = subprocess.CompletedProcess(late.cmd, 1, "", "no answer within 10 s")
        if shown.stdout.strip() == "(<true>,)":
            opened = True
        elif opened and shown.stdout.strip() == "(<false>,)":
            return
        if time.monotonic() > deadline:
            desktop.terminate()
            raise Skip(f"gnome_shell {'kept its overview open' if opened else 'never opened its overview'}"
                       f" (OverviewActive {shown.stdout.strip() or shown.stderr.strip()})")
        time.sleep(0.1)


def _told_display(name, log, told):
    if name == "gnome_shell":
        # mutter: "Using public X11 display :1, (using :2 for managed services)"
        log.seek(0)
        for line in log.read().decode(errors="replace").splitlines():
            if "Using public X11 display" in line:
                return line.split("display", 1)[1].split(",")[0].strip()
        return None
    try:
        with open(told) as f:
            return f.readline().strip() or None
    except FileNotFoundError:
        return None


def _told_authority(name, runtime, told):
    if name == "gnome_shell":
        found = sorted(f for f in os.listdir(runtime) if f.startswith(".mutter-Xwaylandauth."))
        return os.path.join(runtime, found[-1]) if found else None
    with open(told) as f:
        f.readline()
        return f.readline().strip() or None
