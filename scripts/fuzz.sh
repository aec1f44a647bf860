#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs them one after the other. They share one time budget (FUZZ_TOTAL_SECONDS, 210 by
# default, so that the whole run of the tests stays well inside CI's time), or each runs for
# FUZZ_SECONDS when that is set. Any crash, leak or undefined behaviour fails the run; the input
# that caused it is left in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
total="${FUZZ_TOTAL_SECONDS:-210}"
export CC=clang CXX=clang++
# The file targets write a file for every input, and the system's writer syncs each to disk: in
# a folder in memory that costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQORVANE_FUZZ=ON -DQORVANE_WINDOWS=OFF -DQORVANE_SANITIZE=ON -DQORVANE_BENCH=OFF
targets=()
for src in fuzz/*.cpp; do
  [ -e "$src" ] || continue
  targets+=("$(basename "$src" .cpp)")
done
[ ${#targets[@]} -gt 0 ] || exit 0
seconds="${FUZZ_SECONDS:-$(( total / ${#targets[@]} ))}"
[ "$seconds" -ge 5 ] || seconds=5
cmake --build build-fuzz -j 4 --target "${targets[@]}"

for target in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  echo "Fuzzing $target for ${seconds} s"
  (cd build-fuzz && "./$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="./$target-" "corpus/$target")
done
