#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs them, as many at a time as the machine has cores. They share one time budget of wall
# time (FUZZ_TOTAL_SECONDS, 210 by default, so that the whole run of the tests stays well inside
# CI's time), or each runs for FUZZ_SECONDS when that is set. A single input may take at most
# FUZZ_INPUT_SECONDS (10): every reader runs in time proportional to its input, so a slow input
# is a fault like a crash. Any crash, leak, time-out or undefined behaviour fails the run; the
# input that caused it is left in build-san/. The targets are built in the sanitized build that
# the engine tests use (scripts/sanitized-build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
total="${FUZZ_TOTAL_SECONDS:-210}"
jobs=$(nproc)
# The file targets write a file for every input, and the system's writer syncs each to disk: in
# a folder in memory that costs nothing. A caller's folder in memory is kept (scripts/test.sh
# gives one of the run's own, which it removes even when a target was killed in the middle).
case "${TMPDIR:-}" in
  /dev/shm/?*) ;;
  *) if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi ;;
esac

targets=()
for src in fuzz/*.cpp; do
  [ -e "$src" ] || continue
  targets+=("$(basename "$src" .cpp)")
done
[ ${#targets[@]} -gt 0 ] || exit 0
# The budget is wall time: with several cores, several targets run side by side.
rounds=$(( (${#targets[@]} + jobs - 1) / jobs ))
seconds="${FUZZ_SECONDS:-$(( total / rounds ))}"
[ "$seconds" -ge 5 ] || seconds=5
bash scripts/sanitized-build.sh "${targets[@]}"

fuzz_one() {
  local target="$1" seconds="$2"
  local corpus="build-san/corpus/$target" log="build-san/$target.log"
  mkdir -p "$corpus"
  if (cd build-san && "./$target" -max_total_time="$seconds" -timeout="${FUZZ_INPUT_SECONDS:-10}" \
        -print_final_stats=1 -artifact_prefix="./$target-" "corpus/$target") >"$log" 2>&1; then
    echo "Fuzzed $target for ${seconds} s: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs"
  else
    echo "Fuzzing $target failed; its output:"
    tail -n 60 "$log"
    return 1
  fi
}
export -f fuzz_one
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one "$1" "$2"' _ {} "$seconds"
