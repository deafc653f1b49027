#!/usr/bin/env bash
# Usage: tools/deps.sh — installs the Debian packages the build, the game and the tests need (once).
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config ccache
    libglm-dev nlohmann-json3-dev libpugixml-dev libutfcpp-dev
    libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libstb-dev libfontconfig-dev fonts-dejavu-core
    googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool libbullet-dev)
packages+=(librsvg2-bin)  # rsvg-convert, for tools/rasterise_sprites.py (the UI's SVG sprites to PNG)
packages+=(strace clang-14 libclang-rt-14-dev)  # the kill test's system-call kills; the libFuzzer targets

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "Installing ${missing[*]} needs root or sudo." >&2; exit 1; }
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
