#!/bin/bash
# checkInstalled.sh [--no-net] PREFIX SOURCE_DIR APP_ID VERSION
# Checks what desktops read of the game installed under PREFIX: the desktop
# entry and the metainfo pass their validators and agree with each other,
# with the program and with the icons of SOURCE_DIR/data/icons; and the
# manual, each language's page found by man and read without a warning in
# the locale it is for. validateInstall.sh runs it on a fresh install of the
# build, debian/tests on the installed package (--no-net: no URL is looked up).
set -euo pipefail
net=
if [[ ${1:-} == --no-net ]]; then
    net=--no-net
    shift
fi
prefix=$1 source=$2 id=$3 version=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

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
# As a software centre's build checks it: pedantic, and with the network, so
# that every URL must resolve (offline, any URL at all fails), unless
# --no-net says there is none to ask. Every note
# fails the test but these, each named with its reason:
#  - the pedantic hint against the capital in the reverse-DNS id, which the
#    desktop entry and the icons share: the id is the game's name everywhere;
#  - what AppStream 1.0 (Debian 13) adds: no homepage, since the project has
#    none yet and a dead link is worse, and the `developer_name` tag, which is
#    the one the AppStream of Debian 12 knows (it rejects `developer`).
allowed='cid-contains-uppercase-letter|url-homepage-missing|developer-name-tag-deprecated|developer-info-missing'
valid=0
out=$(appstreamcli validate --pedantic ${net:+$net} --explain "$metainfo" 2>&1) || valid=$?
tags=$(grep -E '^[EWIP]: ' <<<"$out" || true)
unexpected=$(grep -vE "^[EWIP]: $id:[0-9~]*: ($allowed)( |$)" <<<"$tags" || true)
# A failure with no note at all is a file the validator could not read.
if [[ -n "$unexpected" ]] || { ((valid != 0)) && [[ -z "$tags" ]]; }; then
    fail "appstreamcli validate --pedantic:"$'\n'"$out"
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

# page, locale it must read in, options of man, the NAME line it must show.
# The English page is plain ASCII and so reads in the POSIX locale; man picks
# the Russian one from its language's folder.
manuals=(
    "man6/zvonkopad.6.gz|C||zvonkopad - slot-machine game with three reels of cars"
    "ru/man6/zvonkopad.6.gz|C.UTF-8|-L ru|zvonkopad - игровой автомат с тремя барабанами машин"
)
for entry in "${manuals[@]}"; do
    IFS='|' read -r page locale options name <<<"$entry"
    file=$prefix/share/man/$page
    if [[ ! -f "$file" ]]; then
        fail "no manual page $page"
        continue
    fi
    if [[ $locale == C ]] && LC_ALL=C zcat "$file" | LC_ALL=C grep -nP '[^\x00-\x7f]' >&2; then
        fail "$page is not plain ASCII"
    fi
    # shellcheck disable=SC2086 # the options are words
    man="man${options:+ $options} zvonkopad"
    shown=$(env -i PATH="$PATH" LC_ALL="$locale" MANPATH="$prefix/share/man" MANWIDTH=80 \
        man --warnings $options zvonkopad 2>"$scratch/man.err") || fail "$man failed"
    [[ ! -s "$scratch/man.err" ]] || fail "$man in $locale warns: $(cat "$scratch/man.err")"
    grep -qxF "       $name" <<<"$shown" || fail "$man in $locale shows no \"$name\":"$'\n'"$shown"
done

exit $((failures > 0))
