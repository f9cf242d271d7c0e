#!/usr/bin/env bash
# Runs the dieharder battery on the programs' generator, drawn the way the volley loop draws it:
# a Reseed before every draw. Takes an hour or more on one core; not part of CI.
#
#   bench/battery.sh [BUILD_DIR] [-- DIEHARDER_ARGS...]
#
# BUILD_DIR (default build-battery) gets a Qt-free build of random_stream. Without
# DIEHARDER_ARGS the whole battery runs (-a); to look again at one test that came out WEAK, give
# its number and more samples, e.g.  bench/battery.sh -- -d 3 -p 1000  or  -- -d 0 -k 2.
# Every result line is kept in BUILD_DIR/battery.log; the last lines printed count PASSED, WEAK
# and FAILED. Exits non-zero when any test FAILED, or when no result was read at all.
#
# Needs the Debian package dieharder (apt-get install dieharder).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/figures.sh"
build=$root/build-battery
if [[ $# -gt 0 && $1 != -- ]]; then
    build=$1
    shift
fi
[[ ${1:-} == -- ]] && shift
if [[ $# -eq 0 ]]; then
    set -- -a
fi

if ! command -v dieharder >/dev/null; then
    echo "battery.sh: dieharder is not installed (apt-get install dieharder)" >&2
    exit 2
fi

if ! plumbing; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DREFEREE_WITH_QT=OFF \
        -DREFEREE_BUILD_TESTS=OFF -DREFEREE_BUILD_BENCH=ON >/dev/null
    ninja -C "$build" random_stream >/dev/null
fi

log=$build/battery.log
# dieharder stops reading when it is done; random_stream then ends quietly.
"$build/bench/random_stream" | dieharder -g 200 "$@" | tee "$log"

passed=$(grep -cw PASSED "$log" || true)
weak=$(grep -cw WEAK "$log" || true)
failed=$(grep -cw FAILED "$log" || true)
echo "PASSED $passed  WEAK $weak  FAILED $failed  (log: $log)"
require_figures "the tests that ran=$((passed + weak + failed))"
# A plumbing run's sample is too small for a verdict.
plumbing || [[ $failed -eq 0 ]]
