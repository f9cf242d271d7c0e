#!/usr/bin/env bash
# Times each program from its start until its window is mapped on an X server, and takes its
# peak memory, against a minimal Qt Widgets window measured alternately in the same run; prints
# medians and ratios (targets: time <= 1.10x, memory <= 1.15x the minimal window's).
# Usage: bench/startup.sh [build-dir] [repetitions, default 20]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
repetitions=${2:-20}
cmake --build "$build" --target missiles nuclear rodazod minimal_window launch_timer >/dev/null

exec python3 "$root/bench/startup/startup.py" "$build" "$repetitions"
