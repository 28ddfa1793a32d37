#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the game need.
# Only what is missing is installed, so a second run costs a few dpkg queries.
#   scripts/install-deps.sh            build, run and test
#   scripts/install-deps.sh --artwork  also the renderer that regenerates the pictures
#   scripts/install-deps.sh --bench    also what the speed bench (make bench) builds against
set -euo pipefail

packages=(
  # build
  cmake g++ make pkg-config ninja-build clang-format
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  libgmp-dev
  libgtest-dev libgmock-dev
  libcanberra-dev
  # run: the X11 platform plugin, the font stand-ins, the sound theme
  qt6-qpa-plugins
  fonts-roboto-unhinted fonts-dejavu-extra fonts-liberation2
  sound-theme-freedesktop
  # test: a real X server and a way to click in it, accessibility bus, packaging checks
  xvfb xauth xdotool x11-utils
  dbus at-spi2-core python3-pyatspi
  appstream desktop-file-utils dpkg-dev file
)

if [[ "${1:-}" == "--artwork" ]]; then
  packages+=(povray imagemagick python3)
fi

if [[ "${1:-}" == "--bench" ]]; then
  packages+=(libxcb-damage0-dev libxcb-xtest0-dev libbenchmark-dev python3 valgrind)
fi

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
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "Run this script as root, or install sudo: missing ${missing[*]}" >&2
    exit 1
  fi
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
