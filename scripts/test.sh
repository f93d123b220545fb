#!/usr/bin/env bash
# Installs what is missing, builds Voxtera with warnings as errors and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
export VOXTERA_BUILD_DIR="${VOXTERA_BUILD_DIR:-$root/build-test}"
"$root/scripts/build.sh" -DVOXTERA_WERROR=ON -DVOXTERA_TESTS=ON -DVOXTERA_BENCH=ON
cd "$VOXTERA_BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" --timeout 300
