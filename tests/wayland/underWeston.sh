#!/bin/bash
# underWeston.sh PROGRAM xwayland|wayland: starts PROGRAM on a headless weston
# of its own, as on a Wayland desktop, and checks where it comes up:
#   xwayland  weston with XWayland (WAYLAND_DISPLAY and DISPLAY set): the
#             program runs on X11 (the xcb plugin) with its start window
#             centred on the screen;
#   wayland   weston alone (no DISPLAY): the program runs natively on Wayland
#             (a wayland plugin) and maps its start window.
# Exits 77 (skipped) with a message where weston cannot run here.
set -euo pipefail
program=$1 mode=$2
skip=77
title="Звонкопад"

command -v weston >/dev/null || { echo "SKIP: weston is not installed" >&2; exit $skip; }
if [[ $mode == xwayland ]] && ! command -v Xwayland >/dev/null; then
    echo "SKIP: Xwayland is not installed" >&2
    exit $skip
fi

work=$(mktemp -d)
chmod 700 "$work"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

socket=zvonkopad-test-$$
westonArgs=(--backend=headless-backend.so --socket="$socket" --width=1280 --height=1024
    --idle-time=0 --log="$work/weston.log")
[[ $mode == xwayland ]] && westonArgs+=(--xwayland)
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" weston "${westonArgs[@]}" \
    >"$work/weston.out" 2>&1 &
weston=$!
pids+=("$weston")

display=
for _ in $(seq 100); do
    if ! kill -0 "$weston" 2>/dev/null; then
        echo "SKIP: weston cannot start here:" >&2
        tail -n 15 "$work/weston.log" "$work/weston.out" >&2 || true
        exit $skip
    fi
    if [[ -S "$work/$socket" ]]; then
        [[ $mode != xwayland ]] && break
        display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log")
        [[ -n $display ]] && break
    fi
    sleep 0.1
done
if [[ ! -S "$work/$socket" || ($mode == xwayland && -z $display) ]]; then
    echo "SKIP: weston opened no socket${display:+ }within 10 s:" >&2
    tail -n 15 "$work/weston.log" >&2 || true
    exit $skip
fi

# The session as a Wayland desktop gives it; the program decides the rest.
runEnv=(env -u QT_QPA_PLATFORM -u DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS
    -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY="$socket" QT_ACCESSIBILITY=0)
# With XWayland the session says "wayland", as GNOME and KDE do, so Qt left
# to itself would pick Wayland. Without, it says nothing, so Qt left to itself
# would try X11 and fail: either way only the program's own choice passes.
[[ $mode == xwayland ]] && runEnv+=(DISPLAY="$display" XDG_SESSION_TYPE=wayland)
[[ $mode == wayland ]] && runEnv+=(WAYLAND_DEBUG=client)
"${runEnv[@]}" "$program" >"$work/program.out" 2>"$work/program.err" &
game=$!
pids=("$game" "${pids[@]}")

# plugin: the platform plugin the program has loaded, once it has one.
plugin() {
    { grep -o 'platforms/libq[a-z-]*\.so' "/proc/$game/maps" 2>/dev/null || true; } | sort -u | head -n 1
}
fail() {
    echo "FAIL: $*" >&2
    echo "--- program stderr (end)" >&2
    tail -c 3000 "$work/program.err" >&2 || true
    exit 1
}
alive() {
    kill -0 "$game" 2>/dev/null || fail "the program ended before it showed its start window"
}

if [[ $mode == xwayland ]]; then
    export DISPLAY=$display
    window=
    for _ in $(seq 150); do
        alive
        loaded=$(plugin)
        [[ -z $loaded || $loaded == platforms/libqxcb.so ]] ||
            fail "the program is not on xcb but on '$loaded'"
        window=$(xdotool search --all --onlyvisible --pid "$game" 2>/dev/null | head -n 1) || true
        [[ -n $window ]] && break
        sleep 0.2
    done
    [[ -n $window ]] || fail "no visible X window of the program within 30 s"
    loaded=$(plugin)
    echo "platform plugin: $loaded"
    [[ $loaded == platforms/libqxcb.so ]] || fail "the program is not on xcb but on '$loaded'"
    read -r screenWidth screenHeight < <(xdotool getdisplaygeometry)
    # The window manager frames the window after it is mapped, which can
    # move it for a moment; the frame's title bar shifts it a little for good.
    centred=
    for _ in $(seq 25); do
        # xwininfo, not xdotool: xdotool counts a framed window's offset twice.
        info=$(xwininfo -id "$window")
        X=$(sed -n 's/.*Absolute upper-left X: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
        Y=$(sed -n 's/.*Absolute upper-left Y: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
        WIDTH=$(sed -n 's/.*Width: *\([0-9]*\).*/\1/p' <<<"$info")
        HEIGHT=$(sed -n 's/.*Height: *\([0-9]*\).*/\1/p' <<<"$info")
        dx=$((2 * X + WIDTH - screenWidth)) dy=$((2 * Y + HEIGHT - screenHeight))
        if ((${dx#-} <= 16 && ${dy#-} <= 80)); then
            centred=yes
            break
        fi
        sleep 0.2
    done
    echo "start window ${WIDTH}x${HEIGHT} at $X,$Y on ${screenWidth}x${screenHeight}"
    # The start window is the only one at start; its client area tells it.
    [[ ${WIDTH}x${HEIGHT} == 400x297 ]] || fail "the window is not the 400 x 297 start window"
    [[ -n $centred ]] || fail "the start window is not centred"
else
    # An object in the protocol log: libwayland 1.21 writes xdg_toplevel@15,
    # 1.23 xdg_toplevel#15.
    id='[@#][0-9]*'
    shown=
    for _ in $(seq 150); do
        alive
        # Titled, configured by the compositor, and a frame committed after.
        if grep -q "set_title(\"$title\")" "$work/program.err" &&
            sed -n "/set_title(\"$title\")/,\$p" "$work/program.err" |
            grep -q "xdg_toplevel$id\\.configure(" &&
            sed -n "/set_title(\"$title\")/,\$p" "$work/program.err" |
            grep -q "wl_surface$id\\.attach(wl_buffer$id"; then
            shown=yes
            break
        fi
        sleep 0.2
    done
    [[ -n $shown ]] || fail "no start window titled $title mapped on Wayland within 30 s"
    loaded=$(plugin)
    echo "platform plugin: $loaded"
    [[ $loaded == platforms/libqwayland-* ]] || fail "the program is not on Wayland but on '$loaded'"
    ! grep -q 'platforms/libqxcb.so' "/proc/$game/maps" || fail "the xcb plugin is loaded too"
fi
echo "OK: on ${loaded#platforms/}"
