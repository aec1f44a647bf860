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
# Ending and releasing a server is part of a run's clean-up, which a further Ctrl+C must not cut
# short: it counts, sleeps (pause) and reads the registry within the shell.
source "$(dirname "${BASH_SOURCE[0]}")/process-tree.sh"

jack_server_pid=""
jack_server_log=""
jack_server_mode=""

jack_realtime_allowed() {
  chrt --fifo 10 true 2>/dev/null
}

# The server's name in MODE, the same in every process of the script that sourced this file.
jack_server_name() {
  echo "qorvane-test-$$-$1"
}

start_jack_server() {
  local wanted="${1:-realtime}"
  export JACK_DEFAULT_SERVER
  JACK_DEFAULT_SERVER="$(jack_server_name "$wanted")"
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

# `read_jack_registry` fills `jack_registry` with the strings of JACK's registry of servers (in
# /dev/shm, whatever TMPDIR says), one to an element, as its NUL bytes end them.
read_jack_registry() {
  jack_registry=()
  mapfile -d '' jack_registry 2>/dev/null </dev/shm/jack-shm-registry || true
}

# Whether JACK's registry of servers holds an entry of NAME.
jack_server_registered() {
  read_jack_registry
  [[ "${jack_registry[*]}" == *"jack-$EUID:$1:"* ]]
}

# `release_jack_server NAME`: a killed server leaves its entry in JACK's registry, which holds
# eight a machine, with its socket and shared memory; JACK frees them only when a server of the
# same name starts. So one starts, with nothing else, and ends once it is up. It can start only
# once the killed one is gone even as a zombie, which its new parent may take a second to read.
# The semaphores of the clients the killed server had are left to remove, by that server's name.
# The server runs in a session of its own, out of the terminal's reach: it takes Ctrl+C in hand
# itself, even from a shell that ignores it, and the clean-up, not a further Ctrl+C, is to say
# when it ends.
release_jack_server() {
  local name="$1" pid round tenth status
  for ((round = 0; round < 10; round++)); do
    if ! jack_server_registered "$name"; then
      rm -f "/dev/shm/jack_sem.${EUID}_${name}_"*
      return 0
    fi
    setsid jackd --no-realtime --name "$name" -d dummy >/dev/null 2>&1 &
    pid=$!
    for ((tenth = 0; tenth < 50; tenth++)); do
      kill -0 "$pid" 2>/dev/null || break
      [ "$(jack_wait --check --server "$name" 2>/dev/null)" != running ] || break
      pause 0.1
    done
    kill -TERM "$pid" 2>/dev/null || true
    # A signal that the shell traps cuts `wait` short while the server still runs.
    while :; do
      status=0
      wait "$pid" 2>/dev/null || status=$?
      kill -0 "$pid" 2>/dev/null || break
    done
    [ "$status" = 0 ] || pause 0.5
  done
  echo "The JACK server \"$name\" keeps its entry in /dev/shm/jack-shm-registry." >&2
}

# A client that finds no server makes JACK's metadata folder in /dev/shm (jack_db-UID), which only
# a server removes as it ends. With no server left on the machine, it goes as a server's end
# would take it.
remove_idle_jack_metadata() {
  read_jack_registry
  [[ "${jack_registry[*]}" =~ jack-[0-9]+: ]] || rm -rf "/dev/shm/jack_db-$EUID"
}

# A server whose client died in the middle of a cycle may not end for a minute: in sync mode it
# waits for that client ten times the timeout. It is killed after five seconds, and its name
# released.
stop_jack_server() {
  [ -n "$jack_server_pid" ] || return 0
  local tenth
  kill -TERM "$jack_server_pid" 2>/dev/null || true
  for ((tenth = 0; tenth < 50; tenth++)); do
    kill -0 "$jack_server_pid" 2>/dev/null || break
    pause 0.1
  done
  if kill -0 "$jack_server_pid" 2>/dev/null; then
    echo "JACK server \"$JACK_DEFAULT_SERVER\" did not end; killed." >&2
    kill -KILL "$jack_server_pid" 2>/dev/null || true
  fi
  wait "$jack_server_pid" 2>/dev/null || true
  release_jack_server "$JACK_DEFAULT_SERVER"
  rm -f "$jack_server_log"
  jack_server_pid=""
}
