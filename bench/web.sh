#!/usr/bin/env bash
# Builds the web edition and runs its benchmarks in headless Chromium (bench/web.mjs): the shipped
# page's compressed size, the time to the first usable window against a blank page on the
# loopback and over an emulated slow link, the bytes of a first visit, 10,000 presses on each
# tool against the heap, and the largest re-seeded volley against as many clock readings; then a
# table of the figures and their targets; then the first answered press in Chromium, Firefox and
# WebKitGTK, each against its own blank page and window alone. Usage: bench/web.sh [repetitions]
# Exits 1 when a figure is missing or zero. A plumbing run (bench/figures.sh) takes the staged page
# as it is (REFEREE_SHIPPED_SITE, default build-web/site; REFEREE_SITE, default
# build-web/site-tests) and presses 200 times per tool.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/bench/figures.sh"
plumbing || "$root/tools/build-web" >/dev/null
cd "$root/web"
node "$root/bench/web.mjs" "$@"

# The first answered press in each engine, against the blank page and the window alone in the
# same engine (bench/web-startup.mjs), five loads of each (one in a plumbing run).
loads=5
plumbing && loads=1
echo
echo "first answered press, each engine (ms, medians of $loads loads; target: page / window alone ≤ 1.3):"
echo "engine | page | blank page with one button | window alone | page / window alone | page / blank | target"
for engine in chromium firefox webkit; do
    REFEREE_ENGINE=$engine node "$root/bench/web-startup.mjs" "$loads"
done
