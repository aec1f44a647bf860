// How long the largest dump (all drum kits, 112,796 bytes) takes to leave the system's RtMidi
// transport through a JACK server, against its wire time at 3,125 bytes a second (36.1 s). The
// target is within 5 % of the wire time and never below it. Needs a running JACK server
// (for example `jackd -d dummy`); skipped without one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "core/link/rtmidi_transport.h"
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
    transport.SetSentNotifier([&] {
        std::lock_guard lock(mutex);
        done = true;
        sent.notify_all();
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
        if (!instrument.WaitForBytes(dump.size(), 10s)) st.SkipWithError("bytes were lost");
        seconds = std::chrono::duration<double>(left - start).count();
        st.SetIterationTime(seconds);
    }
    st.counters["seconds"] = seconds;
    st.counters["wire_seconds"] = wire;
    st.counters["over_wire_percent"] = (seconds / wire - 1.0) * 100.0;
}
BENCHMARK(BM_LargestDumpThroughJack)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace qorvane
