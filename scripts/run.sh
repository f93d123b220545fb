#!/usr/bin/env bash
# Installs what is missing, builds the program and its program folder (build/voxtera/, the release build)
# and starts it on its sample course. Tests, benchmarks and tools outside the program folder are not built.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
VOXTERA_TARGETS="voxtera voxtera_content" "$root/scripts/build.sh"
exec "${VOXTERA_BUILD_DIR:-$root/build}/voxtera/voxtera" "$@"
