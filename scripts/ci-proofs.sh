#!/usr/bin/env bash
# The proofs that do not run as ordinary tests: the libFuzzer targets of the
# readers (results parser, sheet reader, settings readers, the import's two
# CSV readers), built with clang
# and run for a bounded time each. (The fault-injection and kill tests of the
# saves, tests/tst_savefaults.cpp and tests/tst_killtest.cpp, run with ctest.)
#
#   scripts/ci-proofs.sh                  # CI: about a minute per fuzzer,
#                                         # nproc fuzzers at a time
#   FUZZ_SECONDS=3600 scripts/ci-proofs.sh   # a long run, an hour per fuzzer
#
# A finding fails the run (once the fuzzers running beside it end) with the
# fuzzer's report; its input is left in
# $FUZZ_BUILD_DIR/artifacts/ (keep it under tests/fuzz/regressions/<target>/
# once fixed: every run replays those inputs first).
set -euo pipefail
cd "$(dirname "$0")/.."

FUZZ_SECONDS=${FUZZ_SECONDS:-60}
BUILD=${FUZZ_BUILD_DIR:-build-fuzz}
JOBS=${JOBS:-$(nproc)}

CC=clang-14 CXX=clang++-14 cmake -S tests/fuzz -B "$BUILD" -G Ninja >/dev/null
cmake --build "$BUILD" -j "$JOBS"

mkdir -p "$BUILD/artifacts"
declare -A seeds=(
  [results]=tests/fixtures/results
  [sheet]=tests/fixtures/sheet
  [settings]=tests/fuzz/seeds/settings
  [resultscsv]=tests/fuzz/seeds/resultscsv
  [scorecsv]=tests/fuzz/seeds/scorecsv
)
declare -A maxlen=([results]=8192 [sheet]=16384 [settings]=4096 [resultscsv]=8192 [scorecsv]=4096)
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# One fuzzer: its kept regression inputs first, then a bounded run. Its
# report goes to $BUILD/fuzz_TARGET.log; it returns 1 on a finding.
fuzz_one() {
  local target=$1
  local fuzzer="$BUILD/fuzz_$target"
  local corpus="$BUILD/corpus/$target"
  mkdir -p "$corpus"
  local regressions="tests/fuzz/regressions/$target"
  if compgen -G "$regressions/*" >/dev/null; then
    "$fuzzer" -runs=0 "$regressions"/* >/dev/null 2>&1 || {
      echo "fuzz_$target: a kept regression input fails again:" >&2
      "$fuzzer" "$regressions"/* >&2 || true
      return 1
    }
  fi
  local log="$BUILD/fuzz_$target.log"
  if ! "$fuzzer" -max_total_time="$FUZZ_SECONDS" -max_len="${maxlen[$target]}" -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$BUILD/artifacts/${target}-" -print_final_stats=1 \
      "$corpus" "${seeds[$target]}" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz_$target: FINDING (input in $BUILD/artifacts/)" >&2
    return 1
  fi
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  echo "fuzz_$target: $runs inputs in ${FUZZ_SECONDS} s, no finding"
}

# The fuzzers run side by side, as many at a time as there are jobs (each
# is one process on one core).
failed=0
running=0
for target in results sheet settings resultscsv scorecsv; do
  if [ "$running" -ge "$JOBS" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
