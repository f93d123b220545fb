#!/usr/bin/env bash
# A whole unit of the sample course walked with the keyboard alone in the real window: the built program on a
# display of the caller's (DISPLAY, an Xvfb with the us and ru layouts), a fresh home, the accessibility bus
# in a D-Bus session of its own; walk-unit.py reads the window and presses the keys. Pictures go to $1.
#     walk-unit.sh OUT_DIR [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(realpath -m "${1:?an output folder}")"
build="$(realpath "${2:-$here/../../build}")"
mkdir -p "$out"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run" && chmod 700 "$home/run"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
exec dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    sleep 1
    "$0/voxtera/voxtera" &
    program=$!
    status=0
    /usr/bin/python3 "$1/walk-unit.py" --shots "$2" || status=$?
    kill -9 "$program" 2>/dev/null || true
    exit "$status"
' "$build" "$here" "$out"
