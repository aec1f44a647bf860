#include "support/jack_instrument.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "app/app_state.h"
#include "core/link/bulk_receive.h"
#include "core/link/midi_ports.h"
#include "core/link/paced_sender.h"
#include "core/link/rtmidi_transport.h"

namespace qorvane {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

int DeviceOf(const std::vector<std::string>& list, const std::string& port, int first) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == port) return static_cast<int>(i) + first;
    return -2;
}

}  // namespace

bool JackInstrument::Open(const std::string& name, std::string& error) {
    if (!peer.Open(name, error)) return false;
    instrument.Connect(answers_);
    answers_.OpenInput(MidiInput::Instrument, 0, error);
    answers_.OpenOutput(0, error);
    return true;
}

bool JackInstrument::Serve() {
    std::vector<ReceivedMessage> complete;
    for (const JackMidiPeer::Event& e : peer.TakeReceived()) {
        bytesIn += e.bytes.size();
        assembler_.Feed(reinterpret_cast<const uint8_t*>(e.bytes.data()), e.bytes.size(),
                        complete);
    }
    messagesIn += complete.size();
    for (const ReceivedMessage& m : complete) instrument.Receive(m.bytes);
    // Each event holds an `EventsPerCycle`th of what the cable carries in one cycle of the
    // period in force now (a test may change it after opening).
    const size_t pieceBytes = std::max<size_t>(
        1, static_cast<size_t>(kMidiCableBytesPerSecond * peer.CycleSeconds() /
                               JackMidiPeer::EventsPerCycle));
    for (const auto& [answer, suspect] : answers_.TakeReceived(MidiInput::Instrument)) {
        bytesOut += answer.size();
        std::vector<Bytes> events;
        for (size_t at = 0; at < answer.size(); at += pieceBytes)
            events.push_back(answer.substr(at, pieceBytes));
        answerSeconds += peer.CycleSeconds() *
                         static_cast<double>((events.size() + JackMidiPeer::EventsPerCycle - 1) /
                                             JackMidiPeer::EventsPerCycle);
        if (!peer.Send(events)) return false;
    }
    return true;
}

double JackReceiveRun::WireSeconds() const {
    return static_cast<double>(bytesIn + bytesOut) / kMidiCableBytesPerSecond;
}

double JackReceiveRun::OverheadPerRoundTrip() const {
    const double requestSeconds = static_cast<double>(bytesIn) / kMidiCableBytesPerSecond;
    return requests ? (seconds - requestSeconds - answerSeconds) / static_cast<double>(requests)
                    : 0;
}

JackReceiveRun ReceiveThroughJack(AppState& state, JackInstrument& far, const std::string& clientName,
                                  int job, std::chrono::seconds limit, bool smallDumps) {
    JackReceiveRun run;
    run.cycleSeconds = far.peer.CycleSeconds();
    RtMidiTransportOptions options;
    options.api = "jack";
    options.clientName = clientName;
    RtMidiTransport transport(options);
    if (transport.ApiName() != "JACK") {
        run.error = "no JACK transport: " + transport.SystemError();
        return run;
    }
    std::mutex mutex;
    std::condition_variable arrived;
    size_t arrivals = 0;
    transport.SetArrivalNotifier([&](MidiInput) {
        std::lock_guard lock(mutex);
        ++arrivals;
        arrived.notify_all();
    });
    transport.SetErrorNotifier([&](const std::string& text) {
        std::lock_guard lock(mutex);
        if (run.failedSends++ == 0) run.failure = text;
    });
    const int in = DeviceOf(transport.InputDeviceNames(), far.peer.OutputPortName(), 0);
    const int out = DeviceOf(transport.OutputDeviceNames(), far.peer.InputPortName(), -1);
    if (!transport.OpenInput(MidiInput::Instrument, in, run.error) ||
        !transport.OpenOutput(out, run.error))
        return run;

    state.link.Transport = &transport;
    const size_t messagesBefore = far.messagesIn;
    const size_t inBefore = far.bytesIn;
    const size_t outBefore = far.bytesOut;
    const double answerBefore = far.answerSeconds;
    const auto start = Clock::now();
    OpenReceiveWindow(state, job);
    state.bulk.receive.SmallDumps = smallDumps;
    Start_Receive(state, job);
    const ReceiveJobState& r = state.bulk.receive;
    const Bytes& global = far.instrument.memory.global;
    // A job 35 asks for the global data last and waits for nothing more.
    const auto over = [&] {
        return r.ReceiveJobCode == 0 &&
               (job != ReceiveJob::Everything || state.EditorMemory.GlobalRecord == global);
    };
    const auto deadline = start + limit;
    auto tick = start;
    bool served = true;
    while (!over() && Clock::now() < deadline) {
        if (!(served = far.Serve())) break;
        MidiInXMessagesArrived(state);
        if (Clock::now() - tick >= 100ms) {
            tick += 100ms;
            ReceiveTimeOutTick(state, 100);
        }
        // Whichever side has something next: the instrument's input or the system's.
        far.peer.WaitForBytes(1, 1ms);
        std::unique_lock lock(mutex);
        const size_t seen = arrivals;
        arrived.wait_for(lock, 1ms, [&] { return arrivals != seen; });
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.finished = over();
    run.damagedAnswers = r.DamagedAnswers;
    run.asksAgain = r.AsksAgain;
    run.lastLine = r.Stat;
    run.requests = far.messagesIn - messagesBefore;
    run.bytesIn = far.bytesIn - inBefore;
    run.bytesOut = far.bytesOut - outBefore;
    run.answerSeconds = far.answerSeconds - answerBefore;
    if (!served) run.error = "an answer did not fit the peer's buffer";
    transport.CloseInput(MidiInput::Instrument);
    transport.CloseOutput();
    state.link.Transport = nullptr;
    return run;
}

JackReceiveRun ReceiveWholeMemoryThroughJack(AppState& state, JackInstrument& far,
                                             const std::string& clientName,
                                             std::chrono::seconds limit) {
    return ReceiveThroughJack(state, far, clientName, ReceiveJob::Everything, limit);
}

}  // namespace qorvane
