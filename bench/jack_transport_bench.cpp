// MIDI through a JACK server (for example `jackd -d dummy`; both skip without one), by the
// system's own JACK backend, which the transport uses whenever JACK is the MIDI system:
// - the largest dump (all drum kits, 112,796 bytes) leaving the system, against its wire time at
//   3,125 bytes a second (36.09 s). Target: within 1 % of the wire time, and never below it.
// - "Receive All Data" of the whole memory: each request-and-answer round trip beyond the
//   request's time on the cable and the instrument's own answer time (the simulated instrument
//   answers at once, in events paced at just under the cable's rate), in JACK periods.
//   Target: no more than 2 periods. It takes some four minutes and runs only with
//   QORVANE_LONG_JACK=1, as the end-to-end test does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>

#include "app/app_state.h"
#include "core/link/bulk_receive.h"
#include "core/link/rtmidi_transport.h"
#include "support/jack_instrument.h"
#include "support/jack_midi_peer.h"

namespace qorvane {
namespace {

using namespace std::chrono_literals;

void BM_LargestDumpThroughJack(benchmark::State& st) {
    JackMidiPeer instrument;
    std::string why;
    if (!instrument.Open("bench instrument", why)) {
        st.SkipWithError(("no JACK server: " + why).c_str());
        return;
    }
    RtMidiTransportOptions options;
    options.api = "jack";
    options.clientName = "DU Sondrel bench";
    RtMidiTransport transport(options);
    const std::vector<std::string> outputs = transport.OutputDeviceNames();
    const auto it = std::find(outputs.begin(), outputs.end(), instrument.InputPortName());
    std::string error;
    if (it == outputs.end() ||
        !transport.OpenOutput(static_cast<int>(it - outputs.begin()) - 1, error)) {
        st.SkipWithError("the instrument's port could not be opened");
        return;
    }
    std::mutex mutex;
    std::condition_variable sent;
    bool done = false;
    std::string failure;
    transport.SetSentNotifier([&] {
        std::lock_guard lock(mutex);
        done = true;
        sent.notify_all();
    });
    transport.SetErrorNotifier([&](const std::string& text) {
        std::lock_guard lock(mutex);
        failure = text;
    });

    Bytes dump(112796, '\x11');
    dump.front() = static_cast<char>(0xF0);
    dump.back() = static_cast<char>(0xF7);
    const double wire = dump.size() / kMidiCableBytesPerSecond;
    double seconds = 0;
    for (auto _ : st) {
        instrument.TakeReceived();
        done = false;
        const auto start = std::chrono::steady_clock::now();
        transport.SendSysEx(dump);
        {
            std::unique_lock lock(mutex);
            sent.wait_for(lock, 120s, [&] { return done; });
        }
        const auto left = std::chrono::steady_clock::now();
        if (!failure.empty()) st.SkipWithError(("the transport reported: " + failure).c_str());
        if (!instrument.WaitForBytes(dump.size(), 10s)) st.SkipWithError("bytes were lost");
        seconds = std::chrono::duration<double>(left - start).count();
        st.SetIterationTime(seconds);
    }
    st.counters["seconds"] = seconds;
    st.counters["wire_seconds"] = wire;
    st.counters["over_wire_percent"] = (seconds / wire - 1.0) * 100.0;
}
BENCHMARK(BM_LargestDumpThroughJack)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_WholeMemoryRoundTripsThroughJack(benchmark::State& st) {
    const char* longRun = std::getenv("QORVANE_LONG_JACK");
    if (!longRun || std::string(longRun) != "1") {
        st.SkipWithError("takes some four minutes: set QORVANE_LONG_JACK=1");
        return;
    }
    JackInstrument far;
    std::string why;
    if (!far.Open("bench instrument " + std::to_string(getpid()), why)) {
        st.SkipWithError(("no JACK server: " + why).c_str());
        return;
    }
    far.instrument.FillMemory(1313);
    JackReceiveRun run;
    for (auto _ : st) {
        AppState state;
        SetUpModel(state, "99");
        InstallBulkReceiveHooks(state);
        run = ReceiveWholeMemoryThroughJack(state, far,
                                            "DU Sondrel bench " + std::to_string(getpid()), 9min);
        if (!run.error.empty()) st.SkipWithError(run.error.c_str());
        if (!run.finished) st.SkipWithError("the job did not finish within nine minutes");
        st.SetIterationTime(run.seconds);
    }
    st.counters["seconds"] = run.seconds;
    st.counters["wire_seconds"] = run.WireSeconds();
    st.counters["answer_seconds"] = run.answerSeconds;
    st.counters["round_trips"] = static_cast<double>(run.requests);
    st.counters["period_ms"] = run.cycleSeconds * 1000;
    st.counters["overhead_ms_per_round_trip"] = run.OverheadPerRoundTrip() * 1000;
    st.counters["overhead_periods_per_round_trip"] = run.OverheadPerRoundTrip() / run.cycleSeconds;
}
BENCHMARK(BM_WholeMemoryRoundTripsThroughJack)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace qorvane
