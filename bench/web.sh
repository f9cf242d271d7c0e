#!/usr/bin/env bash
# Builds the web edition and runs its benchmarks in headless Chromium (bench/web.mjs): the shipped
# page's compressed size, the time to the first usable window against a blank page on the
# loopback and over an emulated slow link, the bytes of a first visit, 10,000 presses on each
# tool against the heap, and the largest re-seeded volley against as many clock readings; then a
# table of the figures and their targets. Usage: bench/web.sh [repetitions]
# Exits 1 when a figure is missing or zero. A plumbing run (bench/figures.sh) takes the staged page
# as it is (REFEREE_SHIPPED_SITE, default build-web/site; REFEREE_SITE, default
# build-web/site-tests) and presses 200 times per tool.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/bench/figures.sh"
plumbing || "$root/tools/build-web" >/dev/null
cd "$root/web" && exec node "$root/bench/web.mjs" "$@"
