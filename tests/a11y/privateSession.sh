#!/bin/bash
# privateSession.sh COMMAND...: runs COMMAND in a D-Bus session of its own
# with a runtime directory of its own, where the accessibility bus puts its
# socket, so two such tests side by side never meet on one bus.
set -euo pipefail
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
status=0
dbus-run-session -- "$@" || status=$?
exit "$status"
