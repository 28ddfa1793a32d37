#!/usr/bin/env bash
# asRoot.sh COMMAND...: runs COMMAND as root: directly when we are root (a
# fresh machine may have no sudo), through sudo otherwise.
set -euo pipefail
if [[ $(id -u) -eq 0 ]]; then
    exec "$@"
fi
if ! command -v sudo >/dev/null; then
    echo "Run this as root, or install sudo: $*" >&2
    exit 1
fi
exec sudo "$@"
