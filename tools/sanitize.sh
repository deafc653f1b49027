#!/usr/bin/env bash
# Usage: [NORIX_JOBS=N] tools/sanitize.sh [ctest options...] — builds everything with Clang 14,
# AddressSanitizer and UBSan into build-asan/ (preset asan) and runs every test and sample there. A finding stops
# the test that made it; leaks inside the system's graphics, D-Bus and font libraries are suppressed
# (tests/support/lsan.supp).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh asan
ctest --preset asan -j "${NORIX_JOBS:-$(nproc 2>/dev/null || echo 2)}" "$@"
