#!/usr/bin/env bash
# Installs the Debian packages the game needs. Only what is missing is
# installed, so a second run costs a few dpkg queries.
#   scripts/install-deps.sh            build and run the game
#   scripts/install-deps.sh --package  also what builds the Debian package
#   scripts/install-deps.sh --test     also everything the tests use (the package too)
#   scripts/install-deps.sh --artwork  also the renderer that regenerates the pictures
#   scripts/install-deps.sh --bench    also what the speed bench (make bench) builds against
# The options add up: --test --artwork installs everything.
set -euo pipefail

packages=(
  # build
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev libxcb1-dev libxcb-sync-dev libxkbcommon-dev
  libgmp-dev libcanberra-dev
  # run: the X11 platform plugin, the font stand-ins, the sound theme
  qt6-qpa-plugins
  fonts-roboto-unhinted fonts-dejavu-extra fonts-liberation2
  sound-theme-freedesktop
)
test_packages=(
  # one formatter on every release, so the formatting check means the same
  libgtest-dev libgmock-dev clang-format-19
  # a real X server, a way to click in it and to read its windows
  xvfb xauth xdotool x11-utils x11-xkb-utils python3-xlib
  # (the window managers and desktop sessions come from their list below)
  # the accessibility bus and a screen reader's view of it; Orca itself,
  # which speaks through speech-dispatcher (its dummy output, headless)
  dbus at-spi2-core python3 python3-pyatspi orca speech-dispatcher
  # what judges the installed files and the package, and reads its manual
  appstream desktop-file-utils lintian man-db
  # a headless Wayland desktop, with and without XWayland; sway, whose seat
  # takes a pointer a client makes, for a pointer plugged in late
  weston xwayland qt6-wayland sway
  # a fresh Debian root, to run the tests on the other release
  debootstrap
)
# The window managers and desktop sessions the tests run under, with what
# each needs headless: their one list, whose third column on are packages.
while read -r _ _ needs; do
  read -ra needs <<<"$needs"
  test_packages+=("${needs[@]}")
done < <(grep -v '^[[:space:]]*\(#\|$\)' "$(dirname "$0")/../tests/driver/managers.txt")
package_packages=(
  # the Debian package's build (debian/), with the tests it runs: what
  # dpkg-buildpackage asks of every build, and the Build-Depends beyond the above
  build-essential dpkg-dev debhelper libgtest-dev libgmock-dev clang-format-19 python3 xvfb file
  # its judges: lintian, autopkgtest (run in a fresh root that debootstrap
  # of the test list makes), and reprotest's second build with what it varies
  lintian autopkgtest reprotest faketime disorderfs diffoscope-minimal
)
artwork_packages=(povray imagemagick python3)
bench_packages=(libxcb-damage0-dev libxcb-xtest0-dev libbenchmark-dev xvfb python3 valgrind
  # bench/handOverFrames.py: GNOME Shell's screen cast, through PipeWire to GStreamer
  pipewire wireplumber gstreamer1.0-pipewire gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  python3-gst-1.0)

for option in "$@"; do
  case "$option" in
  --package) packages+=("${package_packages[@]}") ;;
  --test) packages+=("${test_packages[@]}" "${package_packages[@]}") ;;
  --artwork) packages+=("${artwork_packages[@]}") ;;
  --bench) packages+=("${bench_packages[@]}") ;;
  *)
    echo "usage: $0 [--package] [--test] [--artwork] [--bench]" >&2
    exit 2
    ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
asRoot=$(dirname "$0")/asRoot.sh
"$asRoot" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"$asRoot" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
