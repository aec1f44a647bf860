#!/usr/bin/env bash
# Builds the given targets of the sanitized engine build: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, every library instrumented for the fuzzer's coverage. The engine
# tests and the libFuzzer targets share this one build, so the engine is compiled once for both.
# Moderate optimisation with line tables: quick to build, fast to run and fuzz, and every report
# still names its lines.
# Like the test run's plain build, it fails on any warning.
# Usage: bash scripts/sanitized-build.sh TARGET...
set -euo pipefail
cd "$(dirname "$0")/.."
export CC=clang CXX=clang++
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" -DQORVANE_SANITIZE=ON \
  -DQORVANE_FUZZ=ON -DQORVANE_WINDOWS=OFF -DQORVANE_BENCH=OFF -DQORVANE_WERROR=ON >/dev/null
cmake --build build-san -j "$(nproc)" --target "$@"
