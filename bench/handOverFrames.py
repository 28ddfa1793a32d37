#!/usr/bin/python3
"""Every frame GNOME Shell paints while the game hands over from one window
to the next, from mutter's own screen cast, so that a frame of bare desktop
or of a half-drawn window shows however short it is.

Runs a headless GNOME Shell session (as the window-manager tests do), with
PipeWire and WirePlumber of its own, and records the screen through
org.gnome.Mutter.ScreenCast into a GStreamer pipeline, scaled down, with
each frame's time. Then plays: «Начать игру!», and all in until the
game-over window. Each frame is told, with its time from the click, as
what the area both windows cover shows (the old window, the new one, bare
desktop, or a mix), or as black where the box of the two shows black that
neither still frame has (a window shown before its picture, or its frame
before the manager drew it). Desktop and black are flashes.
HAND_OVER_KEEP=FOLDER keeps the frames of each hand-over as pictures.

Usage: handOverFrames.py PROGRAM [RUNS], under tests/a11y/privateSession.sh.
Needs Debian's pipewire, wireplumber, gstreamer1.0-pipewire,
gstreamer1.0-plugins-base and -good, python3-gst-1.0, and what the
GNOME Shell tests need.
"""

import os
import subprocess
import sys
import threading
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "driver"))
sys.path.insert(0, os.path.join(here, "..", "tests", "wm"))

import gi  # noqa: E402

gi.require_version("Gst", "1.0")
from gi.repository import Gio, GLib, Gst  # noqa: E402

import session as x  # noqa: E402
import wm_tests  # noqa: E402

SCALE_DOWN = 4  # the frames kept: a quarter of the screen's width and height
SCREEN = (1920, 1080)


class Recorder:
    """Mutter's screen cast of the whole virtual monitor, kept frame by frame."""

    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        self.frames = []  # (monotonic seconds, bytes RGB)
        self.lock = threading.Lock()
        self.node = None
        self.pipeline = None

    def call(self, path, interface, method, args, reply):
        return self.bus.call_sync("org.gnome.Mutter.ScreenCast", path, interface, method, args,
                                  GLib.VariantType(reply), Gio.DBusCallFlags.NONE, 10000, None)

    def start(self):
        session, = self.call("/org/gnome/Mutter/ScreenCast", "org.gnome.Mutter.ScreenCast",
                             "CreateSession", GLib.Variant("(a{sv})", ({},)), "(o)").unpack()
        stream, = self.call(session, "org.gnome.Mutter.ScreenCast.Session", "RecordMonitor",
                            GLib.Variant("(sa{sv})", ("", {"cursor-mode": GLib.Variant("u", 0)})),
                            "(o)").unpack()
        self.bus.signal_subscribe(None, "org.gnome.Mutter.ScreenCast.Stream",
                                  "PipeWireStreamAdded", stream, None, Gio.DBusSignalFlags.NONE,
                                  lambda *a: setattr(self, "node", a[5].unpack()[0]))
        self.call(session, "org.gnome.Mutter.ScreenCast.Session", "Start",
                  GLib.Variant("()", ()), "()")
        context = GLib.MainContext.default()
        deadline = time.monotonic() + 10
        while self.node is None:
            context.iteration(False)
            if time.monotonic() > deadline:
                raise x.Failure("mutter told no PipeWire stream for its screen cast")
            time.sleep(0.01)
        width, height = SCREEN[0] // SCALE_DOWN, SCREEN[1] // SCALE_DOWN
        self.pipeline = Gst.parse_launch(
            f"pipewiresrc path={self.node} always-copy=true ! videoconvert ! videoscale ! "
            f"video/x-raw,format=RGB,width={width},height={height} ! "
            "appsink name=sink emit-signals=true sync=false max-buffers=0 drop=false")
        self.pipeline.get_by_name("sink").connect("new-sample", self.sample)
        self.pipeline.set_state(Gst.State.PLAYING)
        deadline = time.monotonic() + 10
        while not self.frames:
            if time.monotonic() > deadline:
                raise x.Failure("the screen cast gave no frame")
            time.sleep(0.01)

    def sample(self, sink):
        buffer = sink.emit("pull-sample").get_buffer()
        ok, info = buffer.map(Gst.MapFlags.READ)
        if ok:
            with self.lock:
                self.frames.append((time.monotonic(), bytes(info.data)))
            buffer.unmap(info)
        return Gst.FlowReturn.OK

    def since(self, moment):
        with self.lock:
            return [f for f in self.frames if f[0] >= moment]

    def stop(self):
        if self.pipeline:
            self.pipeline.set_state(Gst.State.NULL)


def region(frame, area):
    """The pixels of area (x, y, w, h in screen pixels) in a kept frame."""
    width = SCREEN[0] // SCALE_DOWN
    x0, y0, w, h = (v // SCALE_DOWN for v in area)
    return b"".join(frame[((y0 + row) * width + x0) * 3:((y0 + row) * width + x0 + w) * 3]
                    for row in range(h))


def keep(frame, path):
    """A kept frame as a picture file (HAND_OVER_KEEP names the folder)."""
    with open(path, "wb") as out:
        out.write(f"P6 {SCREEN[0] // SCALE_DOWN} {SCREEN[1] // SCALE_DOWN} 255\n".encode() + frame)


def likeness(a, b):
    """The share of pixels of two regions within a small difference."""
    same = sum(1 for i in range(0, len(a), 3)
               if abs(a[i] - b[i]) + abs(a[i + 1] - b[i + 1]) + abs(a[i + 2] - b[i + 2]) < 24)
    return same / (len(a) // 3)


def near_black(a, i):
    return a[i] + a[i + 1] + a[i + 2] < 24


def black_share(shown, before, after):
    """The share of pixels of a region black now and in neither the still
    frame before nor the one after: a window shown before its picture, or
    its frame before the manager has drawn it."""
    black = sum(1 for i in range(0, len(shown), 3)
                if near_black(shown, i) and not near_black(before, i) and not near_black(after, i))
    return black / (len(shown) // 3)


def box(first, second):
    """The smallest area that holds both."""
    x0, y0 = min(first[0], second[0]), min(first[1], second[1])
    x1 = max(first[0] + first[2], second[0] + second[2])
    y1 = max(first[1] + first[3], second[1] + second[3])
    return x0, y0, x1 - x0, y1 - y0


def tell(name, frames, pressed, before, after, empty, shared, both):
    """Each change of what the screen shows from the press on, each with its
    time from the press: in the area both windows cover (shared), the old
    window, the new one, bare desktop, or a mix; and "black" where a
    twentieth of the area of the two (both) is black, as neither the still
    frame before nor the one after. A frame of desktop or of
    black is a flash; a mix is the old window while it changes (the reels
    turning) or the two in one frame, and is told but not counted."""
    old, new, desktop = region(before, shared), region(after, shared), region(empty, shared)
    told = []
    for moment, frame in frames:
        shown = region(frame, shared)
        likes = {"old": likeness(shown, old), "new": likeness(shown, new),
                 "desktop": likeness(shown, desktop)}
        best = max(likes, key=likes.get)
        if black_share(region(frame, both), region(before, both), region(after, both)) > 0.05:
            what = "black"
        elif likes[best] > 0.9:
            what = best
        else:
            what = "mixed " + " ".join(f"{k} {v:.2f}" for k, v in likes.items())
        if not told or told[-1][1] != what:
            told.append((moment - pressed, what))
        if os.environ.get("HAND_OVER_KEEP") and moment - pressed < 0.4:
            keep(frame, f"{os.environ['HAND_OVER_KEEP']}/{name}_{1000 * (moment - pressed):03.0f}.ppm")
    print(f"{name}: {len(frames)} frames; " +
          ", ".join(f"{what} at {1000 * t:+.0f} ms" for t, what in told))
    return any(what in ("desktop", "black") for _, what in told)


def hand_overs(s, recorder, runs):
    empty = recorder.frames[0][1]  # before the program's first window
    flashes = 0
    for run in range(runs):
        if run:
            s.start_game()
        start = wm_tests.shown_active(s, "the start window", s.start_window)
        s.place(start, "Начать игру!")
        time.sleep(0.5)  # a still screen to compare with: nothing else is drawn
        before = recorder.frames[-1][1]
        outline = s.frame(start)
        pressed = time.monotonic()
        s.press(start, "Начать игру!")
        game = s.ready("the game window", s.wait_for("the game window painted", s.game_painted))
        time.sleep(1.0)
        flashes += tell(f"run {run + 1}, «Начать игру!»", recorder.since(pressed), pressed,
                        before, recorder.frames[-1][1], empty, outline, box(outline, s.frame(game)))
        outline = s.frame(game)
        pressed = wm_tests.go_bankrupt(s, game)
        before = [f for f in recorder.frames if f[0] < pressed][-1][1]
        over = s.wait_for("the game-over window painted", s.game_over_painted)
        time.sleep(1.0)
        flashes += tell(f"run {run + 1}, bankruptcy", recorder.since(pressed), pressed,
                        before, recorder.frames[-1][1], empty, s.frame(over),
                        box(outline, s.frame(over)))
        s.key("Return")
        s.wait_for_exit()
    print(f"hand-overs with a frame of desktop or of black: {flashes} of {2 * runs}")


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    runs = int(sys.argv[2]) if len(sys.argv) == 3 else 5
    Gst.init(None)
    s = x.Session(sys.argv[1], manager="gnome_shell")
    helpers = []
    recorder = Recorder()
    try:
        env = {**os.environ, "XDG_RUNTIME_DIR": s.runtime.name}
        for command in (["pipewire"], ["wireplumber"]):
            helpers.append(subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL))
        while not os.path.exists(os.path.join(s.runtime.name, "pipewire-0")):
            time.sleep(0.01)
        os.environ["PIPEWIRE_RUNTIME_DIR"] = s.runtime.name  # for pipewiresrc here
        s.start(game=False)
        recorder.start()
        s.start_game()
        hand_overs(s, recorder, runs)
        return 0
    except x.Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        recorder.stop()
        s.stop()
        for helper in helpers:
            helper.terminate()


if __name__ == "__main__":
    sys.exit(main())
