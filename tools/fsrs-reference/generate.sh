#!/usr/bin/env bash
# Regenerates tests/review/fsrs-reference.csv: installs the reference implementation of FSRS-6 (ts-fsrs 5.x
# from the npm registry) into a scratch folder, runs make-fixture.mjs with it and removes the folder. Needs node
# and npm; the tests themselves never run node.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
version="${TS_FSRS_VERSION:-5.4.2}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
npm install --prefix "$scratch" --no-save --no-audit --no-fund --silent "ts-fsrs@$version" >/dev/null
node "$here/make-fixture.mjs" "$scratch" "$root/tests/review/fsrs-reference.csv"
