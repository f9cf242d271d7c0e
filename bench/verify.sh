#!/usr/bin/env bash
# Throughput of `referee verify` over the lines of a session (default 100,000: a third each of
# missiles, nuclear and rodazod rolls), in lines per second, with the time that rolling the same
# lines in the session took as its baseline (both recompute every roll; verify also reads the
# JSON and checks the hashes).
# Usage: bench/verify.sh [build-dir] [lines, default 100000]
# Exits 1 when a figure is missing or zero.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/bench/figures.sh"
build=${1:-$root/build}
lines=${2:-100000}
plumbing || cmake --build "$build" --target referee >/dev/null
referee=$build/referee/referee

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$referee" session start "$work/session" >/dev/null
"$referee" session players "$work/session" -- "benchmark table" >/dev/null

third=$((lines / 3))
roll_all() {
    "$referee" missiles 12 --attack random --jamming meridian --type medium \
        --session "$work/session" --times "$third"
    "$referee" nuclear 20 1000 --location atmosphere --session "$work/session" --times "$third"
    "$referee" rodazod --session "$work/session" --times $((lines - 2 * third))
}

start=$EPOCHREALTIME
roll_all >"$work/lines"
rolled=$(awk -v start="$start" -v end="$EPOCHREALTIME" 'BEGIN { printf "%.6f", end - start }')
secret=$("$referee" session reveal "$work/session")

start=$EPOCHREALTIME
"$referee" verify --secret "$secret" "$work/lines" >"$work/verdicts"
verified=$(awk -v start="$start" -v end="$EPOCHREALTIME" 'BEGIN { printf "%.6f", end - start }')
tail -n 1 "$work/verdicts"
require_figures "the lines rolled=$(wc -l <"$work/lines")" "the verdicts=$(wc -l <"$work/verdicts")" \
    "the time rolling=$rolled" "the time verifying=$verified"

awk -v n="$lines" -v roll="$rolled" -v verify="$verified" -v bytes="$(wc -c <"$work/lines")" 'BEGIN {
    printf "rolling %d lines in a session: %.2f s, %.0f lines/s\n", n, roll, n / roll
    printf "verify of %d lines (%.1f MB): %.2f s, %.0f lines/s; %.2fx the time of rolling them\n", n, bytes / 1e6, verify, n / verify, verify / roll
}'
