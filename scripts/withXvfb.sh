#!/bin/bash
# withXvfb.sh COMMAND...: runs COMMAND with DISPLAY on an X server of its own,
# so tests and tools run side by side and on machines without a desktop.
# The screen is 1280 x 1024 at 96 dpi, the size the windows were laid out on;
# XVFB_SCREEN (for instance 2560x2048x24) sets another. Without a runtime
# directory of the caller's, COMMAND gets a private one, as a login would.
set -euo pipefail

dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -dpi 96 -nolisten tcp -noreset \
    3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$dir"' EXIT

for _ in $(seq 100); do
    [[ -s "$dir/display" ]] && break
    if ! kill -0 "$xvfb" 2>/dev/null; then
        echo "Xvfb ended before it opened a display:" >&2
        cat "$dir/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done
if [[ ! -s "$dir/display" ]]; then
    echo "Xvfb opened no display within 10 s" >&2
    exit 1
fi
DISPLAY=:$(<"$dir/display")
export DISPLAY
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    mkdir -m 700 "$dir/runtime"
    export XDG_RUNTIME_DIR=$dir/runtime
fi

status=0
"$@" || status=$?
exit "$status"
