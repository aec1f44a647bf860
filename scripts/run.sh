#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
# A warning does not keep a musician from the program: the test run, which shares this build
# folder, leaves its failing on warnings in the folder's settings, and this build turns it off.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORVANE_WERROR=OFF
cmake --build build --target qorvane
exec ./build/qorvane "$@"
