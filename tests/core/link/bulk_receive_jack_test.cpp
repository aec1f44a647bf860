// "Receive All Data" through the real JACK transport: the system's RtMidi transport on one side,
// a JACK client standing for the instrument on the other, answering every request from the
// simulated instrument's memory at the speed of a MIDI cable. The run takes as long as the cable
// needs (some four minutes) and reports its time beside that wire time. CI starts a JACK server
// with the dummy driver (scripts/test.sh); elsewhere the test skips when none is running. Under
// the sanitizers it is left out: it times the cable, which they would not change.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "core/app_state.h"
#include "core/link/bulk_receive.h"
#include "core/link/midi_stream_assembler.h"
#include "core/link/paced_sender.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/rtmidi_transport.h"
#include "support/in_memory_transport.h"
#include "support/jack_midi_peer.h"
#include "support/simulated_instrument.h"

namespace qorvane {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool InCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// The instrument at the far end of the JACK connection: what reaches its input is joined into
// messages for the simulated instrument, and its answers leave its output no faster than a cable
// carries them: the peer puts out eight events a cycle, so each event holds an eighth of what
// the cable carries in one cycle.
class JackInstrument {
  public:
    bool Open(const std::string& name, std::string& error) {
        if (!peer.Open(name, error)) return false;
        instrument.Connect(answers_);
        answers_.OpenInput(MidiInput::Instrument, 0, error);
        answers_.OpenOutput(0, error);
        pieceBytes_ = std::max<size_t>(
            1, static_cast<size_t>(kMidiCableBytesPerSecond * peer.CycleSeconds() / 8));
        return true;
    }

    // Hands what has arrived to the instrument and puts its answers on the output. False when
    // an answer did not fit the peer's buffer.
    bool Serve() {
        std::vector<Bytes> complete;
        for (const JackMidiPeer::Event& e : peer.TakeReceived()) {
            bytesIn += e.bytes.size();
            assembler_.Feed(reinterpret_cast<const uint8_t*>(e.bytes.data()), e.bytes.size(),
                            complete);
        }
        for (const Bytes& m : complete) instrument.Receive(m);
        for (const Bytes& answer : answers_.TakeReceived(MidiInput::Instrument)) {
            bytesOut += answer.size();
            std::vector<Bytes> events;
            for (size_t at = 0; at < answer.size(); at += pieceBytes_)
                events.push_back(answer.substr(at, pieceBytes_));
            if (!peer.Send(events)) return false;
        }
        return true;
    }

    JackMidiPeer peer;
    SimulatedInstrument instrument;
    size_t bytesIn = 0;
    size_t bytesOut = 0;

  private:
    InMemoryTransport answers_;
    MidiStreamAssembler assembler_;
    size_t pieceBytes_ = 8;
};

int DeviceOf(const std::vector<std::string>& list, const std::string& port, int first) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == port) return static_cast<int>(i) + first;
    return -2;
}

TEST(BulkReceiveJack, TheWholeMemoryComesInThroughJack) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "timed in the plain build";
#endif
    JackInstrument far;
    std::string why;
    if (!far.Open("instrument " + std::to_string(getpid()), why)) {
        if (InCi()) FAIL() << "No JACK server is reachable (" << why << ")";
        GTEST_SKIP() << "No JACK server is reachable (" << why << ")";
    }
    far.instrument.FillMemory(1313);

    RtMidiTransportOptions options;
    options.api = "jack";
    options.clientName = "DU Sondrel receive " + std::to_string(getpid());
    RtMidiTransport transport(options);
    ASSERT_EQ(transport.ApiName(), "JACK") << transport.SystemError();
    std::mutex mutex;
    std::condition_variable arrived;
    size_t arrivals = 0;
    transport.SetArrivalNotifier([&](MidiInput) {
        std::lock_guard lock(mutex);
        ++arrivals;
        arrived.notify_all();
    });
    std::string error;
    int in = DeviceOf(transport.InputDeviceNames(), far.peer.OutputPortName(), 0);
    int out = DeviceOf(transport.OutputDeviceNames(), far.peer.InputPortName(), -1);
    ASSERT_TRUE(transport.OpenInput(MidiInput::Instrument, in, error)) << error;
    ASSERT_TRUE(transport.OpenOutput(out, error)) << error;

    AppState state;
    SetUpModel(state, "99");
    state.link.Transport = &transport;
    InstallBulkReceiveHooks(state);

    const auto start = Clock::now();
    OpenReceiveWindow(state, ReceiveJob::Everything);
    Start_Receive(state, ReceiveJob::Everything);
    const auto deadline = start + 9min;  // within the test run's bound of 10 minutes
    const InstrumentMemory& theirs = far.instrument.memory;
    while (state.EditorMemory.GlobalRecord != theirs.global && Clock::now() < deadline) {
        ASSERT_TRUE(far.Serve()) << "an answer did not fit the peer's buffer";
        for (const Bytes& m : transport.TakeReceived(MidiInput::Instrument))
            ReceiveFromInstrument(state, m);
        // Whichever side has something next: the instrument's input or the system's.
        far.peer.WaitForBytes(1, 1ms);
        std::unique_lock lock(mutex);
        size_t seen = arrivals;
        arrived.wait_for(lock, 1ms, [&] { return arrivals != seen; });
    }
    const double took = std::chrono::duration<double>(Clock::now() - start).count();

    EXPECT_FALSE(state.bulk.receive.WindowOpen);
    bool same = state.EditorMemory.GlobalRecord == theirs.global;
    for (int b = 0; b < 4; ++b)
        for (int n = 0; n < 128; ++n)
            same = same && state.EditorMemory.ProgramStore[b][n] == theirs.programs[b][n];
    for (int b = 0; b < 3; ++b)
        for (int n = 0; n < 128; ++n)
            same = same && state.EditorMemory.CombinationStore[b][n] == theirs.combinations[b][n];
    for (int k = 0; k < 24; ++k)
        same = same && state.EditorMemory.DrumKitStore[k] == theirs.kits[k];
    for (int n = 0; n < 216; ++n)
        same = same && state.EditorMemory.PatternStore[5 + n] == theirs.patterns[n];
    EXPECT_TRUE(same) << "the system's memory differs from the instrument's";

    const size_t bytes = far.bytesIn + far.bytesOut;
    const double wire = bytes / kMidiCableBytesPerSecond;
    std::printf(
        "Whole-memory receive through JACK: %.1f s for %zu bytes (%zu requested, %zu "
        "answered); wire time at 3,125 bytes/s: %.1f s\n",
        took, bytes, far.bytesIn, far.bytesOut, wire);
    RecordProperty("receive_all_seconds", std::to_string(took));
    RecordProperty("receive_all_wire_seconds", std::to_string(wire));
    EXPECT_GE(took, wire * 0.95) << "faster than the cable would carry it";
}

}  // namespace
}  // namespace qorvane
