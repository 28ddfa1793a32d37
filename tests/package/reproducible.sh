#!/bin/bash
# reproducible.sh SOURCE_DIR
# Builds the package twice from two copies of the source that differ in
# everything a build must not depend on: the folder they lie in, the file
# times of the checkout, the build folder (in the tree as `make package` has
# it, outside it as a plain CMake build), the umask, the time zone and the
# locale. The two .deb files must be the same bytes, and every member stamped
# with the time of the last commit (a copy is a one-commit repository when git
# is there) or, without git, of the newest changelog entry.
set -euo pipefail
source=$(cd "$1" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH

# The files of the working tree, changes included, without builds or history.
copy() {
    mkdir -p "$1"
    if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$source" ls-files -z --cached --others --exclude-standard |
            (cd "$source" && while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done) |
            tar -C "$source" --null -T - -c | tar -C "$1" -x
    else
        tar -C "$source" --exclude=./build --exclude=./.git -c . | tar -C "$1" -x
    fi
}

a=$work/a/zvonkopad
b=$work/elsewhere/deeper/zvonkopad-copy
copy "$a"
copy "$b"
# A commit of its own, at a time no other date here has.
commitTime=1798000000
if command -v git >/dev/null; then
    for tree in "$a" "$b"; do
        git -C "$tree" init -q
        git -C "$tree" add -A
        GIT_AUTHOR_DATE="@$commitTime +0000" GIT_COMMITTER_DATE="@$commitTime +0000" \
            git -C "$tree" -c user.name=test -c user.email=test@localhost -c commit.gpgsign=false \
            commit -qm copy
    done
    expected=$commitTime
else
    expected=$(date -u -d "$(sed -n 's/^ -- .*>  //p' "$a/data/changelog" | head -1)" +%s)
fi
# Times far from the copy's, in the past and in the future.
find "$b" -exec touch -h -d '2031-07-04 12:34:56' {} +
find "$a" -name '*.jpg' -exec touch -d '2001-02-03 04:05:06' {} +

jobs=$(($(nproc) > 2 ? $(nproc) / 2 : 1))
build() { # tree build-folder log umask TZ locale configure...
    local tree=$1 folder=$2 log=$3 mask=$4 tz=$5 locale=$6
    shift 6
    # At the lowest priority, so that the timing-sensitive tests running
    # beside it keep the processor when they need it.
    (
        renice -n 19 -p $BASHPID >/dev/null
        umask "$mask"
        export TZ=$tz LC_ALL=$locale
        cd "$tree"
        "$@" -DZVONKOPAD_BUILD_TESTS=OFF
        cmake --build "$folder" -j "$jobs" --target all
        cd "$folder" && cpack -G DEB
    ) >"$log" 2>&1 || {
        tail -40 "$log" >&2
        echo "FAIL: the build in $tree failed" >&2
        return 1
    }
}
build "$a" "$a/build/release" "$work/a.log" 022 UTC C cmake --preset release &
first=$!
build "$b" "$work/other-build" "$work/b.log" 027 Asia/Vladivostok C.UTF-8 \
    cmake -S "$b" -B "$work/other-build" -DCMAKE_BUILD_TYPE=Release &
second=$!
wait $first && wait $second

debs=("$a"/build/release/*.deb "$work"/other-build/*.deb)
((${#debs[@]} == 2)) || { echo "FAIL: expected one .deb from each build: ${debs[*]}" >&2; exit 1; }
failures=0
sums=$(sha256sum "${debs[@]}")
echo "$sums"
if ! cmp "${debs[@]}"; then
    failures=1
    echo "FAIL: the two builds differ" >&2
    # What differs, file by file, so the cause shows without diffoscope.
    for i in 0 1; do
        mkdir -p "$work/x$i/ar" && (cd "$work/x$i/ar" && ar x "${debs[$i]}")
        dpkg-deb -R "${debs[$i]}" "$work/x$i/tree"
        tar --full-time -tvf "$work/x$i/ar/data.tar.gz" >"$work/x$i/listing"
    done
    diff "$work/x0/listing" "$work/x1/listing" >&2 || true
    cmp -l "$work"/x{0,1}/ar/control.tar.gz | head -3 >&2 || true
    diff -r "$work/x0/tree" "$work/x1/tree" >&2 || true
fi

# Every member carries the one time: the ar headers, the gzip headers (or no
# time there at all) and every entry of the tarballs.
stray=$(python3 - "${debs[0]}" "$expected" <<'PY'
import gzip, io, sys, tarfile
data, expected = open(sys.argv[1], "rb").read(), int(sys.argv[2])
pos = 8  # after "!<arch>\n"
while pos < len(data):
    name, mtime, size = data[pos:pos + 16].strip(), int(data[pos + 16:pos + 28]), int(data[pos + 48:pos + 58])
    body = data[pos + 60:pos + 60 + size]
    pos += 60 + size + size % 2
    if mtime != expected:
        print(f"ar member {name.decode()}: {mtime}")
    if not name.startswith(b"debian-binary"):
        if body[:2] == b"\x1f\x8b":
            stamp = int.from_bytes(body[4:8], "little")
            if stamp not in (0, expected):
                print(f"gzip header of {name.decode()}: {stamp}")
        with tarfile.open(fileobj=io.BytesIO(body)) as tar:
            for member in tar:
                if member.mtime != expected:
                    print(f"{name.decode()}: {member.name}: {member.mtime}")
PY
)
[[ -z "$stray" ]] || {
    failures=$((failures + 1))
    echo "FAIL: members stamped otherwise than $expected:"$'\n'"$stray" >&2
}
exit $((failures > 0))
