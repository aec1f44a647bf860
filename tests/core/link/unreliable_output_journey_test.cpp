// Whole transfers through an output that misbehaves as one on a busy MIDI system does: it
// reports overruns that cost nothing, loses messages, or gives dumps up part-way. The
// instrument's answers decide what arrived: every job completes with both memories equal, no
// receiver ever reads two messages as one, and nobody is shown a message box.
#include <gtest/gtest.h>

#include <algorithm>

#include "bulk_rig.h"
#include "core/link/midi_ports.h"
#include "core/link/sysex_senders.h"
#include "support/message_recorder.h"

namespace qorvane {
namespace {

struct UnreliableOutput : ::testing::Test {
    UnreliableOutput() { user.Install(rig.state); }

    void Inject(int suspectOneIn, int loseOneIn, int abandonOneIn) {
        rig.transport.InjectOutputFaults({.seed = 2026,
                                          .suspectOneIn = suspectOneIn,
                                          .loseOneIn = loseOneIn,
                                          .abandonOneIn = abandonOneIn});
    }

    // The Receive window's job, item by item, with its 100 ms answer timer.
    void ReceiveEverything() {
        AppState& s = rig.state;
        rig.instrument.FillMemory(11);
        OpenReceiveWindow(s, ReceiveJob::Everything);
        s.bulk.receive.SmallDumps = true;
        Start_Receive(s, ReceiveJob::Everything);
        const ReceiveJobState& r = s.bulk.receive;
        for (int guard = 0; r.ReceiveJobCode != 0 && guard < 100000; ++guard) {
            rig.Pump();
            ReceiveTimeOutTick(s, 100);
        }
        // A job that had to ask again ends with its window open, its last line counting that.
        EXPECT_EQ(r.WindowOpen, r.AsksAgain > 0) << r.Stat;
        EXPECT_EQ(r.Stat.find("stopped"), std::string::npos) << r.Stat;
        EXPECT_TRUE(rig.MemoriesEqual());
    }

    // The Transmit window's whole-memory job, timed (pump and answer timers) or synchronised.
    void TransmitEverything(bool sync) {
        AppState& s = rig.state;
        rig.GiveTheEditorOtherData(sync ? 12 : 14);
        OpenTransmitWindow(s, TransmitJob::Everything);
        StartTransmitCommand(s, sync);
        TransmitAllState& t = s.bulk.transmit;
        for (int guard = 0; s.link.CaptureFlag && guard < 100000; ++guard) {
            rig.Pump();
            TransmitTimeOutTick(s, sync ? 100 : t.TimerTrn.Interval);
            if (!sync) TransmitPumpTick(s);
        }
        EXPECT_FALSE(t.WindowOpen) << t.Stat;
        EXPECT_TRUE(rig.MemoriesEqual());
    }

    // Every System Exclusive message the instrument read began with F0 and ended with its own
    // F7, with no other message inside it.
    void ExpectEveryArrivedMessageWhole() {
        for (const Bytes& m : rig.transport.Arrived()) {
            ASSERT_EQ(GetByte(m, 1), 0xF0);
            ASSERT_EQ(std::count(m.begin(), m.end(), '\xF0'), 1) << m.size() << " bytes";
            ASSERT_EQ(std::count(m.begin(), m.end(), '\xF7'), 1) << m.size() << " bytes";
        }
    }

    BulkRig rig;
    MessageRecorder user;
};

// One message in five is reported overrun though it arrived: the jobs trust the instrument's
// answers and send nothing again; outside a job a change is sent again once, silently.
TEST_F(UnreliableOutput, FalseAlarmsCostTheJobsNothingAndShowNoBox) {
    Inject(5, 0, 0);
    ReceiveEverything();
    TransmitEverything(false);
    EXPECT_EQ(rig.state.bulk.transmit.Resends, 0);
    TransmitEverything(true);
    EXPECT_EQ(rig.state.bulk.transmit.Resends, 0);

    // A bank send from the Transmit window.
    rig.instrument.FillMemory(5);
    OpenTransmitWindow(rig.state, TransmitJob::ProgramBank);
    StartTransmitCommand(rig.state, false);
    for (int guard = 0; rig.state.link.CaptureFlag && guard < 1000; ++guard) {
        rig.Pump();
        TransmitTimeOutTick(rig.state, 200);
        TransmitPumpTick(rig.state);
    }
    for (int n = 0; n < 128; ++n)
        ASSERT_EQ(rig.state.EditorMemory.ProgramStore[0][n], rig.instrument.memory.programs[0][n]);

    // A slider dragged through 200 values: each reaches the instrument, the last one stays.
    for (int value = 0; value < 200; ++value) {
        SendProgramParameter(rig.state, 3, 1, 7, value);
        rig.Pump();
        ASSERT_EQ((rig.instrument.parameters[{3, 1, 7}]), value);
    }
    EXPECT_GT(rig.transport.FaultsInjected(), 100);
    ExpectEveryArrivedMessageWhole();
    EXPECT_TRUE(user.messages.empty()) << user.messages.front();
}

// One message in ten really lost, or given up part-way: the jobs notice by the answers, send
// again and complete; a dump given up part-way reaches the instrument closed with its F7.
struct RealLosses : UnreliableOutput, ::testing::WithParamInterface<bool> {};

TEST_P(RealLosses, JobsSendAgainAndCompleteEqual) {
    const bool abandon = GetParam();
    Inject(0, abandon ? 0 : 10, abandon ? 10 : 0);
    ReceiveEverything();
    TransmitEverything(false);
    const int timedResends = rig.state.bulk.transmit.Resends;
    TransmitEverything(true);
    EXPECT_GT(timedResends, 50);
    EXPECT_GT(rig.state.bulk.transmit.Resends, 50);
    ExpectEveryArrivedMessageWhole();
    EXPECT_TRUE(user.messages.empty()) << user.messages.front();
}

INSTANTIATE_TEST_SUITE_P(UnreliableOutput, RealLosses, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "GivenUpPartWay" : "Lost"; });

}  // namespace
}  // namespace qorvane
