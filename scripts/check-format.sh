#!/usr/bin/env bash
# Fails when a C++ file of the tree is not formatted as .clang-format says; with --fix, formats them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^content/')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/voxtera-format.$$; then
    grep -E '^[^ ].*(warning|error):' /tmp/voxtera-format.$$ | sed 's/: warning: code should be clang-formatted.*/: not formatted/' | sort -u | head -40 >&2
    rm -f /tmp/voxtera-format.$$
    echo "check-format: run scripts/check-format.sh --fix" >&2
    exit 1
fi
rm -f /tmp/voxtera-format.$$
