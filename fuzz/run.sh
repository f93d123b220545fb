#!/usr/bin/env bash
# Builds the fuzz programs (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs one of them, or each in turn, for SECONDS:
#   fuzz/run.sh unit_data|unit_patch|override|settings|wave|progress_store|word_table|all SECONDS
# Corpora grow in build-fuzz/corpus/TARGET (seeded from the course and the test tables); crashing inputs
# land in build-fuzz/findings/TARGET/ and the log in build-fuzz/logs/TARGET.log. Runs at the lowest priority,
# one program at a time, on one core.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VOXTERA_FUZZ_BUILD_DIR:-$root/build-fuzz}"
targets=(unit_data unit_patch override settings wave progress_store word_table)

if [ $# -ne 2 ]; then
  echo "usage: $0 ${targets[*]// /|}|all SECONDS" >&2
  exit 2
fi
what="$1"
seconds="$2"
if [ "$what" = all ]; then
  selected=("${targets[@]}")
else
  selected=("$what")
fi

# The build runs instrumented tools (the catalog generator, the unit writer); their leaks at exit are
# not findings.
export ASAN_OPTIONS="detect_leaks=0"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVOXTERA_FUZZ=ON -DVOXTERA_TESTS=OFF -DVOXTERA_BENCH=OFF >/dev/null
build_targets=(vx_fuzz_seeds voxtera_content)
for t in "${selected[@]}"; do build_targets+=("fuzz_$t"); done
nice -n 10 cmake --build "$build" -j2 --target "${build_targets[@]}"

"$build/fuzz/vx_fuzz_seeds" "$build/seeds" "$root"
unit="$(ls "$build"/voxtera/units/* | head -n 1)"

status=0
for t in "${selected[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/findings/$t" "$build/logs"
  echo "fuzz_$t: $seconds s"
  # Leaks are looked for too, now that only our own code runs.
  ASAN_OPTIONS="detect_leaks=1" VOXTERA_FUZZ_UNIT="$unit" QT_QPA_PLATFORM=offscreen \
    nice -n 19 "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 \
      -print_final_stats=1 -artifact_prefix="$build/findings/$t/" \
      "$build/corpus/$t" "$build/seeds/$t" >"$build/logs/$t.log" 2>&1 || status=1
  grep -E '^#[0-9]+.*(DONE|pulse|NEW)' "$build/logs/$t.log" | tail -n 1 || true
  grep -E 'stat::number_of_executed_units|ERROR|check failed' "$build/logs/$t.log" || true
done
exit $status
