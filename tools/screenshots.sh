#!/usr/bin/env bash
# Takes pictures of the three windows at scale factors 1 and 2, under the desktop's own light
# palette and under a dark one, for looking at by eye (HiDPI, fonts, colours):
#   tools/screenshots.sh [folder]        (default: <build>/screenshots)
# Builds the small grabbing tool in the build folder (REFEREE_BUILD_DIR, default ./build) first.
# Runs on the offscreen platform, so it needs no display.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${REFEREE_BUILD_DIR:-$root/build}
out=${1:-$build/screenshots}

if [[ ! -f $build/build.ninja && ! -f $build/Makefile ]]; then
    cmake -S "$root" -B "$build" -G Ninja
fi
cmake --build "$build" --target window_screenshots
mkdir -p "$out"

tool=$build/tests/desktop/window_screenshots
for scale in 1 2; do
    QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$scale "$tool" "$out" "-${scale}x"
    QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$scale "$tool" "$out" "-${scale}x-dark" dark
done
echo "Pictures in $out"
