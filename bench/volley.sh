#!/usr/bin/env bash
# Runs the volley benchmark and prints how many times a bare loop of clock reads the largest
# re-seeded volley takes (target: at most 1.5). Usage: bench/volley.sh [build-dir]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target volley_benchmark >/dev/null

"$build/bench/volley_benchmark" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median"/ { gsub(/"/, "", $1); sub(/_median$/, "", $1); t[$1] = $3; print $1 ": " $3 " us (median of 10)" }
             END { printf "ratio volley / clock reads: %.3f (target <= 1.5)\n", t["ResolveLargestVolley"] / t["ReadTheClock"] }'
