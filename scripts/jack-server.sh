#!/usr/bin/env bash
# Starts a JACK server with the dummy driver for the MIDI end-to-end tests, to be sourced by
# scripts/test.sh: `start_jack_server MODE` exports JACK_DEFAULT_SERVER (a name of its own, so it
# never meets another server on this machine) and `stop_jack_server` ends it. MODE is
#   realtime: real-time scheduling, clients that miss their cycle lose it, as musicians run JACK;
#   sync:     no real-time scheduling, and a late client delays the cycle instead of losing it.
# `jack_realtime_allowed` tells whether this machine lets the server run in real time.
# The period is 2048 frames (43 ms at 48 kHz) unless QORVANE_JACK_PERIOD says otherwise: on a
# shared machine a real-time thread may wake many milliseconds late, and the tests are about
# what the system does with the cycles, not about how short they can be.

jack_server_pid=""
jack_server_log=""
jack_server_mode=""

jack_realtime_allowed() {
  chrt --fifo 10 true 2>/dev/null
}

start_jack_server() {
  local wanted="${1:-realtime}"
  export JACK_DEFAULT_SERVER="qorvane-test-$$-$wanted"
  jack_server_log="$(mktemp -t qorvane-jackd.XXXXXX)"
  local mode=(--realtime)
  if [ "$wanted" = sync ]; then mode=(--no-realtime --sync --timeout 5000); fi
  jackd "${mode[@]}" --name "$JACK_DEFAULT_SERVER" \
    -d dummy --rate 48000 --period "${QORVANE_JACK_PERIOD:-2048}" >"$jack_server_log" 2>&1 &
  jack_server_pid=$!
  jack_server_mode="$wanted"
  for _ in $(seq 3); do
    if jack_wait --wait --timeout 20 --server "$JACK_DEFAULT_SERVER" >/dev/null 2>&1; then
      echo "JACK server \"$JACK_DEFAULT_SERVER\" running (pid $jack_server_pid, ${mode[*]})"
      return 0
    fi
  done
  echo "JACK server \"$JACK_DEFAULT_SERVER\" did not start; its output:"
  cat "$jack_server_log"
}

# The server's own account of cycles that clients missed.
jack_server_overruns() {
  [ -n "$jack_server_log" ] && grep -c "was not finished" "$jack_server_log" || true
}

stop_jack_server() {
  [ -n "$jack_server_pid" ] || return 0
  kill -TERM "$jack_server_pid" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$jack_server_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$jack_server_pid" 2>/dev/null || true
  wait "$jack_server_pid" 2>/dev/null || true
  rm -f "$jack_server_log"
  jack_server_pid=""
}
