# What every benchmark script shares (sourced, not run).
#
# REFEREE_BENCH_PLUMBING=1 asks for a plumbing run, the one CTest makes (label bench): the script
# builds nothing, takes the build as it is, runs at the tiny size it is given, and its exit status
# says only whether it read every figure it prints, never whether a figure met its target.

plumbing() {
    [[ ${REFEREE_BENCH_PLUMBING:-} == 1 ]]
}

# require_figures NAME=VALUE...: fails, naming each, when a figure is missing, not a number, or
# not above zero; a benchmark never prints a figure it did not measure.
require_figures() {
    local pair status=0
    for pair in "$@"; do
        if ! awk -v value="${pair#*=}" 'BEGIN {
                exit !(value ~ /^[+]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][-+]?[0-9]+)?$/ && value + 0 > 0) }'; then
            echo "$(basename "$0"): no figure for ${pair%%=*} (got '${pair#*=}')" >&2
            status=1
        fi
    done
    return $status
}
