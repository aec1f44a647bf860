#!/usr/bin/env bash
# Ends every process a script started, to any depth, to be sourced: `end_processes_under PID`.
# The tree is read by parent from /proc, not by process group: `timeout` puts its command in a
# group of its own, so Ctrl+C at the terminal never reaches it, and a group signal would miss it.
# The processes are first stopped, so that none starts another or slips away to a new parent
# while the tree is read; then each is asked to end, and what still runs a few seconds later is
# killed.

# `read_processes_under PID` fills `processes_under` with "pid:start" of each process under PID
# (the start time tells a process from a later one given the same number).
read_processes_under() {
  local root="$1" file stat pid rest child
  local -A children=() started=()
  local -a fields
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

end_processes_under() {
  local root="$1" entry round
  local -A stopped=()
  local -a fresh
  for round in $(seq 20); do
    read_processes_under "$root"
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
  local -a running
  for round in $(seq 50); do
    running=()
    for entry in "${all[@]}"; do process_runs "$entry" && running+=("$entry"); done
    [ ${#running[@]} -gt 0 ] || return 0
    sleep 0.1
  done
  echo "Killing what did not end: ${running[*]%%:*}" >&2
  kill -KILL "${running[@]%%:*}" 2>/dev/null || true
}
