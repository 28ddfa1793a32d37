#!/bin/bash
# withXvfb.sh COMMAND...: runs COMMAND with DISPLAY on an X server of its own,
# so tests can run side by side and on machines without a desktop.
set -euo pipefail

dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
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

status=0
"$@" || status=$?
exit "$status"
