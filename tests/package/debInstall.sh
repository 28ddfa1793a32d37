#!/bin/bash
# debInstall.sh SOURCE_DIR APP_ID VERSION
# Builds the .deb as `make package` does (dpkg-buildpackage from debian/,
# without the build's own fast tier, which the test run has), checks what it
# declares and that lintian finds nothing in it, unpacks it into a fresh root
# (the machine's own packages stay untouched) and starts the unpacked game, by
# its desktop entry's command, on an X server of its own until its start
# window shows.
set -euo pipefail
source=$1 id=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/../../scripts

# A source tarball (make dist) leaves debian/ to the source package.
if [[ ! -f $source/debian/control ]]; then
    echo "no debian/ in this tree (a source tarball): nothing to build the package from"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Into a directory of its own, at the lowest priority, so that the
# timing-sensitive tests running beside it keep the processor when they need it.
jobs=$(($(nproc) > 2 ? $(nproc) / 2 : 1))
DEB_BUILD_OPTIONS="nocheck parallel=$jobs" nice -n 19 \
    "$source/scripts/buildPackage.sh" "$work/deb" >"$work/build.log" 2>&1 || {
    tail -n 60 "$work/build.log" >&2
    exit 1
}
debs=("$work"/deb/zvonkopad_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] ||
    { echo "dpkg-buildpackage made no single .deb: ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == zvonkopad ]] || fail "Package: $(field Package)"
[[ "$(field Version)" == "$version"-1 ]] || fail "Version: $(field Version), expected $version-1"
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
# The project has no public home yet, and no page is better than a dead one.
[[ -z "$(field Homepage)" ]] || fail "Homepage: $(field Homepage) (the project has no public home)"
[[ ", $(field Recommends)," =~ ,\ sound-theme-freedesktop[\ ,] ]] ||
    fail "Recommends: $(field Recommends)"

# Only the program, what desktops read and what Debian asks of every package
# (with lintian's overrides, which it reads from there).
while read -r path; do
    case "$path" in
    ./usr/games/zvonkopad | ./usr/share/applications/"$id".desktop | \
        ./usr/share/metainfo/"$id".metainfo.xml | ./usr/share/icons/hicolor/*/apps/"$id".png | \
        ./usr/share/man/man6/zvonkopad.6.gz | ./usr/share/man/ru/man6/zvonkopad.6.gz | \
        ./usr/share/doc/zvonkopad/copyright | ./usr/share/doc/zvonkopad/changelog.Debian.gz | \
        ./usr/share/lintian/overrides/zvonkopad) ;;
    *) fail "unexpected file in the package: $path" ;;
    esac
done < <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}')

# Debian's own judge, on the binary upload (scripts/lintian.sh).
if command -v lintian >/dev/null; then
    out=$("$scripts/lintian.sh" "$work"/deb/*.changes) || fail "$out"
else
    fail "lintian is missing: run scripts/install-deps.sh --test"
fi

root=$work/root
dpkg-deb -x "$deb" "$root"
desktop=$root/usr/share/applications/$id.desktop
exec=$(sed -n 's/^Exec=//p' "$desktop")
[[ "$exec" == /usr/games/zvonkopad ]] || fail "Exec=$exec, expected /usr/games/zvonkopad"
program=$root$exec
[[ -x "$program" ]] || { echo "no $exec in the package" >&2; exit 1; }
wmClass=$(sed -n 's/^StartupWMClass=//p' "$desktop")

# In the POSIX locale, as on a fresh machine with no locale set.
env -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE QT_QPA_PLATFORM=xcb \
    "$scripts/withXvfb.sh" "$here/startsAndShows.sh" "$program" "Звонкопад" "$wmClass" ||
    fail "the unpacked game did not show its start window"

echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes;" \
    "installed size $(field Installed-Size) KiB"
exit $((failures > 0))
