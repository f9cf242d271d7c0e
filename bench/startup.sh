#!/usr/bin/env bash
# Times each program from its start until its window is mapped on an X server, and takes its
# peak memory, against a minimal Qt Widgets window with text measured alternately in the same
# run; prints medians and ratios (targets: time, processor time and memory <= 1.10x its).
# Usage: bench/startup.sh [build-dir] [timed starts of each, default 150]
# Exits 1 when a target is missed (not in a plumbing run, see bench/figures.sh) or a figure is
# missing or zero.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/bench/figures.sh"
build=${1:-$root/build}
repetitions=${2:-150}
plumbing || cmake --build "$build" --target tool_list minimal_window launch_timer \
    $(jq -r '.[].name' "$build/tools.json") >/dev/null

exec python3 "$root/bench/startup/startup.py" "$build" "$repetitions"
