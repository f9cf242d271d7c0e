#!/usr/bin/env bash
# Two figures of the referee program:
#  - start-to-exit of `referee missiles 12` against a C++ program that prints one line, run in
#    turns in the same session; prints the medians and their ratio (target: at most 1.3);
#  - throughput of `referee rodazod --times 100000 --json > /dev/null`, in results per second,
#    with the same run without --json as its baseline.
# Usage: bench/referee.sh [build-dir] [repetitions, default 300]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
repetitions=${2:-300}
cmake --build "$build" --target referee print_one_line exit_timer >/dev/null

referee=$build/referee/referee
"$build/bench/exit_timer" "$repetitions" "$referee" missiles 12 -- "$build/bench/print_one_line" |
    awk '{ split($1, m, "="); t[NR] = m[2]; print }
         END { printf "start-to-exit ratio referee / one-line program: %.3f (target <= 1.3)\n", t[1] / t[2] }'

results=100000
seconds() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null
    awk -v start="$start" -v end="$EPOCHREALTIME" 'BEGIN { printf "%.3f", end - start }'
}
json=$(seconds "$referee" rodazod --times "$results" --json --seed 1)
text=$(seconds "$referee" rodazod --times "$results" --seed 1)
awk -v n="$results" -v json="$json" -v text="$text" 'BEGIN {
    printf "rodazod --times %d --json: %.2f s, %.0f results/s\n", n, json, n / json
    printf "rodazod --times %d (text): %.2f s, %.0f results/s; JSON takes %.2fx as long\n", n, text, n / text, json / text
}'
