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

# Our own display, the first free one from $VOXTERA_DISPLAY (90 unless given) on.
. "$root/tools/shots/private-xvfb.sh"
StartPrivateXvfb take-statistics-shots "${VOXTERA_DISPLAY:-90}"

DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$build/tools/statistics-shots/statistics-shots" "$out"
