#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs each of them for the given number of seconds (default 20).
#
#   scripts/fuzz.sh [seconds] [target-name ...]
#
# Each target starts from its seed corpus in tests/data/fuzz/<name>/ and keeps what it
# finds in build-fuzz/corpus/<name>/, so a later run goes on from there. A crash or a
# failed property stops that target, saves the input under build-fuzz/artifacts/<name>/
# and makes the script exit non-zero. Replay a saved input with
#   build-fuzz/fuzz/fuzz_<name> build-fuzz/artifacts/<name>/crash-...
set -euo pipefail

seconds=${1:-20}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${FUZZ_BUILD_JOBS:-2}

if [[ ! -f $build/build.ninja ]]; then
    cmake -S "$root" -B "$build" -G Ninja \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DLOMVIREXTA_FUZZ=ON -DLOMVIREXTA_SANITIZE=ON -DLOMVIREXTA_BENCH=OFF >/dev/null
fi
ninja -C "$build" -j"$jobs" fuzz_all

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    for src in "$root"/fuzz/fuzz_*.cpp; do
        name=$(basename "$src" .cpp)
        targets+=("${name#fuzz_}")
    done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=()
for name in "${targets[@]}"; do
    corpus=$build/corpus/$name
    artifacts=$build/artifacts/$name
    seeds=$root/tests/data/fuzz/$name
    mkdir -p "$corpus" "$artifacts"
    log=$build/fuzz-$name.log
    echo "== fuzz_$name for ${seconds}s"
    if "$build/fuzz/fuzz_$name" "$corpus" "$seeds" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
        echo "   ok: ${runs:-?} executions, corpus $(ls "$corpus" | wc -l) inputs"
    else
        echo "   FAILED (log: $log)"
        grep -E 'ERROR|property failed|SUMMARY' "$log" | head -5 | sed 's/^/   /'
        failed+=("$name")
    fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "fuzz targets failed: ${failed[*]}"
    exit 1
fi
