#!/bin/sh
# lintian.sh CHANGES: Debian's judge on an upload: `lintian --pedantic -I -E`
# must print not one tag, of any level, but those that debian/*.lintian-overrides
# silence, each with its reason there. Prints the tags and fails otherwise.
set -eu
tags=$(lintian --pedantic -I -E --tag-display-limit 0 "$1" 2>/dev/null) || true
if [ -n "$tags" ]; then
    echo "lintian on $(basename "$1"):"
    echo "$tags"
    exit 1
fi
echo "lintian: no tag on $(basename "$1")"
