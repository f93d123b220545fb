#!/usr/bin/env bash
# Installs what is missing, builds Voxtera with warnings as errors and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
export VOXTERA_BUILD_DIR="${VOXTERA_BUILD_DIR:-$root/build-test}"
"$root/scripts/build.sh" -DVOXTERA_WERROR=ON -DVOXTERA_TESTS=ON -DVOXTERA_BENCH=ON

# The unit loader reads files from outside: its tests run again under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a second build of just that test program.
sanitized="${VOXTERA_SANITIZE_BUILD_DIR:-$root/build-test-sanitize}"
cmake -S "$root" -B "$sanitized" -G Ninja -DVOXTERA_SANITIZE=ON -DVOXTERA_BENCH=OFF -DVOXTERA_WERROR=ON >/dev/null
cmake --build "$sanitized" -j "$(nproc)" --target course_tests
"$sanitized/tests/course/course_tests" --gtest_brief=1

cd "$VOXTERA_BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" --timeout 300
