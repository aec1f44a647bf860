#!/usr/bin/env bash
# Ends every process a script started, to any depth, to be sourced: `end_processes_under PID`.
# The tree is read by parent from /proc, not by process group: `timeout` puts its command in a
# group of its own, so Ctrl+C at the terminal never reaches it, and a group signal would miss it.
# The processes are first stopped, so that none starts another or slips away to a new parent
# while the tree is read; then each is asked to end, and what still runs a few seconds later is
# killed.
# Nothing here starts an outside command: a clean-up runs while Ctrl+C may be pressed again, which
# the terminal sends to its whole foreground process group, and a `seq` or `sleep` of the clean-up
# killed half-way leaves a loop that runs no round, or one that spins through its time at once.

# `read_processes_under PID [SPARED_PID...]` fills `processes_under` with "pid:start" of each
# process under PID, but for the spared ones and all under them (the start time tells a process
# from a later one given the same number).
read_processes_under() {
  local root="$1" file stat pid rest child
  shift
  local -A children=() started=() spared=()
  local -a fields
  for pid in "$@"; do spared[$pid]=1; done
  for file in /proc/[0-9]*/stat; do
    read -r stat 2>/dev/null <"$file" || continue
    pid=${stat%% *}
    # The name in parentheses may hold spaces; the fields after it are state, parent, ...
    rest=${stat##*) }
    read -ra fields <<<"$rest"
    children[${fields[1]}]+=" $pid"
    started[$pid]=${fields[19]}
  done
  processes_under=()
  local -a queue=("$root")
  while [ ${#queue[@]} -gt 0 ]; do
    pid=${queue[0]}
    queue=("${queue[@]:1}")
    for child in ${children[$pid]:-}; do
      [ -z "${spared[$child]:-}" ] || continue
      processes_under+=("$child:${started[$child]}")
      queue+=("$child")
    done
  done
}

# Whether the process `pid:start` still runs (a zombie waits only for its parent to read it).
process_runs() {
  local stat rest
  local -a fields
  read -r stat 2>/dev/null <"/proc/${1%%:*}/stat" || return 1
  rest=${stat##*) }
  read -ra fields <<<"$rest"
  [ "${fields[19]}" = "${1##*:}" ] && [ "${fields[0]}" != Z ]
}

# `pause SECONDS` sleeps within the shell: a read that times out on a pipe of the shell's own, open
# at both ends, where nothing ever comes and no end of file either. A trap that runs meanwhile
# does not cut it short.
pause() {
  [ -n "${pause_fd:-}" ] || exec {pause_fd}<> <(:)
  read -r -t "$1" -u "$pause_fd" || true
}

# `wait_for_processes SECONDS PID:START...` waits until none of them runs, or the time is up;
# `still_running` then holds those that run on.
wait_for_processes() {
  local tenths=$(($1 * 10)) entry
  shift
  while :; do
    still_running=()
    for entry in "$@"; do process_runs "$entry" && still_running+=("$entry"); done
    [ ${#still_running[@]} -gt 0 ] && [ "$tenths" -gt 0 ] || return 0
    pause 0.1
    tenths=$((tenths - 1))
  done
}

# `end_processes_under PID [SPARED_PID...]`: the spared processes, and all under them, run on,
# for a caller that ends them afterwards in an order of its own (a server after its clients).
end_processes_under() {
  local root="$1" entry round
  shift
  local -A stopped=()
  local -a fresh
  for ((round = 0; round < 20; round++)); do
    read_processes_under "$root" "$@"
    fresh=()
    for entry in "${processes_under[@]}"; do
      [ -n "${stopped[$entry]:-}" ] || fresh+=("$entry")
    done
    [ ${#fresh[@]} -gt 0 ] || break
    kill -STOP "${fresh[@]%%:*}" 2>/dev/null || true
    for entry in "${fresh[@]}"; do stopped[$entry]=1; done
  done
  [ ${#stopped[@]} -gt 0 ] || return 0
  local -a all=("${!stopped[@]}")
  kill -TERM "${all[@]%%:*}" 2>/dev/null || true
  kill -CONT "${all[@]%%:*}" 2>/dev/null || true
  wait_for_processes 5 "${all[@]}"
  kill_still_running
}

# Kills the processes in `still_running`, saying which.
kill_still_running() {
  local entry name
  local -a named=()
  [ ${#still_running[@]} -gt 0 ] || return 0
  for entry in "${still_running[@]}"; do
    read -r name 2>/dev/null <"/proc/${entry%%:*}/comm" || name="?"
    named+=("${entry%%:*} ($name)")
  done
  echo "Killing what did not end: ${named[*]}" >&2
  kill -KILL "${still_running[@]%%:*}" 2>/dev/null || true
}

# `end_alone SECONDS PID:START...` asks each to end, by itself, not stopped, and kills what still
# runs after SECONDS; `still_running` then holds the killed ones.
end_alone() {
  local seconds="$1"
  shift
  still_running=()
  [ $# -gt 0 ] || return 0
  kill -TERM "${@%%:*}" 2>/dev/null || true
  wait_for_processes "$seconds" "$@"
  kill_still_running
}
