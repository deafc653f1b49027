#!/usr/bin/env bash
# Usage: [NORIX_JOBS=N] tools/build.sh [--quiet] [PRESET|BUILD-DIR] [cmake --build options...]
# Builds a build preset of CMakePresets.json (release when none is named; a build folder stands for its preset:
# build -> release, build-asan -> asan), configuring its folder the first time, then incrementally. With --quiet
# the output is one line plus any error in full. Example: tools/build.sh --quiet play
set -euo pipefail
cd "$(dirname "$0")/.."

quiet=false
if [[ ${1:-} == --quiet ]]; then quiet=true; shift; fi
read -r preset configure dir < <(tools/preset_of.py "${1:-release}") || exit 2
shift || true
jobs=${NORIX_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Configure when the folder is new, when the presets changed since, or when another preset made it (a folder left
# by an older script or another compiler starts afresh).
made_by=$(sed -n 's/^NORIX_PRESET:[A-Z]*=//p' "$dir/CMakeCache.txt" 2>/dev/null || true)
if [[ ! -f "$dir/build.ninja" || CMakePresets.json -nt "$dir/CMakeCache.txt" || $made_by != "$configure" ]]; then
    fresh=()
    [[ -f "$dir/CMakeCache.txt" && $made_by != "$configure" ]] && fresh=(--fresh)
    if $quiet; then
        echo "Configuring $dir (preset $configure)..."
        mkdir -p "$dir"
        cmake --preset "$configure" "${fresh[@]}" >"$dir/configure.log" 2>&1 || { cat "$dir/configure.log" >&2; exit 1; }
    else
        cmake --preset "$configure" "${fresh[@]}"
    fi
fi

if $quiet && [[ ! -t 1 ]]; then
    # Not a terminal: ninja would print every step, so print one line and let ninja show only errors (and drop
    # the status lines of CMake configuring again).
    echo "Building $preset ($dir)..."
    cmake --build --preset "$preset" -j "$jobs" "$@" -- --quiet 2>&1 | sed '/^-- /d; /^ninja: no work to do/d' >&2
else
    # A terminal: ninja keeps its progress on one line and prints errors in full.
    cmake --build --preset "$preset" -j "$jobs" "$@"
fi
