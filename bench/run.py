#!/usr/bin/python3
"""The speed bench: the game against a bare-Qt floor on an Xvfb of its own.

    run.py BUILD_DIR [--runs 11] [--clicks 15] [--game PROGRAM] [--soak 50000]

Alternates one run of the floor and one of the game (BUILD_DIR's, or
PROGRAM), RUNS times each, every run measured by xmeasure: the start window,
the game window, then CLICKS times "$1" and "Играть". Prints the medians of
the six figures, their ratio to the floor and the goal. Then the memory over
long play: SOAK spins with every window and message box opened and closed
every 200 spins (xsoak), the growth of the resident size after the first
2,000 against its goal. Then the rules' microbenchmarks.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

# figure: (what it is, unit, the highest ratio to the floor that meets the goal)
FIGURES = {
    "start": ("process start -> start window mapped", "ms", 1.10),
    "rss": ("peak RSS at that moment", "MB", 1.10),
    "open": ("\"Начать игру!\" -> game window's first pixels", "ms", 1.25),
    "stake": ("\"$1\" -> stake display's new pixels", "ms", 1.10),
    "play": ("\"Играть\" -> reels' new pixels", "ms", 1.15),
    "peak": ("peak RSS over the whole session", "MB", 1.10),
}
# Long play: windows every SOAK_EVERY spins; growth measured after SOAK_WARM.
SOAK_EVERY = 200
SOAK_WARM = 2000
SOAK_GOAL = 10  # kB per 1,000 spins


def start_xvfb(workdir):
    read, write = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-dpi", "96",
         "-nolisten", "tcp"],
        pass_fds=[write], stderr=open(os.path.join(workdir, "xvfb.log"), "w"))
    os.close(write)
    with os.fdopen(read) as pipe:
        display = pipe.readline().strip()
    if not display:
        sys.exit("Xvfb opened no display")
    return xvfb, ":" + display


def game_places(build, workdir):
    """Where the game's controls lie, from its own windows (xdrive.h)."""
    out = subprocess.run(
        [os.path.join(build, "bench", "zvonkopad_game_places")], capture_output=True, text=True,
        timeout=60, env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": workdir,
                         "QT_QPA_PLATFORM": "offscreen", "QT_FONT_DPI": "96",
                         "XDG_RUNTIME_DIR": os.path.join(workdir, "runtime")})
    if out.returncode != 0:
        sys.exit(f"zvonkopad_game_places: {out.stderr.strip()}")
    return out.stdout


def one_run(measure, program, clicks, env):
    out = subprocess.run([measure, str(clicks), program], env=env, capture_output=True,
                         text=True, timeout=120)
    if out.returncode != 0:
        sys.exit(f"{program}: {out.stderr.strip()}")
    values = {name: [] for name in FIGURES}
    for line in out.stdout.splitlines():
        name, value = line.split()
        values[name].append(float(value) / 1024 if name in ("rss", "peak") else float(value))
    return values


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=11)
    # 15 stakes and 15 spins: the 30 clicks of the peak memory's session.
    parser.add_argument("--clicks", type=int, default=15)
    parser.add_argument("--game", help="another build of the game to measure")
    parser.add_argument("--soak", type=int, default=50000, help="spins of long play, 0 for none")
    args = parser.parse_args()

    measure = os.path.join(args.build, "bench", "xmeasure")
    programs = {
        "floor": os.path.join(args.build, "bench", "zvonkopad_floor"),
        "game": args.game or os.path.join(args.build, "app", "zvonkopad"),
    }
    with tempfile.TemporaryDirectory() as workdir:
        runtime = os.path.join(workdir, "runtime")
        os.mkdir(runtime, 0o700)
        xvfb, display = start_xvfb(workdir)
        # The same plain environment for both; no session bus, so neither
        # reaches a desktop's accessibility or sound services.
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": workdir,
            "DISPLAY": display,
            "XDG_RUNTIME_DIR": runtime,
            "LANG": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(workdir, "no-bus"),
        }
        env["XDRIVE_PLACES"] = game_places(args.build, workdir)
        samples = {p: {name: [] for name in FIGURES} for p in programs}
        curve = []
        try:
            if args.soak > SOAK_WARM:
                out = subprocess.run(
                    [os.path.join(args.build, "bench", "xsoak"), str(args.soak), str(SOAK_EVERY),
                     "1000", os.path.join(args.build, "bench", "zvonkopad_long_play")],
                    env=env, capture_output=True, text=True, timeout=3600)
                if out.returncode != 0:
                    sys.exit(f"xsoak: {out.stderr.strip()}")
                curve = [tuple(int(v) for v in line.split()[:2]) for line in out.stdout.splitlines()]
            for run in range(args.runs):
                for name, program in programs.items():
                    for figure, values in one_run(measure, program, args.clicks, env).items():
                        samples[name][figure] += values
                print(f"run {run + 1}/{args.runs}", file=sys.stderr, flush=True)
                time.sleep(0.2)
        finally:
            xvfb.terminate()
            xvfb.wait()

    print(f"medians of {args.runs} runs x {args.clicks} clicks, Xvfb 96 dpi, no window manager")
    print(f"{'':50} {'floor':>9} {'game':>9} {'ratio':>6} {'goal':>6}")
    within = True
    for figure, (what, unit, goal) in FIGURES.items():
        floor = statistics.median(samples["floor"][figure])
        game = statistics.median(samples["game"][figure])
        ratio = game / floor
        ok = ratio <= goal
        within &= ok
        print(f"{what:50} {floor:6.2f} {unit:2} {game:6.2f} {unit:2} {ratio:6.2f} {goal:6.2f}"
              f"  {'ok' if ok else 'OVER'}")
    if curve:
        rss = dict(curve)
        growth = (rss[args.soak] - rss[SOAK_WARM]) / ((args.soak - SOAK_WARM) / 1000)
        ok = growth < SOAK_GOAL
        within &= ok
        print(f"long play, windows every {SOAK_EVERY} spins: RSS "
              + ", ".join(f"{rss[k] / 1024:.2f} MB at {k}" for k in sorted(rss)
                          if k in (0, 1000, SOAK_WARM, args.soak) or k % 10000 == 0))
        print(f"{'growth after ' + str(SOAK_WARM) + ' spins, kB per 1,000 spins':50} "
              f"{growth:16.1f} {'< ' + str(SOAK_GOAL):>13}  {'ok' if ok else 'OVER'}")
    print("all within the goal" if within else "NOT within the goal")
    sys.stdout.flush()

    subprocess.run([os.path.join(args.build, "bench", "rules_bench")], check=True)


if __name__ == "__main__":
    main()
