#!/usr/bin/env bash
# Writes docs/screenshots/statistics.png and statistics-empty.png (or into the folder given) on a private Xvfb
# display. Builds the picture program first, in $VOXTERA_BUILD_DIR or build/.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${VOXTERA_BUILD_DIR:-$root/build}"
out="$(mkdir -p "${1:-$root/docs/screenshots}" && cd "${1:-$root/docs/screenshots}" && pwd)"

command -v Xvfb >/dev/null || { echo "take-statistics-shots: Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j "$(nproc)" --target statistics-shots

# The first display number that no server holds, unless one is given.
display="${VOXTERA_DISPLAY:-90}"
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { echo "take-statistics-shots: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done

DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$build/tools/statistics-shots/statistics-shots" "$out"
