#!/usr/bin/env bash
# buildPackage.sh [OUTDIR [DPKG-BUILDPACKAGE-OPTION...]]: builds the Debian
# package from debian/ with dpkg-buildpackage (by default `-us -uc -b`, the
# binary package alone; `-us -uc -F` adds the source package, which needs the
# tree committed, since its orig tarball is `make dist`'s of the last commit).
#
# dpkg-buildpackage writes next to the tree it builds, so the tree is copied
# to OUTDIR/zvonkopad-VERSION (OUTDIR is build/deb by default) and everything
# lands in OUTDIR: the .deb, its debug symbols, .buildinfo and .changes, and
# with -F the .dsc beside the orig tarball. The copy is the files of the
# working tree, changes included, without the builds or the history.
set -euo pipefail
tree=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$tree/build/deb}
shift || true
((${#@})) || set -- -us -uc -b

upstream=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' "$tree/CMakeLists.txt")
version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
if [[ ${version%-*} != "$upstream" ]]; then
    echo "debian/changelog is at $version, CMakeLists.txt at $upstream" >&2
    exit 1
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
copy=$out/zvonkopad-$upstream
rm -rf "$copy"
mkdir "$copy"
if git -C "$tree" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$tree" && git ls-files -z --cached --others --exclude-standard |
        tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -xf - -C "$copy"
else
    tar -C "$tree" --exclude=./build -cf - . | tar -xf - -C "$copy"
fi

# The orig tarball where dpkg-source looks for it, when the tree has one.
orig=zvonkopad_$upstream.orig.tar.gz
if [[ -f $tree/build/deb/$orig && $out != "$tree/build/deb" ]]; then
    cp "$tree/build/deb/$orig" "$out/$orig"
fi

cd "$copy"
dpkg-buildpackage "$@"
cd "$out"
rm -rf "$copy"
ls -1 "$out"/zvonkopad*_"$version"* 2>/dev/null || true
