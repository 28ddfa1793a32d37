#!/bin/bash
# Takes the README's screenshot: the game window as it opens, after
# "Начать игру!" on the start window, saved as docs/screenshot.png; at a
# SCALE of 2, as a 2x screen shows it, saved as docs/screenshot@2x.png.
#   tools/screenshot.sh [PROGRAM [SCALE]]  (default: build/release/app/zvonkopad 1)
# Needs Xvfb, xdotool and python3-xlib (scripts/install-deps.sh --test) and ImageMagick
# (scripts/install-deps.sh --artwork). Runs on an X server of its own, so
# the picture does not depend on the desktop, its theme or its scaling.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/app/zvonkopad}
scale=${2:-1}
case "$scale" in
    1) output=$root/docs/screenshot.png ;;
    2) output=$root/docs/screenshot@2x.png ;;
    *) echo "SCALE is 1 or 2, not $scale" >&2; exit 2 ;;
esac
[[ -x "$program" ]] || { echo "no program at $program: build it first (make build)" >&2; exit 1; }
# On an X server of its own: start again under the launcher.
if [[ -z "${ZVONKOPAD_SCREENSHOT_X:-}" ]]; then
    # At 2x the game window is twice as large as the usual screen holds.
    ((scale == 1)) || export XVFB_SCREEN=2560x2048x24
    ZVONKOPAD_SCREENSHOT_X=1 exec "$root/scripts/withXvfb.sh" "$0" "$program" "$scale"
fi
source "$root/scripts/xwindows.sh"

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/runtime"
# The layout is in pixels at 96 dpi; Qt scales it by SCALE and by nothing else.
env -u QT_ENABLE_HIGHDPI_SCALING -u QT_SCREEN_SCALE_FACTORS XDG_RUNTIME_DIR="$work/runtime" \
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" QT_FONT_DPI=96 QT_ACCESSIBILITY=0 "$program" &
game=$!
pids=("$game" "${pids[@]}")

# waitForWindow NOT_THIS: the visible "Звонкопад" window of the game other than NOT_THIS.
waitForWindow() {
    local window
    for _ in $(seq 100); do
        for window in $(shownWindowsOf "$game"); do
            [[ "$window" != "$1" && "$(netWmName "$window")" == Звонкопад ]] && { echo "$window"; return 0; }
        done
        sleep 0.2
    done
    echo "no window titled Звонкопад within 20 s" >&2
    return 1
}

start=$(waitForWindow none)
# The start window opens with the keyboard on "Начать игру!".
sleep 0.5
xdotool key space
gameWindow=$(waitForWindow "$start")
# Let the first paint finish before the capture.
sleep 1

mkdir -p "$(dirname "$output")"
import -window "$gameWindow" "$work/shot.png"
# No time stamps or other metadata: the same game gives the same file.
convert "$work/shot.png" -strip "$output"
echo "saved $output ($(identify -format '%w x %h' "$output"))"
