#!/usr/bin/env bash
# Two figures of the referee program, on the tools of the list (list_tools, tools.json):
#  - start-to-exit of the first tool's press on its example texts (`referee missiles 12`) against
#    a C++ program that prints one line, run in turns in the same session; prints the medians and
#    their ratio (target: at most 1.3);
#  - for each tool, its example press with --times 100000 --seed 1, as JSON lines against the
#    plain output, each to /dev/null, five runs of each in turns; prints the shortest times and
#    their ratio (target: at most 2). The shortest, as this machine's other work can only add to
#    a run's time, and a shared virtual machine does, by a third and more at times.
# Usage: bench/referee.sh [build-dir] [repetitions, default 300] [results, default 100000]
# Exits 1 when a figure is missing or zero.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/bench/figures.sh"
build=${1:-$root/build}
repetitions=${2:-300}
results=${3:-100000}
plumbing || cmake --build "$build" --target referee print_one_line exit_timer tool_list >/dev/null

referee=$build/cli/referee
tools=$build/tools.json
# The first tool with its example texts alone: exit_timer takes -- between its commands.
mapfile -t first < <(jq -r '.[0] | .name, (.example | (index("--") // length) as $d | .[$d + 1:][])' "$tools")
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
shortest() {
    printf '%s\n' "$@" | sort -g | head -n 1
}
# Each tool's example press, its options after the run's: the example may end with -- and texts.
for name in $(jq -r '.[].name' "$tools"); do
    mapfile -t example < <(jq -r --arg name "$name" '.[] | select(.name == $name) | .example[]' "$tools")
    run=("$referee" "$name" --times "$results" --seed 1)
    json=() text=()
    for _ in 1 2 3 4 5; do
        json+=("$(seconds "${run[@]}" --json "${example[@]}")")
        text+=("$(seconds "${run[@]}" "${example[@]}")")
    done
    json_s=$(shortest "${json[@]}")
    text_s=$(shortest "${text[@]}")
    require_figures "$name's time with --json=$json_s" "$name's time without=$text_s"
    awk -v tool="$name" -v n="$results" -v json="$json_s" -v text="$text_s" 'BEGIN {
        printf "%s --times %d: JSON lines %.3f s, plain %.3f s, ratio %.2f (target <= 2) %s\n",
            tool, n, json, text, json / text, json / text <= 2 ? "ok" : "MISSED" }'
done
