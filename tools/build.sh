#!/usr/bin/env bash
# Usage: [NORIX_JOBS=N] tools/build.sh [build-dir] [cmake options...] — configures (first time, optimised without debug
# information, which triples the compile time) and builds incrementally.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
jobs=${NORIX_JOBS:-$(nproc 2>/dev/null || echo 2)}
if [[ ! -f "$dir/build.ninja" ]]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DNORIX_WERROR=ON "$@"
fi
cmake --build "$dir" -j "$jobs"
