#!/usr/bin/env bash
# Usage: tools/deps.sh [package...] — installs the Debian packages the build, the game and the tests need, or the
# packages named (once; silent when everything is there).
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config ccache python3
    clang-14 libclang-rt-14-dev llvm-14
    libglm-dev nlohmann-json3-dev libpugixml-dev libutfcpp-dev
    libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libstb-dev libfontconfig-dev fonts-dejavu-core
    googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool libbullet-dev)
packages+=(librsvg2-bin)  # rsvg-convert, for tools/rasterise_sprites.py (the UI's SVG sprites to PNG)
packages+=(strace)        # the kill test stops the game at its saves' system calls
[[ $# -gt 0 ]] && packages=("$@")

# One query for all of them keeps ./play quick when nothing is missing.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null | awk '/install ok installed/ {print $1}' \
    | sed 's/:.*//' || true)
missing=()
for package in "${packages[@]}"; do
    grep -qx "$package" <<<"$installed" || missing+=("$package")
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
