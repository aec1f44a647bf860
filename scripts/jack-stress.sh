#!/usr/bin/env bash
# Receive All Data through JACK on a busy desktop, several times over: a server at 256 frames a
# period, in real time where this machine allows it, every core under a load that comes and goes
# in bursts (0.4 s busy, 0.15 s idle), against the simulated instrument at a cable's rate. Every
# run must end equal to the instrument. Then as many runs of 300 picks in the program grid, ten a
# second, under the same load, each ending on the last pick with no box. Some five minutes a run;
# not part of scripts/test.sh.
#   scripts/jack-stress.sh [RUNS]      (3 runs unless told; needs build/jack_tests)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
source scripts/jack-server.sh
trap stop_jack_server EXIT
mode=realtime
if ! jack_realtime_allowed; then
  mode=sync
  echo "This machine does not allow real-time scheduling: the server runs in sync mode."
fi
QORVANE_JACK_PERIOD=256 start_jack_server "$mode"
status=0
QORVANE_JACK_STRESS_RUNS="$runs" QORVANE_JACK_PICK_RUNS="$runs" \
  build/jack_tests --gtest_filter='BurstyReceiveAllJack.*:RapidPicksJack.*' || status=$?
echo "JACK server in $mode mode: $(jack_server_overruns) cycles missed by a client"
exit "$status"
