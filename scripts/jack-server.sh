#!/usr/bin/env bash
# Starts a JACK server with the dummy driver for the MIDI end-to-end tests, to be sourced by
# scripts/test.sh: `start_jack_server` exports JACK_DEFAULT_SERVER (a name of its own, so it never
# meets another server on this machine) and `stop_jack_server` ends it. A JACK client that misses
# its cycle loses that cycle's MIDI events, and the test machine is busy building and testing:
# where real-time scheduling is allowed the server and its clients run with it; elsewhere the
# server runs in sync mode with a long client timeout, so that a late client delays the cycle
# instead of losing it.

jack_server_pid=""
jack_server_log=""

start_jack_server() {
  export JACK_DEFAULT_SERVER="qorvane-test-$$"
  jack_server_log="$(mktemp -t qorvane-jackd.XXXXXX)"
  local mode=(--realtime)
  chrt --fifo 10 true 2>/dev/null || mode=(--no-realtime --sync --timeout 5000)
  jackd "${mode[@]}" --name "$JACK_DEFAULT_SERVER" \
    -d dummy --rate 48000 --period 1024 >"$jack_server_log" 2>&1 &
  jack_server_pid=$!
  if jack_wait --wait --timeout 20 --server "$JACK_DEFAULT_SERVER" >/dev/null 2>&1; then
    echo "JACK server \"$JACK_DEFAULT_SERVER\" running (pid $jack_server_pid, ${mode[*]})"
  else
    echo "JACK server \"$JACK_DEFAULT_SERVER\" did not start; its output:"
    cat "$jack_server_log"
  fi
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
