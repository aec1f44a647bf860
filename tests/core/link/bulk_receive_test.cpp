// The Receive window's job engine against the simulated instrument: which requests go out, in
// which order, and when the job ends.
#include "core/link/bulk_receive.h"

#include <gtest/gtest.h>

#include "bulk_rig.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/link/timed_transmit.h"

namespace qorvane {
namespace {

struct BulkReceive : ::testing::Test {
    BulkReceive() { rig.instrument.FillMemory(31); }
    void Run(int job, bool smallDumps = true) {
        OpenReceiveWindow(rig.state, job);
        rig.state.bulk.receive.SmallDumps = smallDumps;
        Start_Receive(rig.state, job);
        rig.Pump();
    }
    ReceiveJobState& job() { return rig.state.bulk.receive; }
    BulkRig rig;
    SynthMemory& mem() { return rig.state.EditorMemory; }
    InstrumentMemory& theirs() { return rig.instrument.memory; }
};

TEST_F(BulkReceive, ProgramBankJobStartsAtRecBankAndEndsAfterItsLastProgram) {
    int closed = 0;
    rig.state.hooks.HideReceiveWindow = [&](AppState&) { ++closed; };
    job().RecBank = 2;
    Run(ReceiveJob::ProgramBank);

    std::vector<Bytes> sent = rig.SentBodies();
    ASSERT_EQ(sent.size(), 128u);
    EXPECT_EQ(sent.front(), MakeBytes({0x1C, 0x22, 0x00, 0x00}));
    EXPECT_EQ(sent.back(), MakeBytes({0x1C, 0x22, 0x7F, 0x00}));
    for (int n = 0; n < 128; ++n) ASSERT_TRUE(mem().ProgramStore[2][n] == theirs().programs[2][n]);
    EXPECT_TRUE(mem().ProgramStore[3][0].empty());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(job().WindowOpen);
    EXPECT_FALSE(job().ItemByItemFlag);
    EXPECT_EQ(job().ReceiveJobCode, 0);
    EXPECT_EQ(rig.receiveTexts[0], "Requesting Program Bank C");
    EXPECT_EQ(rig.receiveTexts[1], "Program - Bn: C Pr: 1 received...");
    EXPECT_EQ(rig.receiveTexts.back(), "Program - Bn: C Pr: 127 received...");
}

TEST_F(BulkReceive, AllProgramBanksStopsAfterTheLastProgramOfBankD) {
    job().ReceiveAllOfKindFlag = true;
    Run(ReceiveJob::ProgramBank);

    std::vector<Bytes> sent = rig.SentBodies();
    ASSERT_EQ(sent.size(), 4u * 128);
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ(sent[b * 128], MakeBytes({0x1C, 0x20 + b, 0x00, 0x00})) << b;
    EXPECT_EQ(sent.back(), MakeBytes({0x1C, 0x23, 0x7F, 0x00}));
    EXPECT_FALSE(job().WindowOpen);
    EXPECT_FALSE(job().ReceiveAllOfKindFlag);
}

TEST_F(BulkReceive, CombinationBankJobGoesItemByItem) {
    job().RecBank = 1;
    Run(ReceiveJob::CombinationBank);
    ASSERT_EQ(rig.transport.Sent().size(), 128u);
    EXPECT_EQ(rig.SentBodies().front(), MakeBytes({0x1D, 0x21, 0x00, 0x00}));
    for (int n = 0; n < 128; ++n)
        ASSERT_TRUE(mem().CombinationStore[1][n] == theirs().combinations[1][n]);
    EXPECT_EQ(rig.receiveTexts[0], "Requesting Combi Bank B");
    EXPECT_EQ(rig.receiveTexts[5], "Combi - Bn: B Cm: 5 received...");
    EXPECT_FALSE(job().WindowOpen);
}

TEST_F(BulkReceive, ASingleProgramOutsideAJobIsStoredAndAsksForNothing) {
    rig.transport.Deliver(MidiInput::Instrument, BuildProgramDump(rig.instrument.Header(), 0x21, 5,
                                                                  theirs().programs[1][5]));
    rig.Pump();
    EXPECT_TRUE(mem().ProgramStore[1][5] == theirs().programs[1][5]);
    EXPECT_TRUE(rig.transport.Sent().empty());
}

TEST_F(BulkReceive, RepliesAfterTheWindowClosedAreStoredButContinueNothing) {
    OpenReceiveWindow(rig.state, ReceiveJob::ProgramBank);
    Start_Receive(rig.state, ReceiveJob::ProgramBank);
    CloseReceiveWindow(rig.state);
    rig.Pump();
    EXPECT_TRUE(mem().ProgramStore[0][0] == theirs().programs[0][0]);
    EXPECT_EQ(rig.transport.Sent().size(), 1u);
}

TEST_F(BulkReceive, UserDrumKitsWithoutSmallDumpsAskForAllKitsAtOnce) {
    int shown = 0;
    rig.state.hooks.ShowDrumKit = [&](AppState& s) { shown += s.RefreshInProgress ? 1 : 100; };
    Run(ReceiveJob::UserDrumKits, false);
    EXPECT_EQ(rig.SentBodies(), (std::vector<Bytes>{MakeBytes({0x0D, 0x00, 0x00, 0x00})}));
    for (int k = 0; k < 24; ++k) ASSERT_TRUE(mem().DrumKitStore[k] == theirs().kits[k]);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(job().WindowOpen);
    EXPECT_EQ(rig.receiveTexts.front(), "Requesting User Drum Kits... ");
}

TEST_F(BulkReceive, UserDrumKitsAndPatternsItemByItem) {
    Run(ReceiveJob::UserDrumKits);
    std::vector<Bytes> sent = rig.SentBodies();
    ASSERT_EQ(sent.size(), 24u);
    EXPECT_EQ(sent[23], MakeBytes({0x0D, 0x01, 23, 0x00}));
    EXPECT_EQ(rig.receiveTexts.back(), "Drum Kit - Int: 23 received...");
    EXPECT_FALSE(job().WindowOpen);

    rig.transport.ClearSent();
    rig.receiveTexts.clear();
    Run(ReceiveJob::UserPatterns);
    sent = rig.SentBodies();
    ASSERT_EQ(sent.size(), 216u);
    EXPECT_EQ(sent[0], MakeBytes({0x34, 0x40, 0, 0}));
    EXPECT_EQ(sent[128], MakeBytes({0x34, 0x40, 1, 0}));
    EXPECT_EQ(sent[215], MakeBytes({0x34, 0x40, 1, 87}));
    for (int n = 0; n < 216; ++n) ASSERT_TRUE(mem().PatternStore[5 + n] == theirs().patterns[n]);
    EXPECT_EQ(rig.receiveTexts.front(), "Requesting User Patterns... ");
    EXPECT_EQ(rig.receiveTexts.back(), "Pattern - Int: 215 received...");
    EXPECT_FALSE(job().WindowOpen);  // no global request outside a job 35
}

TEST_F(BulkReceive, UserPatternsWithoutSmallDumpsAskForAllPatterns) {
    Run(ReceiveJob::UserPatterns, false);
    EXPECT_EQ(rig.SentBodies(), (std::vector<Bytes>{MakeBytes({0x34, 0x00, 0x00, 0x00})}));
    EXPECT_TRUE(mem().PatternStore[220] == theirs().patterns[215]);
    EXPECT_FALSE(job().WindowOpen);
}

TEST_F(BulkReceive, AnUnknownJobOnlySaysCheckMidiCommunication) {
    Run(4);
    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_EQ(job().Stat, "Check Midi Communication");
    EXPECT_TRUE(job().WindowOpen);
}

// Whole banks must not end a job that asked for more than one bank: without "Small Dumps" the
// all-banks jobs go on bank by bank as they do item by item.
TEST_F(BulkReceive, AllBanksOfAKindWithoutSmallDumpsGoBankByBank) {
    job().ReceiveAllOfKindFlag = true;
    Run(ReceiveJob::ProgramBank, false);
    EXPECT_EQ(rig.SentBodies(),
              (std::vector<Bytes>{MakeBytes({0x1C, 0x10, 0, 0}), MakeBytes({0x1C, 0x11, 0, 0}),
                                  MakeBytes({0x1C, 0x12, 0, 0}), MakeBytes({0x1C, 0x13, 0, 0})}));
    EXPECT_TRUE(mem().ProgramStore[3][127] == theirs().programs[3][127]);
    EXPECT_FALSE(job().WindowOpen);

    rig.transport.ClearSent();
    job().ReceiveAllOfKindFlag = true;
    job().RecBank = 0;
    Run(ReceiveJob::CombinationBank, false);
    EXPECT_EQ(rig.SentBodies().size(), 3u);
    EXPECT_TRUE(mem().CombinationStore[2][127] == theirs().combinations[2][127]);
    EXPECT_FALSE(job().WindowOpen);
}

TEST_F(BulkReceive, OneWholeCombinationBankClosesTheWindowWhenStored) {
    job().RecBank = 2;
    Run(ReceiveJob::CombinationBank, false);
    EXPECT_EQ(rig.SentBodies(), (std::vector<Bytes>{MakeBytes({0x1D, 0x12, 0, 0})}));
    EXPECT_TRUE(mem().CombinationStore[2][0] == theirs().combinations[2][0]);
    EXPECT_FALSE(job().WindowOpen);
}

TEST_F(BulkReceive, KitsAndPatternsOutsideAJobAreShownAndTheTransferWindowCloses) {
    std::vector<std::string> calls;
    Hooks& h = rig.state.hooks;
    h.ShowDrumKit = [&](AppState& s) { calls.push_back(s.RefreshInProgress ? "kit" : "kit!"); };
    h.ShowArpPattern = [&](AppState&, int n) { calls.push_back("pattern " + std::to_string(n)); };
    h.CloseDrumKitTransferWindow = [&](AppState&) { calls.push_back("close"); };
    rig.state.selection.CurrentDrumKit = 7;
    DrumKitTransferSendDatas(rig.state, "RDRM", 0);
    DrumKitTransferTick(rig.state);
    SendDumpRequest(rig.state, RequestCode::OneArpPattern, 0, 9);
    rig.Pump();
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "kit", "pattern 9"}));
    EXPECT_TRUE(mem().DrumKitStore[7] == theirs().kits[7]);
    EXPECT_EQ(rig.transport.Sent().size(), 2u);
}

}  // namespace
}  // namespace qorvane
