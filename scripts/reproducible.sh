#!/usr/bin/env bash
# reproducible.sh: builds the source package of the last commit (make dist,
# then dpkg-buildpackage -S, in a scratch folder) and has reprotest build the
# binary package from it twice, the second time varying everything it can
# here, and compare the two to the byte: the build path, the file ordering
# (disorderfs), the time (faketime), home, locales, environment, exec path,
# time zone, umask, kernel, number of processors, ASLR, domain and host name.
# Left out: user_group, which needs sudo and a second build account made
# for it on the machine. The fast tier of the tests is not run in either
# build (nocheck): make test runs it, and it would only double the time.
set -euo pipefail
tree=$(cd "$(dirname "$0")/.." && pwd)
cd "$tree"

work=$(mktemp -d "${TMPDIR:-/tmp}/zvonkopad-reprotest.XXXXXX")
trap 'rm -rf "$work"' EXIT
make --no-print-directory dist >/dev/null
scripts/buildPackage.sh "$work" -us -uc -S -d >"$work/source.log" 2>&1 ||
    { tail -n 40 "$work/source.log" >&2; exit 1; }
dsc=$(ls "$work"/zvonkopad_*.dsc)

started=$SECONDS
status=0
(cd "$work" && DEB_BUILD_OPTIONS=nocheck reprotest --min-cpus="$(nproc)" \
    --vary=+all,-user_group --store-dir="$work/out" "$(basename "$dsc")" -- null) \
    >"$work/reprotest.log" 2>&1 || status=$?
mkdir -p build && cp "$work/reprotest.log" build/reprotest.log
if ((status != 0)); then
    tail -n 80 "$work/reprotest.log" >&2
    echo "FAIL: reprotest says the two builds differ (status $status)" >&2
    exit 1
fi
# What the second build varied.
grep -E '^(INFO|WARNING):reprotest' "$work/reprotest.log" | grep -iE 'vary|variation|experiment' || true
sha256sum "$work"/out/control/*.deb 2>/dev/null || true
echo "reprotest: the two builds are identical ($((SECONDS - started)) s)"
