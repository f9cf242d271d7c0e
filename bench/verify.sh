#!/usr/bin/env bash
# Throughput of `referee verify` over the lines of a session (default 100,000: a share each of
# every tool's rolls), in lines per second, with the time that rolling the same
# lines in the session took as its baseline (both make every roll; verify also reads the JSON and
# checks the hashes); and the peak memory of verify over a session of a million lines, which
# grows with the lines by one number each.
# Usage: bench/verify.sh [build-dir] [lines, default 100000] [lines for the memory, default 1000000]
# Targets: at least 50,000 lines/s; under 64 MB for a million lines. Verify runs three times
# and the median counts: this machine's speed varies from run to run. Exits 1 when a figure is
# missing or zero.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/bench/figures.sh"
build=${1:-$root/build}
lines=${2:-100000}
memory_lines=${3:-1000000}
plumbing || cmake --build "$build" --target referee tool_list >/dev/null
referee=$build/cli/referee

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
words="benchmark table"

# roll_session FOLDER COUNT: a session of COUNT rolls, a share each of every tool of the list
# (list_tools, tools.json) on its example inputs, its lines in FOLDER/lines, its commitment and
# secret beside them.
roll_session() {
    local folder=$1 count=$2 share tool
    mkdir -p "$folder"
    "$referee" session start "$folder/session" >"$folder/commitment"
    "$referee" session words "$folder/session" -- "$words" >"$folder/lines"
    local tools
    mapfile -t tools < <(jq -c '.[] | [.name] + .example' "$build/tools.json")
    share=$((count / ${#tools[@]}))
    for i in "${!tools[@]}"; do
        mapfile -t tool < <(jq -r '.[]' <<<"${tools[$i]}")
        # The last takes what the shares leave.
        ((i + 1 == ${#tools[@]})) && share=$((count - share * i))
        "$referee" "${tool[0]}" --session "$folder/session" --times "$share" "${tool[@]:1}" \
            >>"$folder/lines"
    done
    "$referee" session reveal "$folder/session" >"$folder/secret"
}

# verify_session FOLDER: verify's verdicts on the session's lines, with what the players kept.
verify_session() {
    "$referee" verify --secret "$(cat "$1/secret")" --commitment "$(cat "$1/commitment")" \
        --players "$words" --calls /dev/null "$1/lines"
}

seconds() {
    awk -v start="$1" -v end="$EPOCHREALTIME" 'BEGIN { printf "%.6f", end - start }'
}

start=$EPOCHREALTIME
roll_session "$work/speed" "$lines"
rolled=$(seconds "$start")
times=()
for run in 1 2 3; do
    start=$EPOCHREALTIME
    verify_session "$work/speed" >"$work/verdicts"
    times+=("$(seconds "$start")")
done
verified=$(printf '%s\n' "${times[@]}" | sort -g | sed -n 2p)
tail -n 1 "$work/verdicts"

# Peak memory, read by the parent of verify from the system's own accounting.
roll_session "$work/memory" "$memory_lines"
peak=$(python3 - "$work/memory" "$referee" "$words" <<'EOF'
import resource, subprocess, sys
folder, referee, words = sys.argv[1:]
read = lambda name: open(f"{folder}/{name}").read().strip()
subprocess.run([referee, "verify", "--secret", read("secret"), "--commitment", read("commitment"),
                "--players", words, "--calls", "/dev/null", f"{folder}/lines"], stdout=subprocess.DEVNULL, check=True)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024)
EOF
)

require_figures "the lines rolled=$(wc -l <"$work/speed/lines")" \
    "the verdicts=$(wc -l <"$work/verdicts")" "the time rolling=$rolled" \
    "the time verifying=$verified" "the peak memory=$peak"

awk -v n="$((lines + 1))" -v roll="$rolled" -v verify="$verified" -v runs="${times[*]}" \
    -v bytes="$(wc -c <"$work/speed/lines")" -v m="$((memory_lines + 1))" -v peak="$peak" 'BEGIN {
    printf "rolling %d lines in a session: %.2f s, %.0f lines/s\n", n, roll, n / roll
    printf "verify of %d lines (%.1f MB): %.2f s (median of %s), %.0f lines/s (target: 50000); %.2fx the time of rolling them\n", n, bytes / 1e6, verify, runs, n / verify, verify / roll
    printf "verify of %d lines: peak memory %.1f MB (target: under 64 MB)\n", m, peak
}'
