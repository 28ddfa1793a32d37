#!/bin/bash
# validateInstall.sh BUILD_DIR SOURCE_DIR APP_ID VERSION
# Installs the build into a fresh prefix and checks it there as desktops
# read it (checkInstalled.sh).
set -euo pipefail
build=$1 source=$2 id=$3 version=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
"$(dirname "$0")/checkInstalled.sh" "$prefix" "$source" "$id" "$version"
