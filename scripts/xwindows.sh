# xwindows.sh, sourced: finding a program's X windows without the locale,
# through the one lookup the real-program tests use (xwindows.py, beside it):
# by the program's process, told apart by _NET_WM_NAME, which is always UTF-8.
# Needs python3-xlib (scripts/install-deps.sh --test).

xwindowsLookup() {
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/xwindows.py" "$@"
}

# netWmName WINDOW: the window's _NET_WM_NAME.
netWmName() {
    xwindowsLookup title "$1" 2>/dev/null || true
}

# shownWindowsOf PID: the mapped windows of the process PID.
shownWindowsOf() {
    xwindowsLookup shown "$1" 2>/dev/null || true
}

# shownWindowTitled PID TITLE: the first mapped window of PID whose
# _NET_WM_NAME is exactly TITLE.
shownWindowTitled() {
    local window
    window=$(xwindowsLookup shown "$1" "$2" 2>/dev/null | head -n 1) || true
    [[ -n "$window" ]] && echo "$window"
}
