#!/usr/bin/env bash
# Configures and builds Voxtera into build/ (or $VOXTERA_BUILD_DIR). Extra arguments go to cmake; the targets
# in $VOXTERA_TARGETS (space-separated) are built instead of everything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VOXTERA_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
read -r -a targets <<<"${VOXTERA_TARGETS:-}"
cmake --build "$build" -j "$(nproc)" ${targets[@]+--target "${targets[@]}"}
