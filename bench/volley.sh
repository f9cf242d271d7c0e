#!/usr/bin/env bash
# Runs the volley benchmark and prints how many times a bare loop of clock reads the largest
# re-seeded volley takes (target: at most 1.25). The floor is 1: each draw reads the clock once.
# Usage: bench/volley.sh [build-dir] [repetitions, default 20]
# Exits 1 when either time is missing or zero.
#
# Both sides are taken in processor time, their repetitions interleaved in a random order: both
# run on one core without a system call (the clock is read in user space), so the time the
# process spends waiting for the core, which other programs on a shared machine decide, belongs
# to neither.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/figures.sh"
build=${1:-$root/build}
repetitions=${2:-20}
plumbing || cmake --build "$build" --target volley_benchmark >/dev/null

# The benchmark's names, as the program registers them.
volley=LargestVolley
clock=ReadTheClock
# A plumbing run only needs figures, not steady ones.
short=()
plumbing && short=(--benchmark_min_time=0.05)
# CSV: name, iterations, real_time, cpu_time, ...
results=$("$build/bench/volley_benchmark" --benchmark_repetitions="$repetitions" "${short[@]}" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median"/ { gsub(/"/, "", $1); sub(/_median$/, "", $1); print $1, $4 }')
median() {
    awk -v name="$1" '$1 == name { print $2 }' <<<"$results"
}
volley_us=$(median "$volley")
clock_us=$(median "$clock")
echo "$volley: ${volley_us:-?} us, $clock: ${clock_us:-?} us (processor time, medians of $repetitions)"
require_figures "$volley=$volley_us" "$clock=$clock_us"
awk -v volley="$volley_us" -v clock="$clock_us" 'BEGIN {
    ratio = volley / clock
    printf "ratio volley / clock reads: %.3f (target <= 1.25) %s\n", ratio, ratio <= 1.25 ? "ok" : "MISSED" }'
