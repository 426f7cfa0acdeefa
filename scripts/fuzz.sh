#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs them.
#
#   scripts/fuzz.sh [seconds] [target-name ...]
#       Runs each target for the given number of seconds (default 20).
#   scripts/fuzz.sh --campaign [executions] [target-name ...]
#       Runs every target, in slices, until its executions counted over all campaign
#       runs reach the given number (default 10000000). Totals are kept in
#       fuzz/campaign-totals.tsv, so a campaign may be stopped and started again; after
#       each slice the target's corpus is minimised back into tests/data/fuzz/<name>/.
#       FUZZ_SLICE (seconds a slice, default 600) and FUZZ_PARALLEL (targets run at
#       once, default 1) tune it.
#   scripts/fuzz.sh --totals
#       Prints the campaign's figures so far, one line per target, and runs nothing.
#
# Each target starts from its corpus in tests/data/fuzz/<name>/ (hand-written seeds under
# readable names, and the minimised corpus of earlier campaigns under their hashes) and
# keeps what it finds in build-fuzz/corpus/<name>/, so a later run goes on from there. A
# crash or a failed property stops that target, saves the input under
# build-fuzz/artifacts/<name>/ and makes the script exit non-zero. Replay a saved input
# with
#   build-fuzz/fuzz/fuzz_<name> build-fuzz/artifacts/<name>/crash-...
# Scratch files of the targets go to /dev/shm where the system has it.
set -euo pipefail

# One line per target of the campaign's figures so far: executions, time, corpus size
# (the files of tests/data/fuzz/<name>/), failures.
print_totals() {
    echo "== campaign totals (over every campaign run so far)"
    local name e s f c all=0
    [[ -f $totals ]] || return 0
    while IFS=$'\t' read -r name e s f; do
        [[ $name == target ]] && continue
        c=$(find "$root/tests/data/fuzz/$name" -type f 2>/dev/null | wc -l)
        printf '%-12s executions %12d  time %7ds  corpus %5d  failures %d\n' "$name" "$e" "$s" "$c" "$f"
        all=$((all + e))
    done <"$totals"
    printf '%-12s executions %12d\n' "all" "$all"
}

# The whole script is one function, read before it runs, so that editing or checking out
# this file while a long campaign runs does not change the running script.
main() {
campaign=0
root=$(cd "$(dirname "$0")/.." && pwd)
totals=$root/fuzz/campaign-totals.tsv
if [[ ${1:-} == --totals ]]; then
    print_totals
    exit 0
fi
if [[ ${1:-} == --campaign ]]; then
    campaign=1
    shift
    goal=${1:-10000000}
    shift || true
else
    seconds=${1:-20}
    shift || true
fi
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
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm

# Runs target $1 for $2 seconds (and at most $3 executions when given); its log goes
# to build-fuzz/fuzz-<name>.log. Status: that of the target.
run_target() {
    local name=$1 secs=$2 runs=${3:-}
    local corpus=$build/corpus/$name artifacts=$build/artifacts/$name
    mkdir -p "$corpus" "$artifacts" "$root/tests/data/fuzz/$name"
    "$build/fuzz/fuzz_$name" "$corpus" "$root/tests/data/fuzz/$name" \
        -max_total_time="$secs" ${runs:+-runs="$runs"} -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" >"$build/fuzz-$name.log" 2>&1
}

# Executions of the last run of target $1, from its log (the final statistics, or the
# last progress line when the run stopped on a failure).
executions() {
    local log=$build/fuzz-$1.log n
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    [[ -z $n ]] && n=$(sed -n 's/^#\([0-9]*\).*/\1/p' "$log" | tail -1)
    echo "${n:-0}"
}

report_failure() {
    echo "   FAILED (log: $build/fuzz-$1.log)"
    grep -E 'ERROR|property failed|SUMMARY' "$build/fuzz-$1.log" | head -5 | sed 's/^/   /'
}

if [[ $campaign -eq 0 ]]; then
    failed=()
    for name in "${targets[@]}"; do
        echo "== fuzz_$name for ${seconds}s"
        if run_target "$name" "$seconds"; then
            echo "   ok: $(executions "$name") executions, corpus $(ls "$build/corpus/$name" | wc -l) inputs"
        else
            report_failure "$name"
            failed+=("$name")
        fi
    done
    if [[ ${#failed[@]} -gt 0 ]]; then
        echo "fuzz targets failed: ${failed[*]}"
        exit 1
    fi
    exit 0
fi

# ---- campaign ----------------------------------------------------------------------

slice=${FUZZ_SLICE:-600}
parallel=${FUZZ_PARALLEL:-1}
[[ -f $totals ]] || printf 'target\texecutions\tseconds\tfailures\n' >"$totals"

# total <name> <column>: the recorded figure (executions 2, seconds 3, failures 4).
total() {
    awk -F'\t' -v n="$1" -v c="$2" '$1 == n { print $c; found = 1 } END { if (!found) print 0 }' "$totals"
}

# Adds executions $2, seconds $3 and failures $4 to target $1's totals (under a lock, as
# slices of several targets end at once).
add_totals() {
    (
        flock 9
        local tmp
        tmp=$(mktemp)
        awk -F'\t' -v OFS='\t' -v n="$1" -v e="$2" -v s="$3" -v f="$4" '
            NR > 1 && $1 == n { $2 += e; $3 += s; $4 += f; found = 1 }
            { print }
            END { if (!found) print n, e, s, f }' "$totals" >"$tmp"
        cat "$tmp" >"$totals"
        rm -f "$tmp"
    ) 9>"$build/campaign-totals.lock"
}

# Minimises the corpus of target $1 back into tests/data/fuzz/<name>/: the hand-written
# seeds (readable names) stay, and beside them go the inputs of the earlier minimised
# corpus and of build-fuzz/corpus/<name>/ that reach something the others do not.
minimise() {
    local name=$1 seeds=$root/tests/data/fuzz/$1
    local work hashed='.*/[0-9a-f]{40}'
    work=$(mktemp -d)
    mkdir "$work/out" "$work/old"
    find "$seeds" -maxdepth 1 -type f -regextype posix-extended -regextype posix-extended ! -regex "$hashed" -exec cp {} "$work/out/" \;
    find "$seeds" -maxdepth 1 -type f -regextype posix-extended -regex "$hashed" -exec mv {} "$work/old/" \;
    if "$build/fuzz/fuzz_$name" -merge=1 -timeout=10 -rss_limit_mb=2048 \
        "$work/out" "$work/old" "$build/corpus/$name" >"$build/merge-$name.log" 2>&1; then
        find "$work/out" -maxdepth 1 -type f -regextype posix-extended -regex "$hashed" -exec mv {} "$seeds/" \;
    else
        echo "   merge failed (log: $build/merge-$name.log); corpus kept as it was"
        mv "$work/old/"* "$seeds/" 2>/dev/null || true
    fi
    rm -rf "$work"
}

# One slice of target $1: runs it, adds its figures to the totals, minimises.
slice_of() {
    local name=$1 before remaining start secs runs fails=0
    before=$(total "$name" 2)
    remaining=$((goal - before))
    start=$(date +%s)
    run_target "$name" "$slice" "$remaining" || fails=1
    secs=$(($(date +%s) - start))
    runs=$(executions "$name")
    add_totals "$name" "$runs" "$secs" "$fails"
    minimise "$name"
    [[ $fails -eq 0 ]] || report_failure "$name"
    echo "   slice of $name: $runs executions in ${secs}s$([[ $fails -eq 0 ]] || echo ', FAILED')"
}

echo "== fuzz campaign: every target to $goal executions (slices of ${slice}s, $parallel at once)"
declare -A stopped=()
while :; do
    pending=()
    for name in "${targets[@]}"; do
        [[ -n ${stopped[$name]:-} ]] && continue
        [[ $(total "$name" 2) -lt $goal ]] && pending+=("$name")
    done
    [[ ${#pending[@]} -eq 0 ]] && break
    for name in "${pending[@]}"; do
        while [[ $(jobs -rp | wc -l) -ge $parallel ]]; do wait -n || true; done
        slice_of "$name" &
    done
    wait || true
    for name in "${pending[@]}"; do
        # A target that failed is not run again in this campaign.
        grep -q 'property failed\|ERROR: \|SUMMARY: ' "$build/fuzz-$name.log" && stopped[$name]=1
    done
done

print_totals
[[ ${#stopped[@]} -eq 0 ]] || { echo "fuzz targets failed: ${!stopped[*]}"; exit 1; }
}

main "$@"
exit
