// A whole combination bank through "Transmit" (timed) and the real JACK transport, against the
// instrument on a JACK client that takes every dump and acknowledges it. On a server in sync
// mode the test keeps every core busy for the first seconds of the run, so that cycles run
// late; a real-time server runs at 1024 frames for the test. Either way every item must be
// acknowledged and the job complete without a message box; the re-sends are printed. CI starts
// the server (scripts/test.sh); elsewhere the test skips when none is running.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>

#include "app/app_state.h"
#include "core/link/bulk_transmit.h"
#include "core/link/midi_ports.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/rtmidi_transport.h"
#include "support/jack_instrument.h"
#include "support/jack_test_conditions.h"
#include "support/message_recorder.h"

namespace qorvane {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

bool InCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

int DeviceOf(const std::vector<std::string>& list, const std::string& port, int first) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == port) return static_cast<int>(i) + first;
    return -2;
}

TEST(BulkTransmitJack, AWholeBankIsAcknowledgedItemByItem) {
    JackInstrument far;
    std::string why;
    if (!far.Open("instrument " + std::to_string(getpid()), why)) {
        if (InCi()) FAIL() << "No JACK server is reachable (" << why << ")";
        GTEST_SKIP() << "No JACK server is reachable (" << why << ")";
    }
    const bool realtime = far.peer.Realtime();
    PeriodForTheRun period(far.peer, realtime ? 1024 : far.peer.PeriodFrames());

    AppState state;
    SetUpModel(state, "99");
    InstallBulkTransmitHooks(state);
    MessageRecorder user;
    user.Install(state);
    // The editor holds other combinations than the instrument: only the transmit joins them.
    far.instrument.FillMemory(71);
    for (int n = 0; n < 128; ++n)
        state.EditorMemory.CombinationStore[0][n] = far.instrument.memory.combinations[0][n];
    far.instrument.FillMemory(72);

    RtMidiTransportOptions options;
    options.api = "jack";
    options.clientName = "DU Sondrel transmit " + std::to_string(getpid());
    RtMidiTransport transport(options);
    ASSERT_EQ(transport.ApiName(), "JACK") << transport.SystemError();
    // The output's notices come on its threads; the window thread takes them in order.
    std::mutex mutex;
    std::deque<std::optional<std::string>> notices;  // a reason: suspected; none: sent
    transport.SetErrorNotifier([&](const std::string& text) {
        std::lock_guard lock(mutex);
        notices.emplace_back(text);
    });
    transport.SetSentNotifier([&] {
        std::lock_guard lock(mutex);
        notices.emplace_back(std::nullopt);
    });
    std::string error;
    ASSERT_TRUE(transport.OpenInput(
        MidiInput::Instrument, DeviceOf(transport.InputDeviceNames(), far.peer.OutputPortName(), 0),
        error))
        << error;
    ASSERT_TRUE(transport.OpenOutput(
        DeviceOf(transport.OutputDeviceNames(), far.peer.InputPortName(), -1), error))
        << error;
    state.link.Transport = &transport;

    // The Transmit window's two timers: the pump restarts its pause at every refresh.
    TransmitAllState& t = state.bulk.transmit;
    Clock::time_point armed = Clock::now();
    state.hooks.TransmitWindowChanged = [&](CoreState&) { armed = Clock::now(); };
    const auto start = Clock::now();
    std::optional<CpuLoad> load;
    if (!realtime) load.emplace(start + 4s);
    OpenTransmitWindow(state, TransmitJob::CombinationBank);
    t.Tag = "0";
    StartTransmitCommand(state, false);
    auto answerTick = start;
    const auto deadline = start + 150s;
    while (state.link.CaptureFlag && Clock::now() < deadline) {
        ASSERT_TRUE(far.Serve());
        for (;;) {
            std::optional<std::string> notice;
            {
                std::lock_guard lock(mutex);
                if (notices.empty()) break;
                notice = std::move(notices.front());
                notices.pop_front();
            }
            if (notice)
                MidiOutputError(state, *notice);
            else
                MidiOutputSent(state);
        }
        for (const ReceivedMessage& m : transport.TakeReceived(MidiInput::Instrument))
            ReceiveFromInstrument(state, m.bytes);
        const auto now = Clock::now();
        if (now - answerTick >= 100ms) {
            answerTick += 100ms;
            TransmitTimeOutTick(state, 100);
        }
        if (t.TimerTrn.Enabled && !t.TimerTrn.HeldForPort &&
            now - armed >= std::chrono::milliseconds(t.TimerTrn.Interval)) {
            armed = now;
            TransmitPumpTick(state);
        }
        far.peer.WaitForBytes(1, 1ms);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    load.reset();
    transport.CloseInput(MidiInput::Instrument);
    transport.CloseOutput();
    state.link.Transport = nullptr;

    EXPECT_FALSE(state.link.CaptureFlag) << "the job did not end within its time: " << t.Stat;
    EXPECT_FALSE(t.WindowOpen) << "the job stopped: " << t.Stat;
    // A copy the instrument could not read (a real-time cycle it lost) is refused and sent
    // again; what counts is that every item ends acknowledged and equal.
    EXPECT_GE(far.instrument.acknowledged, 128);
    for (int n = 0; n < 128; ++n)
        ASSERT_EQ(state.EditorMemory.CombinationStore[0][n],
                  far.instrument.memory.combinations[0][n])
            << "combination A" << n;
    EXPECT_TRUE(user.messages.empty()) << user.messages.front();
    std::printf(
        "Combination bank through JACK (timed, %s server, %.0f ms periods%s): %.1f s, %d "
        "items sent again, %d acknowledgements, %d refusals\n",
        realtime ? "real-time" : "sync-mode", far.peer.CycleSeconds() * 1000,
        realtime ? "" : ", every core busy for the first 4 s", seconds, t.Resends,
        far.instrument.acknowledged, far.instrument.refused);
    RecordProperty("transmit_bank_resends", std::to_string(t.Resends));
}

}  // namespace
}  // namespace qorvane
