/*
 * Runs receive jobs and program picks against a simulated instrument over real JACK ports and
 * measures them. A run opens the system's transport facing the far end, links it into the app
 * state and loops on the test's thread: the far end serves what came in, the system handles its
 * arrived messages, a 100 ms timer is played by hand, and a short wait follows. The transport's
 * notices only count or queue under a mutex, and the loop acts on them. The far end must be open
 * before a run starts.
 */
#include "support/jack_instrument.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "app/app_state.h"
#include "core/link/bulk_receive.h"
#include "core/link/midi_ports.h"
#include "core/link/paced_sender.h"
#include "core/link/rtmidi_transport.h"
#include "program/program_banks.h"

namespace qorvane {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Entry i of the list has the number i + first: inputs count from 0, outputs from -1, so the third
// output is 1. A port that is not in the list gives -2, as -1 is already a real output.
int DeviceOf(const std::vector<std::string>& list, const std::string& port, int first) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == port) return static_cast<int>(i) + first;
    return -2;
}

}  // namespace

bool JackInstrument::Open(const std::string& name, std::string& error) {
    if (!peer.Open(name, error)) return false;
    // The instrument's answers land on the in-memory input, where Serve picks them up. That input
    // has to be open before the first request, as messages arriving on a closed one are dropped.
    instrument.Connect(answers_);
    answers_.OpenInput(MidiInput::Instrument, 0, error);
    answers_.OpenOutput(0, error);
    return true;
}

bool JackInstrument::Serve() {
    std::vector<ReceivedMessage> complete;
    for (const JackMidiPeer::Event& e : peer.TakeReceived()) {
        bytesIn += e.bytes.size();
        // The assembler is kept between calls, so a message whose events come in over several
        // cycles is joined once its last piece is fed.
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
        // The piece size is at least 1, or a very short period would leave this loop standing
        // still. At 3125 bytes per second, 1024 frames at 48 kHz carry 66.7 bytes, and an eighth
        // of that is cut down to 8: a 20-byte answer leaves as 8, 8 and 4.
        for (size_t at = 0; at < answer.size(); at += pieceBytes)
            events.push_back(answer.substr(at, pieceBytes));
        // The integer division rounds up to whole cycles: 17 events at 8 a cycle count as (17 + 7)
        // / 8 = 3.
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
    // 10 requests in 5 s, with 0.5 s of requests on the cable and 4 s of answers, leave 0.5 s, or
    // 0.05 s for each. A run without requests gives 0 instead of dividing by zero.
    return requests ? (seconds - requestSeconds - answerSeconds) / static_cast<double>(requests)
                    : 0;
}

namespace {

// The system's own JACK transport, its ports joined to `far`'s: what the window thread would do
// with the transport's notices is done by `Events`, on the test's thread.
class SystemSide {
  public:
    // `outputReports`: the output's reports of messages it may have lost are handled as the
    // program does (`Events`); otherwise only counted.
    SystemSide(AppState& state, JackInstrument& far, const std::string& clientName,
               bool outputReports)
        : state_(state), transport_(Options(clientName)) {
        if (transport_.ApiName() != "JACK") {
            error = "no JACK transport: " + transport_.SystemError();
            return;
        }
        // The notifiers may be called on a thread other than the test's, so they touch the shared
        // members under the mutex and leave the work to the loop.
        transport_.SetArrivalNotifier([this](MidiInput) {
            std::lock_guard lock(mutex_);
            ++arrivals_;
            arrived_.notify_all();
        });
        transport_.SetErrorNotifier([this, outputReports](const std::string& text) {
            std::lock_guard lock(mutex_);
            // Counts each report but keeps only the first one's text.
            if (failedSends++ == 0) failure = text;
            if (outputReports) errors_.push_back(text);
        });
        const int in = DeviceOf(transport_.InputDeviceNames(), far.peer.OutputPortName(), 0);
        const int out = DeviceOf(transport_.OutputDeviceNames(), far.peer.InputPortName(), -1);
        if (!transport_.OpenInput(MidiInput::Instrument, in, error) ||
            !transport_.OpenOutput(out, error))
            return;
        // Linked only once both ports are open; open_ then tells the destructor that there is a
        // link to undo.
        state_.link.Transport = &transport_;
        open_ = true;
    }
    ~SystemSide() {
        if (!open_) return;
        transport_.CloseInput(MidiInput::Instrument);
        transport_.CloseOutput();
        // The transport is a member and dies with this object, so the state must not keep pointing
        // at it.
        state_.link.Transport = nullptr;
    }
    SystemSide(const SystemSide&) = delete;
    SystemSide& operator=(const SystemSide&) = delete;

    bool Open() const { return open_; }
    // The output's reports of messages it may have lost, as the window thread handles them.
    void Events() {
        std::vector<std::string> errors;
        {
            std::lock_guard lock(mutex_);
            // Takes the texts out under the lock and handles them after its release, so a report
            // raised during the handling need not wait for this thread.
            errors.swap(errors_);
        }
        for (const std::string& text : errors) MidiOutputError(state_, text);
    }
    // Whichever side has something next: the instrument's input or the system's.
    void Wait(JackInstrument& far) {
        // Returns at once while bytes the far end has not taken yet are waiting; otherwise it
        // gives up after 1 ms, as the second wait does. An arrival during the first wait is
        // already part of seen and does not cut the second one short.
        far.peer.WaitForBytes(1, 1ms);
        std::unique_lock lock(mutex_);
        const size_t seen = arrivals_;
        arrived_.wait_for(lock, 1ms, [&] { return arrivals_ != seen; });
    }

    std::string error;
    size_t failedSends = 0;
    std::string failure;

  private:
    static RtMidiTransportOptions Options(const std::string& clientName) {
        RtMidiTransportOptions options;
        options.api = "jack";
        options.clientName = clientName;
        return options;
    }

    AppState& state_;
    RtMidiTransport transport_;
    bool open_ = false;
    std::mutex mutex_;
    std::condition_variable arrived_;
    size_t arrivals_ = 0;
    std::vector<std::string> errors_;
};

}  // namespace

JackReceiveRun ReceiveThroughJack(AppState& state, JackInstrument& far, const std::string& clientName,
                                  int job, std::chrono::seconds limit, bool smallDumps) {
    JackReceiveRun run;
    run.cycleSeconds = far.peer.CycleSeconds();
    SystemSide side(state, far, clientName, false);
    if (!side.Open()) {
        run.error = side.error;
        return run;
    }
    // The far end's counters run on from one job to the next, so the run's figures are differences
    // from these.
    const size_t messagesBefore = far.messagesIn;
    const size_t inBefore = far.bytesIn;
    const size_t outBefore = far.bytesOut;
    const double answerBefore = far.answerSeconds;
    const auto start = Clock::now();
    OpenReceiveWindow(state, job);
    state.bulk.receive.SmallDumps = smallDumps;
    Start_Receive(state, job);
    // References, not copies: over() has to see the job's progress as it happens.
    const ReceiveJobState& r = state.bulk.receive;
    const Bytes& global = far.instrument.memory.global;
    // A job 35 asks for the global data last and waits for nothing more.
    const auto over = [&] {
        // The job code can be 0 before the last answer is in, so for Everything the editor's
        // global record must also match the instrument's.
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
            // Moves on by the period, not to the present, so late ticks are caught up one per
            // pass: if the first pass to get here comes 250 ms after the start, this pass and the
            // next both tick.
            tick += 100ms;
            ReceiveTimeOutTick(state, 100);
        }
        side.Wait(far);
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Asked again after the loop, so a job finished by the last pass before the deadline still
    // counts.
    run.finished = over();
    run.damagedAnswers = r.DamagedAnswers;
    run.asksAgain = r.AsksAgain;
    run.lastLine = r.Stat;
    run.requests = far.messagesIn - messagesBefore;
    run.bytesIn = far.bytesIn - inBefore;
    run.bytesOut = far.bytesOut - outBefore;
    run.answerSeconds = far.answerSeconds - answerBefore;
    run.failedSends = side.failedSends;
    run.failure = side.failure;
    if (!served) run.error = "an answer did not fit the peer's buffer";
    return run;
}

// picks must be at least 1, as the place of the last program is worked out from picks - 1.
JackPicksRun PicksThroughJack(AppState& state, JackInstrument& far, const std::string& clientName,
                              int picks, std::chrono::milliseconds apart,
                              std::chrono::seconds limit) {
    JackPicksRun run;
    SystemSide side(state, far, clientName, true);
    if (!side.Open()) {
        run.error = side.error;
        return run;
    }
    const InstrumentMemory& theirs = far.instrument.memory;
    const size_t messagesBefore = far.messagesIn;
    const auto start = Clock::now();
    const auto deadline = start + limit;
    auto tick = start;
    int picked = 0;
    Clock::time_point lastPick;
    bool shown = false;
    bool served = true;
    const auto settled = [&] { return picked == picks && SingleRequestsSettled(state); };
    while (!(settled() && shown) && Clock::now() < deadline) {
        const auto now = Clock::now();
        // Due times count from the start, so a slow pass does not shift later picks; overdue ones
        // follow one per pass. Counted from 0, pick 130 is program 2 of bank 1.
        if (picked < picks && now - start >= picked * apart) {
            // A grid row after another, through the banks.
            SelectProgram(state, picked / 128 % InstrumentMemory::ProgramBanks, picked % 128);
            lastPick = now;
            shown = false;
            ++picked;
        }
        if (!(served = far.Serve())) break;
        MidiInXMessagesArrived(state);
        side.Events();
        if (now - tick >= 100ms) {
            tick += 100ms;
            SingleAnswersTick(state, 100);
        }
        // Checked once all picks are made, against the record stored in the instrument, so the lag
        // runs from the last pick to the first pass that finds its program in the editor.
        if (!shown && picked == picks &&
            state.EditorMemory.CurrentProgramRecord ==
                theirs.programs[(picks - 1) / 128 % 4][(picks - 1) % 128]) {
            shown = true;
            run.lagSeconds = std::chrono::duration<double>(Clock::now() - lastPick).count();
        }
        side.Wait(far);
    }
    run.finished = settled() && shown;
    // Both comparisons are needed: editor and instrument could agree on an earlier pick.
    run.equal = state.EditorMemory.CurrentProgramRecord == theirs.currentProgram &&
                theirs.currentProgram == theirs.programs[(picks - 1) / 128 % 4][(picks - 1) % 128];
    run.requests = far.messagesIn - messagesBefore;
    run.suspected = side.failedSends;
    if (!served) run.error = "an answer did not fit the peer's buffer";
    return run;
}

JackReceiveRun ReceiveWholeMemoryThroughJack(AppState& state, JackInstrument& far,
                                             const std::string& clientName,
                                             std::chrono::seconds limit) {
    return ReceiveThroughJack(state, far, clientName, ReceiveJob::Everything, limit);
}

}  // namespace qorvane
