#!/bin/bash
# startsAndShows.sh PROGRAM TITLE WM_CLASS: on the current DISPLAY, starts
# PROGRAM, waits (at most 30 s) for a visible window of it titled TITLE whose
# class is WM_CLASS, then ends it.
set -euo pipefail
program=$1 title=$2 wmClass=$3
source "$(dirname "$0")/../../scripts/xwindows.sh"

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT

window=
for _ in $(seq 150); do
    window=$(shownWindowTitled "$pid" "$title") && break
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "the program ended before it showed a window" >&2
        exit 1
    fi
    sleep 0.2
done
if [[ -z "$window" ]]; then
    echo "no window titled '$title' within 30 s" >&2
    exit 1
fi
class=$(LC_ALL=C.UTF-8 xprop -id "$window" WM_CLASS)
echo "window $window: $class"
if ! grep -q "\"$wmClass\"\$" <<<"$class"; then
    echo "its class is not the desktop entry's StartupWMClass '$wmClass'" >&2
    exit 1
fi
