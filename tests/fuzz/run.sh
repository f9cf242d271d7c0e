#!/usr/bin/env bash
# Builds the libFuzzer harnesses of the cores and of referee with clang (no Qt), replays
# the committed corpus and fuzzes each harness for a bounded time. Fails when any harness crashes,
# hangs, breaks one of its properties or draws a sanitizer report; the input that did it is left
# in BUILD_DIR/artifacts/.
#
#   tests/fuzz/run.sh [BUILD_DIR]
#
# FUZZ_SECONDS sets the time per harness (default 15: about 2.5 minutes for all ten on one core,
# after the build); FUZZ_JOBS how many fuzz at once (default: one a core). For a longer hunt,
# e.g. an hour each:  FUZZ_SECONDS=3600 tests/fuzz/run.sh
# Inputs found along the way collect in BUILD_DIR/corpus/<harness>/, never in the source tree.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-15}
harnesses=(text_value single_text volley damage_at_range nuclear_press rodazod_press float_check referee_args verify_lines session_texts)

compiler=$(command -v clang++-14 || command -v clang++ || true)
if [[ -z $compiler ]]; then
    echo "run.sh: clang++ is not installed (apt-get install clang-14 libclang-rt-14-dev)" >&2
    exit 2
fi

# Line tables only (-g1) are enough for a report's files and lines, and build faster.
cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" >/dev/null
ninja -C "$build" -j2

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# fuzz HARNESS: replays and fuzzes one harness, its report in BUILD_DIR/HARNESS.report; the
# file BUILD_DIR/HARNESS.failed says it failed.
fuzz() {
    local harness=$1 log=$build/$1.log
    mkdir -p "$build/corpus/$harness" "$build/artifacts"
    rm -f "$build/$harness.failed"
    echo "fuzzing $harness for ${seconds}s"
    # The first corpus folder takes the new inputs; the committed one is only read.
    if "$build/fuzz_$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$harness-" \
        "$build/corpus/$harness" "$root/tests/fuzz/corpus/$harness" >"$log" 2>&1; then
        grep -E '^stat::number_of_executed_units' "$log" | sed "s/^/  /" || true
    else
        echo "  FAILED: see $log and $build/artifacts/"
        grep -E 'property broken|FloatCheck:|ERROR|runtime error' -A2 "$log" | head -n 20 || true
        touch "$build/$harness.failed"
    fi
}

# One harness a core at a time: each fuzzes on one thread for its time.
jobs=${FUZZ_JOBS:-$(nproc)}
running=0
for harness in "${harnesses[@]}"; do
    if ((running >= jobs)); then
        wait -n
        running=$((running - 1))
    fi
    fuzz "$harness" >"$build/$harness.report" 2>&1 &
    running=$((running + 1))
done
wait

failed=()
for harness in "${harnesses[@]}"; do
    cat "$build/$harness.report"
    if [[ -e $build/$harness.failed ]]; then
        failed+=("$harness")
    fi
done

if ((${#failed[@]})); then
    echo "fuzzing failed: ${failed[*]}" >&2
    exit 1
fi
echo "fuzzing passed: ${harnesses[*]}"
