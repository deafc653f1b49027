#!/usr/bin/env bash
# Usage: tools/sanitize.sh — builds the suites that read outside input (data files, saves, preferences) with
# AddressSanitizer and UBSan into build-asan/ and runs them, then the autoplay soak (100 levels) there.
set -euo pipefail
cd "$(dirname "$0")/.."
suites=(engine/core/test_engine_core engine/scene/test_engine_scene framework/saveload/test_framework_saveload)
targets=()
for suite in "${suites[@]}"; do targets+=("$(basename "$suite")"); done

if [[ ! -f build-asan/build.ninja ]]; then
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DNORIX_SANITIZE=ON \
        -DNORIX_WERROR=ON \
        -DNORIX_BENCH=OFF >/dev/null
fi
cmake --build build-asan -j "${NORIX_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target "${targets[@]}" test_app

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export NORIX_DATA_ROOT="$PWD/data"
for suite in "${suites[@]}"; do
    echo "== sanitized: $suite"
    "build-asan/tests/$suite" --gtest_brief=1
done
echo "== sanitized: the autoplay soak"
build-asan/tests/app/test_app --gtest_brief=1 --gtest_filter='AutoplaySoakTest.*'
