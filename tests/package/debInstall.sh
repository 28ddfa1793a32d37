#!/bin/bash
# debInstall.sh BUILD_DIR APP_ID VERSION
# Builds the .deb, checks what it declares, unpacks it into a fresh root (the
# machine's own packages stay untouched) and starts the unpacked game on an X
# server of its own until its start window shows.
set -euo pipefail
build=$1 id=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Packages into a directory of its own, so the build tree's own cpack output
# and staging area are left alone.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    exit 1
}
debs=("$work"/cpack/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { echo "cpack made no single .deb" >&2; exit 1; }
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == zvonkopad ]] || fail "Package: $(field Package)"
[[ "$(field Version)" == "$version" ]] || fail "Version: $(field Version), expected $version"
[[ "$(field Section)" == games ]] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" == "Zvonkopad team <team@zvonkopad.example>" ]] ||
    fail "Maintainer: $(field Maintainer)"
depends=", $(field Depends),"
# The named ones are what no library reveals; the lib* ones show that
# dpkg-shlibdeps ran.
for package in qt6-qpa-plugins fonts-roboto-unhinted fonts-dejavu-extra fonts-liberation2 \
    libqt6widgets6 libqt6gui6 libcanberra0 libgmp10; do
    [[ "$depends" =~ ,\ $package[\ ,] ]] || fail "Depends lacks $package: $depends"
done
[[ ", $(field Recommends)," =~ ,\ sound-theme-freedesktop[\ ,] ]] ||
    fail "Recommends: $(field Recommends)"

# Only the program and what desktops read, all below /usr.
while read -r path; do
    case "$path" in
    ./usr/bin/zvonkopad | ./usr/share/applications/"$id".desktop | \
        ./usr/share/metainfo/"$id".metainfo.xml | ./usr/share/icons/hicolor/*/apps/"$id".png) ;;
    *) fail "unexpected file in the package: $path" ;;
    esac
done < <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}')

root=$work/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/bin/zvonkopad
[[ -x "$program" ]] || { echo "no usr/bin/zvonkopad in the package" >&2; exit 1; }
wmClass=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$id.desktop")

mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
    "$here/withXvfb.sh" "$here/startsAndShows.sh" "$program" "Звонкопад" "$wmClass" ||
    fail "the unpacked game did not show its start window"

echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes;" \
    "installed size $(field Installed-Size) KiB"
exit $((failures > 0))
