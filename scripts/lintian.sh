#!/bin/sh
# lintian.sh CHANGES: Debian's judge on an upload: `lintian --pedantic -I -E`
# must print not one tag, of any level, but those that debian/*.lintian-overrides
# silence, each with its reason there. Prints the tags and fails otherwise.
#
# Two tags of Debian 13's lintian are let through here, by name, since an
# override cannot take them: an override for a tag that Debian 12's lintian
# never gives is a tag of its own there (unused-override).
#  - out-of-date-standards-version: the package follows the policy of
#    Debian 12 (4.6.2), the oldest release it is built for;
#  - appstream-metadata-validation-failed: AppStream 1.0 asks for the
#    homepage the project does not have yet; tests/package/checkInstalled.sh
#    judges the metainfo note by note.
set -eu
tags=$(lintian --pedantic -I -E --tag-display-limit 0 \
    --suppress-tags out-of-date-standards-version,appstream-metadata-validation-failed \
    "$1" 2>/dev/null) || true
if [ -n "$tags" ]; then
    echo "lintian on $(basename "$1"):"
    echo "$tags"
    exit 1
fi
echo "lintian: no tag on $(basename "$1")"
