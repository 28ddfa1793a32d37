#!/bin/bash
# withAccessibilityBus.sh COMMAND...: starts the accessibility bus of the
# current D-Bus session (as a desktop does at login), then runs COMMAND.
set -euo pipefail
if ! dbus-send --session --print-reply --reply-timeout=5000 --dest=org.a11y.Bus \
        /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null; then
    echo "the accessibility bus (at-spi-bus-launcher) did not start" >&2
    exit 1
fi
exec "$@"
