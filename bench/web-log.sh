#!/usr/bin/env bash
# Builds the web edition and times its roll log's view holding 1,000 entries in headless Chromium
# (bench/web-log.mjs): the tap on the link under a window to the list drawn, with the longest task
# meanwhile, and a reload straight onto the log, each against a baseline of the same run.
# Usage: bench/web-log.sh [repetitions]. Exits 1 when a figure is missing or zero. A plumbing run
# (bench/figures.sh) takes the staged page as it is (REFEREE_SITE, default build-web/site-tests)
# and fills the log with 60 presses.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/bench/figures.sh"
plumbing || "$root/tools/build-web" >/dev/null
cd "$root/web"
node "$root/bench/web-log.mjs" "$@"
