# xwindows.sh, sourced: finding a program's X windows without the locale.
# WM_NAME is written in the program's locale (raw bytes in the POSIX one), so
# windows are found by their process and told apart by _NET_WM_NAME, which
# is always UTF-8. The tools that read it are run in C.UTF-8, which glibc
# always has, so their output does not depend on the caller's locale.

# netWmName WINDOW: the window's _NET_WM_NAME, decoded from UTF-8.
netWmName() {
    local hex
    hex=$(xprop -id "$1" -notype -f _NET_WM_NAME 8x ' $0+' _NET_WM_NAME 2>/dev/null) || return 0
    hex=${hex#* }
    [[ "$hex" == 0x* ]] || return 0
    printf '%b' "$(sed 's/0x/\\x/g; s/, //g' <<<"$hex")"
}

# shownWindowsOf PID: the mapped windows of the process PID.
shownWindowsOf() {
    LC_ALL=C.UTF-8 xdotool search --all --onlyvisible --pid "$1" 2>/dev/null || true
}

# shownWindowTitled PID TITLE: the first mapped window of PID whose
# _NET_WM_NAME is exactly TITLE.
shownWindowTitled() {
    local window
    for window in $(shownWindowsOf "$1"); do
        if [[ "$(netWmName "$window")" == "$2" ]]; then
            echo "$window"
            return 0
        fi
    done
    return 1
}
