#!/usr/bin/env bash
# Installs what is missing, builds Voxtera and starts it on its sample course.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DVOXTERA_TESTS=OFF -DVOXTERA_BENCH=OFF
exec "${VOXTERA_BUILD_DIR:-$root/build}/voxtera/voxtera" "$@"
