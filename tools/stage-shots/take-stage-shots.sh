#!/usr/bin/env bash
# Writes docs/screenshots/stage-1.png .. stage-5.png (or into the folder given) from unit 1 of the built
# course, on a private Xvfb display; with --lesson after the folder, the pictures of work in the lesson
# window instead (lesson-*.png); with --dialogs, the five dialogs (dialog-*.png, tools/dialog-shots) and
# wordlist-document.html. Builds what it runs first, in $VOXTERA_BUILD_DIR or build/.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${VOXTERA_BUILD_DIR:-$root/build}"
out="$(mkdir -p "${1:-$root/docs/screenshots}" && cd "${1:-$root/docs/screenshots}" && pwd)"

command -v Xvfb >/dev/null || { echo "take-stage-shots: Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
if [ "${2:-}" = "--dialogs" ]; then
    cmake --build "$build" -j "$(nproc)" --target dialog-shots
    shots=("$build/tools/dialog-shots/dialog-shots" "$root/content" "$out")
else
    cmake --build "$build" -j "$(nproc)" --target stage-shots voxtera_content
    shots=("$build/tools/stage-shots/stage-shots" "$build/voxtera" "$out" "${@:2}")
fi

# Our own display, the first free one from 90 on.
. "$root/tools/shots/private-xvfb.sh"
StartPrivateXvfb take-stage-shots 90

DISPLAY=":$display" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy "${shots[@]}"
