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

cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQORVANE_SANITIZE=ON -DQORVANE_WINDOWS=OFF
cmake --build build-san -j "$jobs"
# The MIDI end-to-end tests run once, alone, in the plain build below: they exchange real-time
# data with a JACK client, which a machine busy with sanitized tests can starve.
ctest --test-dir build-san --output-on-failure -j "$jobs" -E Jack

if [ -f scripts/fuzz.sh ]; then bash scripts/fuzz.sh; fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
# The MIDI end-to-end tests run against a server in each mode: in real time as musicians run
# JACK (where this machine allows it), and in sync mode. The whole-memory receive through JACK
# takes minutes; it runs when QORVANE_LONG_JACK=1 is set, everything else always.
jack_modes=(sync)
if jack_realtime_allowed; then
  jack_modes=(realtime sync)
else
  echo "This machine does not allow real-time scheduling: the JACK tests run in sync mode only."
fi
jack_exclude=BulkReceiveJack
[ "${QORVANE_LONG_JACK:-0}" = 1 ] && jack_exclude=""
for mode in "${jack_modes[@]}"; do
  start_jack_server "$mode"
  ctest --test-dir build --output-on-failure -R Jack ${jack_exclude:+-E "$jack_exclude"}
  # The tests' timings (the largest dump, the whole-memory receive) against their wire times,
  # and the cycles the server saw clients miss.
  grep -h "dump left the port\|Whole-memory receive\|round trip" \
    build/Testing/Temporary/LastTest.log || true
  echo "JACK server in $mode mode: $(jack_server_overruns) cycles missed by a client"
  stop_jack_server
done
# The plain build's summary comes last, so that it closes the run.
ctest --test-dir build --output-on-failure -j "$jobs" -E Jack
