#!/bin/bash
# underWeston.sh PROGRAM xwayland|wayland: starts PROGRAM on a headless weston
# of its own, as on a Wayland desktop, and checks where it comes up:
#   xwayland  weston with XWayland (WAYLAND_DISPLAY and DISPLAY set): the
#             program runs on X11 (the xcb plugin) with its start window
#             centred on the screen where weston shows it;
#   wayland   weston alone (no DISPLAY): the program runs natively on Wayland
#             (a wayland plugin) and maps its start window.
# Exits 77 (skipped) with a message where weston cannot run here.
set -euo pipefail
program=$1 mode=$2
skip=77
title="Звонкопад"

command -v weston >/dev/null || { echo "SKIP: weston is not installed" >&2; exit $skip; }
command -v weston-debug >/dev/null || { echo "SKIP: weston-debug is not installed" >&2; exit $skip; }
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
# --debug lets the test read the scene weston shows; the window manager's
# own log goes with weston's, for a failure to tell what it did.
westonArgs=(--backend=headless-backend.so --socket="$socket" --width=1280 --height=1024
    --idle-time=0 --log="$work/weston.log" --logger-scopes="log,xwm-wm-x11" --debug)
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
# scene: weston's account of what it shows, each view with its place.
scene() {
    XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY="$socket" timeout 10 weston-debug scene-graph 2>&1 || true
}
fail() {
    echo "FAIL: $*" >&2
    echo "--- program stderr (end)" >&2
    tail -c 3000 "$work/program.err" >&2 || true
    if [[ $mode == xwayland ]]; then
        echo "--- weston's scene" >&2
        scene >&2
        echo "--- weston's log (end)" >&2
        tail -n 60 "$work/weston.log" >&2 || true
    fi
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
    # Where weston shows the window, not where the X server has it: weston
    # tells XWayland the place it gave a window only once the window draws
    # again after it is shown, and a start window that drew all it had in
    # its first frame (as a loaded machine makes it) stays at the X place
    # of its frame until then, 0,0, though the player sees it centred.
    # The frame's view comes into the scene already placed.
    view=
    for _ in $(seq 150); do
        alive
        view=$(scene | sed -n "/'$title'/,/position:/s/.*position: (\(-\?[0-9]*\), \(-\?[0-9]*\)).*/\1 \2/p" |
            head -n 1)
        [[ -n $view ]] && break
        sleep 0.2
    done
    [[ -n $view ]] || fail "weston shows no window titled $title within 30 s"
    read -r frameX frameY <<<"$view"
    # xwininfo, not xdotool: xdotool counts a framed window's offset twice.
    # The client area's place within its frame is the window manager's,
    # and right once the frame is shown.
    info=$(xwininfo -id "$window")
    X=$(sed -n 's/.*Relative upper-left X: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
    Y=$(sed -n 's/.*Relative upper-left Y: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
    WIDTH=$(sed -n 's/.*Width: *\([0-9]*\).*/\1/p' <<<"$info")
    HEIGHT=$(sed -n 's/.*Height: *\([0-9]*\).*/\1/p' <<<"$info")
    X=$((frameX + X)) Y=$((frameY + Y))
    echo "start window ${WIDTH}x${HEIGHT} at $X,$Y on ${screenWidth}x${screenHeight}"
    # The start window is the only one at start; its client area tells it.
    [[ ${WIDTH}x${HEIGHT} == 400x297 ]] || fail "the window is not the 400 x 297 start window"
    # The frame's title bar shifts the client area a little down.
    dx=$((2 * X + WIDTH - screenWidth)) dy=$((2 * Y + HEIGHT - screenHeight))
    ((${dx#-} <= 16 && ${dy#-} <= 80)) || fail "the start window is not centred"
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
