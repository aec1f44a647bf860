#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs each for a while (FUZZ_SECONDS, 60 by default). Any crash, leak or undefined
# behaviour fails the run; the input that caused it is left in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
export CC=clang CXX=clang++

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQORVANE_FUZZ=ON -DQORVANE_WINDOWS=OFF -DQORVANE_SANITIZE=ON -DQORVANE_BENCH=OFF
targets=()
for src in fuzz/*.cpp; do
  [ -e "$src" ] || continue
  targets+=("$(basename "$src" .cpp)")
done
[ ${#targets[@]} -gt 0 ] || exit 0
cmake --build build-fuzz -j 4 --target "${targets[@]}"

for target in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  echo "Fuzzing $target for ${seconds} s"
  (cd build-fuzz && "./$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="./$target-" "corpus/$target")
done
