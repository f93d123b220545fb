#!/usr/bin/env bash
# Installs what is missing and builds Voxtera once, with AddressSanitizer, UndefinedBehaviorSanitizer and
# warnings as errors, into build-test/: the program, the tests, the benchmarks and the fuzz programs (the last
# two compiled, not run). Then runs every test of that build, the widget tests included (offscreen), and
# fails when a test was skipped.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/check-format.sh"
"$root/scripts/check-folder-ties.sh"
export VOXTERA_BUILD_DIR="${VOXTERA_BUILD_DIR:-$root/build-test}"
"$root/scripts/build.sh" -DVOXTERA_SANITIZE=ON -DVOXTERA_WERROR=ON -DVOXTERA_TESTS=ON -DVOXTERA_BENCH=ON

cd "$VOXTERA_BUILD_DIR"
log="$VOXTERA_BUILD_DIR/ctest-output.txt"
ctest --output-on-failure -j "$(nproc)" --timeout 300 | tee "$log"
# A skipped test proves nothing: ctest lists it under "did not run" but still succeeds.
if grep -q "The following tests did not run" "$log"; then
    echo "test: tests were skipped (see above)" >&2
    exit 1
fi
