#!/usr/bin/env bash
# Builds everything and runs every test: the engine tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets for a while, then the program with its window
# tests and, against a JACK server with the dummy driver, the MIDI end-to-end tests. Each stage
# prints its time when it ends, so that a log shows where the time goes; the whole run fits a
# 2-core machine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# Ctrl+C, however often pressed, or a TERM ends everything the run started, at any stage, within
# seconds: test shares and commands under `timeout` (in process groups of their own, out of the
# terminal's reach), fuzz targets, window tests, Xvfb, openbox and the JACK server. So does the
# run's end, whatever ends it.
source scripts/process-tree.sh
source scripts/jack-server.sh

# `display_of PID`: the display that the X server PID listens on, read from its own sockets (an
# Xvfb that picks its display makes no lock file that would tell).
display_of() {
  local link inode path
  local -a links
  local -A own=()
  mapfile -t links < <(readlink "/proc/$1/fd/"* 2>/dev/null)
  for link in "${links[@]}"; do
    [[ "$link" == "socket:["* ]] && own[${link//[^0-9]/}]=1
  done
  while read -r _ _ _ _ _ _ inode path; do
    if [ -n "${own[$inode]:-}" ] && [[ "$path" == /tmp/.X11-unix/X* ]]; then
      echo "${path#/tmp/.X11-unix/X}"
      return 0
    fi
  done </proc/net/unix
}
# `remove_display_files DISPLAY PID`: a killed X server leaves its socket, and its lock where it
# made one (holding its process number); only those of its own display are removed.
remove_display_files() {
  local display="$1" holder
  [ -n "$display" ] || return 0
  rm -f "/tmp/.X11-unix/X$display"
  read -r holder 2>/dev/null <"/tmp/.X$display-lock" && [ "$holder" = "$2" ] &&
    rm -f "/tmp/.X$display-lock"
}

# The run's end, whatever ends it, runs once and to its end. A further Ctrl+C is ignored, and with
# it in every command the clean-up starts (an ignored signal stays ignored through fork and exec):
# the terminal sends it to its whole foreground process group, and a clean-up command it killed
# would leave the run's processes running. A further TERM, sent to this shell rather than to the
# terminal's group, only passes (a trap that does nothing, where an ignored TERM would stay
# ignored in the JACK server that release_jack_server starts and ends with a TERM). The servers
# end apart from their clients:
# - the JACK server first, while its clients still run. A client that dies in the middle of a
#   cycle holds a server in sync mode in that cycle for ten times its timeout (50 s), and the
#   server's end waits on that cycle; a server that writes to a dead client dies of SIGPIPE.
#   Either way its entry in JACK's registry of servers stays, to be released by its name
#   (release_jack_server). So the JACK tests are kept from the terminal's Ctrl+C (jack_tests);
# - Xvfb last, once its clients are gone; a killed one leaves its display's socket (and lock).
# Then the run's temporary folders go, once nothing is left to write in them.
run_tmp=""
run_shm=""
end_run() {
  trap '' INT
  trap : TERM
  trap - EXIT
  local status="$1" entry comm
  local -a jack_servers=() x_servers=()
  local -A displays=()
  set +e
  read_processes_under $$
  for entry in "${processes_under[@]}"; do
    read -r comm 2>/dev/null <"/proc/${entry%%:*}/comm" || continue
    case "$comm" in
      jackd) jack_servers+=("$entry") ;;
      Xvfb) x_servers+=("$entry") ;;
    esac
  done
  end_alone 5 "${jack_servers[@]}"
  end_processes_under $$ "${x_servers[@]%%:*}"
  for entry in "${x_servers[@]}"; do displays[$entry]=$(display_of "${entry%%:*}"); done
  end_alone 5 "${x_servers[@]}"
  for entry in "${still_running[@]}"; do
    remove_display_files "${displays[$entry]:-}" "${entry%%:*}"
  done
  for mode in realtime sync; do release_jack_server "$(jack_server_name "$mode")"; done
  remove_idle_jack_metadata
  [ -z "$run_tmp" ] || rm -rf "$run_tmp"
  [ -z "$run_shm" ] || rm -rf "$run_shm"
  exit "$status"
}
trap 'end_run $?' EXIT
trap 'end_run 130' INT
trap 'end_run 143' TERM

# Everything the run starts keeps its temporary files in a folder of the run's own: test folders
# and files, compilers' files, Qt's runtime folder, the JACK server's log. A process that is
# killed cannot remove its own, and the run removes the whole folder at its end. The fuzz targets
# have one in memory (scripts/fuzz.sh).
run_tmp=$(mktemp -d "${TMPDIR:-/tmp}/qorvane-run.XXXXXX")
if [ -d /dev/shm ] && [ -w /dev/shm ]; then run_shm=$(mktemp -d /dev/shm/qorvane-run.XXXXXX); fi
export TMPDIR="$run_tmp"

stage_times=()
run_start=$SECONDS
# `stage NAME COMMAND...` runs the command and prints how long it took. The command runs in the
# background, waited for, since the shell hears a signal only once the command it waits on in the
# foreground ends; a stage that ends leaves nothing of its own running.
stage() {
  local name="$1" start=$SECONDS
  shift
  echo "== $name"
  (
    # Ended by the run's end (a TERM), it leaves its processes to that, which ends the servers
    # apart from their clients.
    trap 'end_processes_under $BASHPID' EXIT
    trap 'trap - EXIT; exit 143' TERM
    "$@"
  ) &
  wait $!
  local took=$((SECONDS - start))
  stage_times+=("$(printf '%-34s %5d s' "$name" "$took")")
  echo "== $name: ${took} s"
}

stage "Install packages" bash scripts/setup-deps.sh

# The engine tests and the fuzz targets share one sanitized build, so the engine is compiled once
# for both; the fuzz stage below then only runs its targets.
fuzz_targets=()
for src in fuzz/*.cpp; do [ -e "$src" ] && fuzz_targets+=("$(basename "$src" .cpp)"); done
stage "Sanitized build" bash scripts/sanitized-build.sh engine_tests "${fuzz_targets[@]}"

# The sanitized engine tests run as one process per core, each taking its share of the tests:
# a sanitized process takes half a second to start, which, once for each of some nine hundred
# tests, was most of this stage. A failing share prints its whole output.
sanitized_engine_tests() {
  local pids=() failed=0 i
  for ((i = 0; i < jobs; i++)); do
    GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$i timeout 1800 build-san/engine_tests \
      --gtest_brief=1 >"build-san/engine-tests-$i.log" 2>&1 &
    pids+=($!)
  done
  for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
      failed=1
      echo "Sanitized engine tests, share $((i + 1)) of $jobs, failed:"
      cat "build-san/engine-tests-$i.log"
    fi
  done
  grep -h "test suites ran" build-san/engine-tests-*.log || true
  return "$failed"
}
# The MIDI end-to-end tests run once, alone, in the plain build below: they exchange real-time
# data with a JACK client, which a machine busy with sanitized tests can starve.
stage "Sanitized engine tests" sanitized_engine_tests

if [ -f scripts/fuzz.sh ]; then
  stage "Fuzz targets" env TMPDIR="${run_shm:-$run_tmp}" bash scripts/fuzz.sh
fi

# The plain build is the program, its windows and their tests, the benchmarks and the MIDI
# end-to-end tests; the engine tests ran sanitized above. Line tables are debug information
# enough for a test run, and cost far less to build than full debug information.
stage "Plain build" eval 'cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DQORVANE_ENGINE_TESTS=OFF \
  -DQORVANE_WERROR=ON >/dev/null &&
  cmake --build build -j "$jobs"'

# The shared PCG reading check, where the shared folder beside the project holds it: files of
# other writers, damaged and cut files, read through both windows of the plain build. A clone
# without it says so and goes on.
pcg_check() {
  if [ -f ../shared/pcg-check/run ]; then
    bash ../shared/pcg-check/run build --quick
  else
    echo "The shared PCG check is not beside this clone (../shared/pcg-check): skipped."
  fi
}
stage "PCG check" pcg_check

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
jack_tests() {
  local mode="$1" status=0
  start_jack_server "$mode"
  # In a session of their own, out of the terminal's reach: see end_run.
  setsid --wait ctest --test-dir build --output-on-failure -R Jack \
    ${jack_exclude:+-E "$jack_exclude"} || status=$?
  # The tests' timings (the largest dump, the whole-memory receive, the busy receive) against
  # their wire times, and the cycles the server saw clients miss.
  grep -h "dump left the port\|Whole-memory receive\|Busy receive\|Rapid picks\|round trip\|re-sen" \
    build/Testing/Temporary/LastTest.log || true
  echo "JACK server in $mode mode: $(jack_server_overruns) cycles missed by a client"
  stop_jack_server
  return "$status"
}
for mode in "${jack_modes[@]}"; do
  stage "JACK tests ($mode)" jack_tests "$mode"
done

# The window table once more on a real X11 desktop: Xvfb at 1366x768 with the openbox window
# manager, the windows read from the X server's side (owner, frame, stacking, main window
# mapped); then, on a 1280x720 screen, the windows a small screen strains most. Xvfb picks a free
# display (QORVANE_DISPLAY names one instead).
# The server answers once its socket is there.
display_ready() { [ -S "/tmp/.X11-unix/X${1#:}" ]; }
# `on_desktop SIZE COMMAND...` runs the command against a desktop of that screen size.
on_desktop() {
  local size="$1" out display status=0 xvfb wm
  shift
  out=$(mktemp)
  if [ -n "${QORVANE_DISPLAY:-}" ]; then
    Xvfb ":$QORVANE_DISPLAY" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    display=":$QORVANE_DISPLAY"
  else
    Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp >"$out" 2>/dev/null &
  fi
  xvfb=$!
  for _ in $(seq 100); do
    if [ -z "${display:-}" ] && [ -s "$out" ]; then display=":$(head -n 1 "$out")"; fi
    [ -n "${display:-}" ] && display_ready "$display" && break
    sleep 0.1
  done
  DISPLAY=$display openbox >/dev/null 2>&1 &
  wm=$!
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$@" || status=$?
  kill "$wm" "$xvfb" 2>/dev/null || true
  wait "$wm" "$xvfb" 2>/dev/null || true
  rm -f "$out"
  return "$status"
}
desktop_window_tests() {
  local status=0
  timeout 900 build/core_window_tests core/ui/desktop_window_test.cpp || status=$?
  # Windows opened from a tool window, above their opener after a click in it.
  timeout 300 build/core_window_tests core/ui/window_opener_test.cpp || status=$?
  # The grids that pick with the press and the keys, with the focus the window manager gives.
  timeout 300 build/core_window_tests core/ui/row_press_picks_test.cpp || status=$?
  timeout 120 build/combination_window_tests combination/ui/cmb_prgsel_test.cpp || status=$?
  return "$status"
}
desktop_tests() {
  local status=0
  on_desktop 1366x768 desktop_window_tests || status=$?
  on_desktop 1280x720 timeout 120 build/core_window_tests core/ui/desktop_window_test.cpp \
    theCombinationLibraryKeepsItsLayoutOnAClick patternEditReachesEachPanelOnTheScreen \
    theSequencerMixerScrollsSidewaysByTheWheel ||
    status=$?
  return "$status"
}
stage "Desktop window tests" desktop_tests

plain_log="build/plain-tests.log"
stage "Plain tests" eval 'ctest --test-dir build --output-on-failure -j "$jobs" -E Jack | tee "$plain_log"'

echo "== Stage times ($jobs cores)"
printf '%s\n' "${stage_times[@]}"
echo "Whole run: $((SECONDS - run_start)) s"
# The plain tests' summary closes the run.
grep -E "tests passed|tests failed|Total Test time" "$plain_log" | tail -n 2
