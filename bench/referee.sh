#!/usr/bin/env bash
# Two figures of the referee program, on the tools of the list (list_tools, tools.json):
#  - start-to-exit of the first tool's press on its example texts (`referee missiles 12`) against
#    a C++ program that prints one line, run in turns in the same session; prints the medians and
#    their ratio (target: at most 1.3);
#  - throughput of the last tool's example press (`referee rodazod`, the one with the most draws)
#    with --times 100000 --json > /dev/null, in results per second, with the same run without
#    --json as its baseline.
# Usage: bench/referee.sh [build-dir] [repetitions, default 300] [results, default 100000]
# Exits 1 when a figure is missing or zero.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/bench/figures.sh"
build=${1:-$root/build}
repetitions=${2:-300}
results=${3:-100000}
plumbing || cmake --build "$build" --target referee print_one_line exit_timer tool_list >/dev/null

referee=$build/referee/referee
tools=$build/tools.json
# The first tool with its example texts alone: exit_timer takes -- between its commands.
mapfile -t first < <(jq -r '.[0] | .name, (.example | (index("--") // length) as $d | .[$d + 1:][])' "$tools")
mapfile -t last < <(jq -r '.[-1] | .name, .example[]' "$tools")
timed=$("$build/bench/exit_timer" "$repetitions" "$referee" "${first[@]}" -- \
    "$build/bench/print_one_line")
echo "$timed"
# One line per command, in the order given: "median_us=<median> <command>".
referee_us=$(awk 'NR == 1 { sub(/^median_us=/, "", $1); print $1 }' <<<"$timed")
line_us=$(awk 'NR == 2 { sub(/^median_us=/, "", $1); print $1 }' <<<"$timed")
require_figures "referee's start-to-exit=$referee_us" "the one-line program's start-to-exit=$line_us"
awk -v referee="$referee_us" -v line="$line_us" 'BEGIN {
    printf "start-to-exit ratio referee / one-line program: %.3f (target <= 1.3)\n", referee / line }'

seconds() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null
    awk -v start="$start" -v end="$EPOCHREALTIME" 'BEGIN { printf "%.6f", end - start }'
}
# The run's options before the example's, which may end with -- and its texts.
json=$(seconds "$referee" "${last[0]}" --times "$results" --json --seed 1 "${last[@]:1}")
text=$(seconds "$referee" "${last[0]}" --times "$results" --seed 1 "${last[@]:1}")
require_figures "the time with --json=$json" "the time without=$text"
awk -v tool="${last[0]}" -v n="$results" -v json="$json" -v text="$text" 'BEGIN {
    printf "%s --times %d --json: %.2f s, %.0f results/s\n", tool, n, json, n / json
    printf "%s --times %d (text): %.2f s, %.0f results/s; JSON takes %.2fx as long\n", tool, n, text, n / text, json / text
}'
