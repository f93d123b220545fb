#!/usr/bin/env bash
# Installs what is missing, builds Voxtera with warnings as errors and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/check-format.sh"
"$root/scripts/check-folder-ties.sh"
export VOXTERA_BUILD_DIR="${VOXTERA_BUILD_DIR:-$root/build-test}"
"$root/scripts/build.sh" -DVOXTERA_WERROR=ON -DVOXTERA_TESTS=ON -DVOXTERA_BENCH=ON

# Every test program without widgets runs again under AddressSanitizer and UndefinedBehaviorSanitizer, in a
# second build of just those programs, each program once.
sanitized="${VOXTERA_SANITIZE_BUILD_DIR:-$root/build-test-sanitize}"
cmake -S "$root" -B "$sanitized" -G Ninja -DVOXTERA_SANITIZE=ON -DVOXTERA_BENCH=OFF -DVOXTERA_WERROR=ON >/dev/null
cmake --build "$sanitized" -j "$(nproc)" --target vx_core_tests
mapfile -t programs <"$sanitized/core-tests.txt"
for program in "${programs[@]}"; do
  echo "sanitized: $(basename "$program")"
  (cd "$(dirname "$program")" && SDL_AUDIODRIVER=dummy "$program" --gtest_brief=1 </dev/null)
done

cd "$VOXTERA_BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" --timeout 300
