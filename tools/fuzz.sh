#!/usr/bin/env bash
# Usage: [NORIX_JOBS=N] tools/fuzz.sh [SECONDS|forever] [TARGET...] — builds the libFuzzer targets of tests/fuzz
# (save_reader, data_loader, preference_store) in the sanitizer build (preset asan: Clang 14, AddressSanitizer
# and UBSan, build-asan/), then fuzzes each for SECONDS (20 by default; "forever" until stopped with Ctrl-C)
# from its committed seeds (tests/fuzz/corpus/<target>) and what earlier runs kept (build-asan/fuzz/corpus/
# <target>), with its dictionary (tests/fuzz/<target>.dict), and prints the inputs each one ran. A finding stops
# the run: the input that made it is kept in build-asan/fuzz/findings/ and the line that replays it is printed.
# Example: tools/fuzz.sh 600 save_reader
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(save_reader data_loader preference_store)
jobs=${NORIX_JOBS:-$(nproc 2>/dev/null || echo 2)}
build=build-asan
dir=$build/fuzz
NORIX_JOBS=$jobs tools/build.sh --quiet asan --target "${targets[@]/#/fuzz_}"

limit=(-max_total_time="$seconds")
[[ $seconds == forever ]] && limit=()
export NORIX_DATA_ROOT="$PWD/data"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
mkdir -p "$dir/findings"
for target in "${targets[@]}"; do
    mkdir -p "$dir/corpus/$target"
    log="$dir/fuzz_$target.log"
    if ! "$build/tests/fuzz/fuzz_$target" "${limit[@]}" -dict="tests/fuzz/$target.dict" -print_final_stats=1 \
        -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$dir/findings/$target-" \
        "$dir/corpus/$target" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "fuzz $target: a finding; replay it with $build/tests/fuzz/fuzz_$target $dir/findings/$target-<file>" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $target: $runs inputs${limit:+ in $seconds s}, no finding"
done
