#!/usr/bin/env bash
# Endurance: presses Calculate on each tool's window PRESSES times (default 30000) on the
# offscreen platform, in a build under LeakSanitizer, and checks that nothing leaks and that the
# resident memory stays flat. Takes a few minutes; not part of CI.
#
#   bench/endurance.sh [BUILD_DIR] [PRESSES]
#
# Prints the resident memory of each window at 1, 1/30, 1/3 and all of the presses. Fails when
# LeakSanitizer reports a leak at exit, or when a window's resident memory grows by more than
# FLAT_KIB (default 1024 KiB) from the 1/30 checkpoint to the end: the first presses may still
# fill caches, after that memory must hold still; and when a window's checkpoints are missing.
# A plumbing run (REFEREE_BENCH_PLUMBING=1, see bench/figures.sh) takes BUILD_DIR as it is, with
# or without LeakSanitizer, and does not judge the growth.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/figures.sh"
build=${1:-$root/build-endurance}
presses=${2:-30000}
flat=${FLAT_KIB:-1024}

# LeakSanitizer alone: it finds leaks at exit without the address sanitizer's quarantine, which
# would hold freed memory and blur the resident figures.
if ! plumbing; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DREFEREE_BUILD_TESTS=OFF -DREFEREE_BUILD_BENCH=ON \
        -DCMAKE_CXX_FLAGS="-fsanitize=leak -fno-omit-frame-pointer" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=leak" >/dev/null
    ninja -C "$build" -j2 endurance_driver tool_list >/dev/null
fi

report=$build/endurance.txt
# Leaks inside the system's own libraries (fonts, the platform plugin) are theirs, not ours.
export LSAN_OPTIONS="suppressions=$root/bench/endurance/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
start=$SECONDS
if ! "$build/bench/endurance/endurance_driver" "$presses" | tee "$report"; then
    echo "endurance: the driver failed or LeakSanitizer reported a leak" >&2
    exit 1
fi
echo "$((SECONDS - start)) s for $presses presses on each window"

# Growth of each window's resident memory from its second checkpoint to its last. Every window
# must have reported its checkpoints (fewer when PRESSES is under 30), each with a resident size.
awk -v flat="$flat" -v judge="$(plumbing && echo 0 || echo 1)" \
    -v tools="$(jq -r '.[].name' "$build/tools.json" | tr '\n' ' ')" '
    $3 > 0 { kib[$1] = kib[$1] " " $3 }
    END {
        status = 0
        count = split(tools, windows, " ")
        for (w = 1; w <= count; ++w) {
            window = windows[w]
            n = split(kib[window], v, " ")
            if (n < 2) {
                printf "endurance: %s reported %d of its checkpoints\n", window, n > "/dev/stderr"
                status = 2
                continue
            }
            growth = v[n] - v[2]
            printf "%-9s grew %d KiB after the first checkpoints\n", window, growth
            if (judge && growth > flat && status == 0) status = 1
        }
        exit status
    }' "$report" || {
    [[ $? -eq 1 ]] && echo "endurance: resident memory grew by more than $flat KiB" >&2
    exit 1
}
