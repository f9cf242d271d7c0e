#!/usr/bin/env bash
# Builds the web edition and runs its benchmarks in headless Chromium: the page's gzip size, the
# time to the first usable window against a blank page, and the largest re-seeded volley against
# as many clock readings. Usage: bench/web.sh [repetitions]
# Exits 1 when a figure is missing or zero. A plumbing run (bench/figures.sh) takes the staged page
# as it is (REFEREE_SITE, default build-web/site).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/bench/figures.sh"
plumbing || "$root/tools/build-web" >/dev/null
cd "$root/web" && exec node "$root/bench/web.mjs" "$@"
