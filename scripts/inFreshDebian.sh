#!/usr/bin/env bash
# inFreshDebian.sh [--keep] [SUITE [COMMAND]]: runs COMMAND (by default the
# README's test command, `scripts/install-deps.sh && make test`) on a copy of
# this tree inside a fresh minbase root of Debian SUITE (trixie by default;
# bookworm works the same), made with debootstrap from Debian's archive.
#
# inFreshDebian.sh [--keep] --package SUITE: the packager's check instead. In
# the fresh root, with build-essential and the source package's Build-Depends
# alone (apt-get build-dep), an unprivileged user builds the source and
# binary packages of the last commit (its orig tarball from `make dist`);
# then lintian judges the .changes, autopkgtest runs debian/tests against the
# built package installed there, the package is purged, leaving no file
# behind, and reprotest builds it twice, the second time as another user and
# varying all else it can (scripts/reproducible.sh), to the same bytes. The
# results are copied to build/deb/SUITE. For a release older than the one
# debian/ is written for, the package is built as Debian builds one for its
# backports (see backport below).
#
# As a new machine would: no locale (no LANG, no LC_*), no desktop session,
# root. The packages are installed first, with the network; COMMAND then runs
# without one, so the tests' X servers and buses, whose abstract sockets
# belong to the network namespace, never meet the host's display numbers.
# Everything runs in namespaces of its own: the mounts vanish with them,
# whatever way the run ends, and no process outlives it. The root is removed
# afterwards unless --keep is given. CI, when set, is passed on.
# A package built so for Debian 12 before (in build/deb/bookworm) is then also
# tested and purged on any later release, where it must install and run too.
#
# Downloaded packages are kept in build/debian-cache/SUITE for the next run.
set -euo pipefail

keep=
if [[ ${1:-} == --keep ]]; then
    keep=yes
    shift
fi
package=
if [[ ${1:-} == --package ]]; then
    package=yes
    shift
fi
suite=${1:-trixie}
run=${2:-'scripts/install-deps.sh && make test'}
tree=$(cd "$(dirname "$0")/.." && pwd)

if [[ $(id -u) -ne 0 ]]; then
    if [[ -n $package ]]; then
        exec "$tree/scripts/asRoot.sh" "$0" ${keep:+--keep} --package "$suite"
    fi
    exec "$tree/scripts/asRoot.sh" "$0" ${keep:+--keep} "$suite" "$run"
fi
for tool in debootstrap unshare chroot; do
    command -v "$tool" >/dev/null ||
        { echo "$tool is missing: run scripts/install-deps.sh --test" >&2; exit 1; }
done

mkdir -p "$tree/build"
work=$(mktemp -d "$tree/build/fresh-$suite.XXXXXX")
root=$work/root
cache=$tree/build/debian-cache/$suite
mkdir -p "$root" "$cache/debootstrap" "$cache/apt/partial"
running=

# Mounts live in the run's own mount namespace, so the host should see none
# under the root; should one be there all the same, it is detached (lazily,
# if busy) before anything is removed, and the root is kept if that fails.
cleanup() {
    local status=$?
    trap - EXIT INT TERM HUP
    if [[ -n $running ]]; then
        kill -TERM "$running" 2>/dev/null || true
        wait "$running" 2>/dev/null || true
    fi
    local mounted
    mounted=$(awk -v root="$root" 'index($5, root) == 1 { print $5 }' /proc/self/mountinfo | sort -r)
    if [[ -n $mounted ]]; then
        xargs -r -n 1 umount -l <<<"$mounted" || true
    fi
    if awk -v root="$root" 'index($5, root) == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; then
        echo "still mounted under $root; left in place" >&2
    elif [[ -n $keep ]]; then
        echo "root kept: $root" >&2
    else
        rm -rf --one-file-system "$work"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# isolated [UNSHARE-OPTION...] -- SCRIPT: runs the bash SCRIPT in new mount,
# PID and IPC namespaces (and what the options add), killing all of it when
# this shell ends. Backgrounded and waited for, so a signal reaches the trap
# at once.
isolated() {
    local options=()
    while [[ $1 != -- ]]; do
        options+=("$1")
        shift
    done
    shift
    unshare --mount --propagation private --pid --ipc --kill-child "${options[@]}" \
        env root="$root" cache="$cache" run="$run" name="${name:-}" commands="${commands:-}" \
        bash -euo pipefail -c "$1" &
    running=$!
    local status=0
    wait "$running" || status=$?
    running=
    return "$status"
}

# The file systems a root needs, as a booted machine has them: /tmp is a
# tmpfs of the run's own, with the socket directories that the boot's tmpfiles
# make (weston's XWayland, unlike Xvfb, does not make its own).
mounts='
mount -t proc proc "$root/proc"
mount -t sysfs -o ro sysfs "$root/sys"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
mkdir -m 1777 "$root/tmp/.X11-unix" "$root/tmp/.ICE-unix"
'
# env -i: no locale, nothing of the caller's session.
inRoot='chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root ${CI:+CI=$CI} bash -euo pipefail -c'

# copyTree DIR: the tree as it is, tracked and new files alike, but not what
# the build made.
copyTree() {
    if git -C "$tree" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$tree" && git ls-files -z --cached --others --exclude-standard |
            tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -xf - -C "$1"
    else
        tar -C "$tree" --exclude=./build -cf - . | tar -xf - -C "$1"
    fi
}

# online NAME COMMANDS: COMMANDS in the root with the network and the kept
# packages, their output in the root's NAME.log, shown if they fail.
online() {
    local name=$1 commands=$2
    isolated -- "$mounts"'
exec 9>"$cache/lock"; flock 9
mount --bind "$cache/apt" "$root/var/cache/apt/archives"
'"$inRoot"' "$commands" >"$root.$name.log" 2>&1 ||
    { tail -n 40 "$root.$name.log" >&2; exit 1; }'
}

# The releases older than the one debian/ is written for (its Standards-Version
# is that release's policy), with their number for the backport's version.
declare -A backports=([bookworm]=12)

# backport DIR: turns the source tree DIR into its backport to $suite, as a
# backporter does: a changelog entry of its own (dch --bpo's version and
# distribution), dated after the last, and without the lintian overrides
# that the backport does not need, which would be tags of their own
# (unused-override):
#  - initial-upload-closes-no-bugs: the backport is not the first entry;
#  - no-debian-changes: the backport's debian/ is no longer the tarball's.
# Lintian itself leaves backports out of its newer-standards-version check,
# which any Standards-Version newer than Debian 12's 4.6.2 would fail there.
backport() {
    local dir=$1 number=${backports[$suite]} log=$1/debian/changelog
    local version maintainer last when
    version=$(dpkg-parsechangelog -l "$log" -S Version)
    maintainer=$(dpkg-parsechangelog -l "$log" -S Maintainer)
    last=$(dpkg-parsechangelog -l "$log" -S Timestamp)
    # The last commit's time, so that a rebuild dates it the same.
    when=$(git -C "$tree" log -1 --format=%ct HEAD)
    ((when > last)) || when=$((last + 1))
    {
        printf 'zvonkopad (%s~bpo%s+1) %s-backports; urgency=medium\n\n' "$version" "$number" "$suite"
        printf '  * Rebuild for Debian %s.\n\n' "$number"
        printf ' -- %s  %s\n\n' "$maintainer" "$(LC_ALL=C date -u -R -d "@$when")"
        cat "$log"
    } >"$log.new"
    mv "$log.new" "$log"
    local overrides
    for overrides in "$dir"/debian/source/lintian-overrides "$dir"/debian/*.lintian-overrides; do
        awk -v RS= -v ORS='\n\n' '!/(^|\n)(initial-upload-closes-no-bugs|no-debian-changes)( |\n|$)/' \
            "$overrides" >"$overrides.new"
        if [[ -s $overrides.new ]]; then
            mv "$overrides.new" "$overrides"
        else
            rm "$overrides.new" "$overrides"
        fi
    done
}

# The packager's check (--package). The build has no network, and as little
# as sbuild gives: build-essential and the Build-Depends.
packageInRoot() {
    local upstream phase
    upstream=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' "$tree/CMakeLists.txt")
    (cd "$tree" && make --no-print-directory dist >/dev/null)
    mkdir -p "$root/build/zvonkopad-$upstream"
    # The last commit, as the orig tarball has it, and its debian/.
    git -C "$tree" archive HEAD | tar -xf - -C "$root/build/zvonkopad-$upstream"
    cp "$tree/build/deb/zvonkopad_$upstream.orig.tar.gz" "$root/build/"
    # A backport's .changes names the entries since the last release's too.
    local since=
    if [[ -n ${backports[$suite]:-} ]]; then
        backport "$root/build/zvonkopad-$upstream"
        since=-v0
    fi
    local older=
    if [[ $suite != bookworm ]]; then
        older=$(ls "$tree"/build/deb/bookworm/zvonkopad_*_*.deb 2>/dev/null || true)
    fi
    if [[ -n $older ]]; then
        mkdir "$root/bookworm"
        cp $older "$tree"/build/deb/bookworm/zvonkopad_*.dsc "$tree"/build/deb/bookworm/zvonkopad_*.tar.* "$root/bookworm/"
    fi

    phase=$SECONDS
    echo "== build-essential and the Build-Depends"
    online install "export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y --no-install-recommends build-essential
cd /build/zvonkopad-$upstream && apt-get build-dep -y --no-install-recommends ./
useradd --create-home builder && chown -R builder: /build"
    echo "   $((SECONDS - phase)) s"

    phase=$SECONDS
    echo "== dpkg-buildpackage -us -uc -F, as an unprivileged user, without network"
    isolated --net -- "$mounts"'
ip link set lo up
'"$inRoot"' "cd /build/zvonkopad-'"$upstream"' && setpriv --reuid=builder --regid=builder --init-groups env HOME=/home/builder DEB_BUILD_OPTIONS=parallel=$(nproc) dpkg-buildpackage -us -uc -F '"$since"'" >"$root.build.log" 2>&1 ||
    { tail -n 60 "$root.build.log" >&2; exit 1; }
grep -E "tests passed|tests failed" "$root.build.log" | sed "s/^/   /"'
    echo "   $((SECONDS - phase)) s"

    phase=$SECONDS
    echo "== lintian, autopkgtest, reprotest and what they depend on"
    online judges 'export DEBIAN_FRONTEND=noninteractive
apt-get install -y --no-install-recommends lintian autopkgtest
apt-get install -y --no-install-recommends reprotest faketime disorderfs diffoscope-minimal sudo locales
# The locale reprotest varies to, which the root is to have only now.
echo "et_EE.UTF-8 UTF-8" >>/etc/locale.gen && locale-gen
cd /build && apt-get install -y --no-install-recommends ./zvonkopad_*_*.deb
sed -n "s/^Depends: *@, *//p" zvonkopad-*/debian/tests/control | tr , "\n" | xargs apt-get install -y --no-install-recommends
apt-get purge -y zvonkopad'
    echo "   $((SECONDS - phase)) s"

    phase=$SECONDS
    echo "== lintian --pedantic -I -E on the .changes (scripts/lintian.sh); autopkgtest; purge"
    isolated --net -- "$mounts"'
ip link set lo up
'"$inRoot"' "cd /build
zvonkopad-*/scripts/lintian.sh zvonkopad_*_*.changes | sed \"s/^/   /\"
# No network: autopkgtest then has nothing to fetch when it resets apt.
mv /etc/apt/sources.list /etc/apt/sources.list.offline
autopkgtest --no-built-binaries zvonkopad_*.dsc ./zvonkopad_*_*.deb -- null ||
    { echo \"autopkgtest: status \$?\"; exit 1; }
dpkg -i ./zvonkopad_*_*.deb >/dev/null
files=\$(dpkg -L zvonkopad | while read -r f; do if [ -f \"\$f\" ]; then echo \"\$f\"; fi; done)
apt-get purge -y zvonkopad >/dev/null
left=\$(for f in \$files; do if [ -e \"\$f\" ]; then echo \"\$f\"; fi; done)
if [ -n \"\$left\" ] || dpkg-query -W zvonkopad 2>/dev/null; then echo \"the purge left: \$left\"; exit 1; fi
echo \"   purged: none of its \$(echo \"\$files\" | wc -l) files is left\""'
    echo "   $((SECONDS - phase)) s"
    if [[ -n $older ]]; then
        phase=$SECONDS
        echo "== the Debian 12 package on $suite: autopkgtest, purge"
        isolated --net -- "$mounts"'
ip link set lo up
'"$inRoot"' "cd /bookworm
autopkgtest --no-built-binaries zvonkopad_*.dsc ./zvonkopad_*_*.deb -- null ||
    { echo \"autopkgtest: status \$?\"; exit 1; }
dpkg -i ./zvonkopad_*_*.deb >/dev/null
apt-get purge -y zvonkopad >/dev/null
if [ -e /usr/games/zvonkopad ] || dpkg-query -W zvonkopad 2>/dev/null; then echo \"the purge left the game\"; exit 1; fi
echo \"   the Debian 12 package passed and purged\""'
        echo "   $((SECONDS - phase)) s"
    fi

    phase=$SECONDS
    echo "== reprotest, the second build as builder and varying all else (scripts/reproducible.sh)"
    isolated --net -- "$mounts"'
ip link set lo up
'"$inRoot"' "cd /build/zvonkopad-*/ && scripts/reproducible.sh --user-group builder:builder /build/zvonkopad_*.dsc" >"$root.reprotest.log" 2>&1 ||
    { tail -n 60 "$root.reprotest.log" >&2; exit 1; }
sed "s/^/   /" "$root.reprotest.log"'
    echo "   $((SECONDS - phase)) s"

    mkdir -p "$tree/build/deb/$suite"
    rm -f "$tree/build/deb/$suite"/zvonkopad_*
    cp "$root"/build/zvonkopad_* "$tree/build/deb/$suite/"
    cp "$root"/build/zvonkopad-*/build/reprotest.log "$tree/build/deb/$suite/reprotest.log"
    cp "$root.build.log" "$tree/build/deb/$suite/build.log"
    echo "== $suite: the package built, judged and tested in $((SECONDS - started)) s; in build/deb/$suite"
}

# One run at a time uses a release's kept packages.
started=$SECONDS
echo "== debootstrap $suite (minbase)"
isolated -- 'exec 9>"$cache/lock"; flock 9
debootstrap --variant=minbase --cache-dir="$cache/debootstrap" '"$suite"' "$root" http://deb.debian.org/debian >"$root.debootstrap.log" 2>&1 ||
    { tail -n 30 "$root.debootstrap.log" >&2; exit 1; }'
echo "   $((SECONDS - started)) s"

cp -L /etc/resolv.conf "$root/etc/resolv.conf"
# Package scripts start no services in the root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"

if [[ -n $package ]]; then
    packageInRoot
    exit 0
fi

# The tree as it is, tracked and new files alike, but not what the build made.
mkdir "$root/src"
copyTree "$root/src"

phase=$SECONDS
echo "== the packages the README's commands install"
isolated -- "$mounts"'
exec 9>"$cache/lock"; flock 9
mount --bind "$cache/apt" "$root/var/cache/apt/archives"
'"$inRoot"' "cd /src && scripts/install-deps.sh && scripts/install-deps.sh --test" >"$root.install.log" 2>&1 ||
    { tail -n 40 "$root.install.log" >&2; exit 1; }'
echo "   $((SECONDS - phase)) s"

phase=$SECONDS
echo "== $run"
isolated --net -- "$mounts"'
ip link set lo up
'"$inRoot"' "cd /src && $run"'
echo "   $((SECONDS - phase)) s"
echo "== $suite: passed in $((SECONDS - started)) s"
