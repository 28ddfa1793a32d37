#!/bin/bash
# validateInstall.sh BUILD_DIR SOURCE_DIR APP_ID VERSION
# Installs the build into a fresh prefix and checks what desktops read: the
# desktop entry and the metainfo pass their validators and agree with each
# other, with the program and with the icons.
set -euo pipefail
build=$1 source=$2 id=$3 version=$4

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Hints count too: a clean entry prints nothing.
if ! out=$(desktop-file-validate "$desktop" 2>&1) || [[ -n "$out" ]]; then
    fail "desktop-file-validate: $out"
fi
if ! out=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
    fail "appstreamcli validate: $out"
fi

key() { sed -n "s/^$1=//p" "$desktop"; }
[[ "$(key Icon)" == "$id" ]] || fail "Icon=$(key Icon), expected $id"
# Read back in whatever locale the caller has, the POSIX one included.
[[ "$(key Name)" == Звонкопад ]] || fail "Name=$(key Name), expected Звонкопад"
[[ "$(key Exec)" == "$prefix/games/zvonkopad" && -x "$(key Exec)" ]] ||
    fail "Exec=$(key Exec) is not the installed program $prefix/games/zvonkopad"
[[ -n "$(key StartupWMClass)" ]] || fail "no StartupWMClass"
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "no release $version in the metainfo"

# Every icon the artwork provides lands in hicolor under the id, at its size.
shopt -s nullglob
icons=("$source"/data/icons/zvonkopad-*.png)
if ((${#icons[@]} == 0)); then
    echo "note: no icons in data/icons yet"
fi
for icon in "${icons[@]}"; do
    size=${icon##*-}
    size=${size%.png}
    installed=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    if [[ ! -f "$installed" ]]; then
        fail "icon $size not installed as $installed"
    elif ! file "$installed" | grep -q "PNG image data, $size x $size,"; then
        fail "icon in ${size}x$size is $(file -b "$installed")"
    fi
done

exit $((failures > 0))
