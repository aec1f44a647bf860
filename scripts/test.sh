#!/usr/bin/env bash
# Builds everything and runs every test: the engine and window tests, the engine tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets for a while. A JACK
# server with the dummy driver runs for the tests' whole time, for the MIDI end-to-end tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

source scripts/jack-server.sh
trap stop_jack_server EXIT
trap 'exit 143' TERM INT
start_jack_server

cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQORVANE_SANITIZE=ON -DQORVANE_WINDOWS=OFF
cmake --build build-san -j "$jobs"
# The MIDI end-to-end tests run once, alone, in the plain build below: they exchange real-time
# data with a JACK client, which a machine busy with sanitized tests can starve.
ctest --test-dir build-san --output-on-failure -j "$jobs" -E Jack

if [ -f scripts/fuzz.sh ]; then bash scripts/fuzz.sh; fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
# The whole-memory receive through JACK takes minutes and rides on JACK's scheduling; it runs
# when QORVANE_LONG_JACK=1 is set, the two-dump exchange always.
if [ "${QORVANE_LONG_JACK:-0}" = 1 ]; then
  ctest --test-dir build --output-on-failure -R Jack
else
  ctest --test-dir build --output-on-failure -R RtMidiJack
fi
# The MIDI end-to-end tests' timings (the largest dump, the whole-memory receive) against their
# wire times.
grep -h "dump left the port\|Whole-memory receive" build/Testing/Temporary/LastTest.log || true
# The plain build's summary comes last, so that it closes the run.
ctest --test-dir build --output-on-failure -j "$jobs" -E Jack
