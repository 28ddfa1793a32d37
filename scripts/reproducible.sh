#!/usr/bin/env bash
# reproducible.sh [--user-group USER:GROUP] [DSC]: has reprotest build the
# binary package from a source package twice, the second time varying
# everything it can here, and compare the two to the byte: the build path,
# the file ordering (disorderfs), the time (faketime), home, locales,
# environment, exec path, time zone, umask, kernel, number of processors,
# ASLR, domain and host name. The source package is DSC, or by default the
# last commit's (make dist, then dpkg-buildpackage -S, in a scratch folder).
#
# --user-group: the second build also runs as USER:GROUP, through sudo, which
# must let the caller become USER without a password (root can). Without it
# user_group is left out: it needs that second build account, which a
# developer's machine has no reason to have (scripts/inFreshDebian.sh
# --package makes one in its root). The fast tier of the tests is not run in
# either build (nocheck): make test runs it, and it would only double the time.
set -euo pipefail
tree=$(cd "$(dirname "$0")/.." && pwd)
cd "$tree"

vary=+all,-user_group
if [[ ${1:-} == --user-group ]]; then
    # reprotest runs the build in the new host name's namespace through sudo
    # too once it changes the user, and refuses the unprivileged way then.
    vary="+all,user_group.available+=$2,domain_host.use_sudo=1"
    shift 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zvonkopad-reprotest.XXXXXX")
trap 'rm -rf "$work"' EXIT
if (($# > 0)); then
    dsc=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
else
    make --no-print-directory dist >/dev/null
    scripts/buildPackage.sh "$work" -us -uc -S -d >"$work/source.log" 2>&1 ||
        { tail -n 40 "$work/source.log" >&2; exit 1; }
    dsc=$(ls "$work"/zvonkopad_*.dsc)
fi

started=$SECONDS
status=0
(cd "$(dirname "$dsc")" && DEB_BUILD_OPTIONS=nocheck reprotest --verbosity=1 --min-cpus="$(nproc)" \
    --vary="$vary" --store-dir="$work/out" "$(basename "$dsc")" -- null) \
    >"$work/reprotest.log" 2>&1 || status=$?
mkdir -p build && cp "$work/reprotest.log" build/reprotest.log
if ((status != 0)); then
    tail -n 80 "$work/reprotest.log" >&2
    echo "FAIL: reprotest says the two builds differ (status $status)" >&2
    exit 1
fi
# What the second build varied, what it left out, and the two builds' bytes.
grep -E '^(INFO|WARNING):reprotest.*(variation|IGNORING)|^No differences|^[0-9a-f]{64} ' "$work/reprotest.log" || true
echo "reprotest: the two builds are identical ($((SECONDS - started)) s)"
