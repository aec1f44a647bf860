// The Receive window's job engine against the simulated instrument: which requests go out, in
// which order, and when the job ends.
#include "core/link/bulk_receive.h"

#include <gtest/gtest.h>

#include "bulk_rig.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/link/timed_transmit.h"
#include "core/link/midi_ports.h"
#include "support/message_recorder.h"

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
    // Each text names the 1-based number of the kit now asked for: kit 1 after kit 0 arrived.
    EXPECT_EQ(rig.receiveTexts[1], "Drum Kit - Int: 2 received...");
    EXPECT_EQ(rig.receiveTexts.back(), "Drum Kit - Int: 24 received...");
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
    EXPECT_EQ(rig.receiveTexts[1], "Pattern - Int: 2 received...");
    EXPECT_EQ(rig.receiveTexts.back(), "Pattern - Int: 216 received...");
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

// An answer lost on the way is asked for again once its time is over, and the job goes on.
TEST_F(BulkReceive, AnAnswerThatDoesNotComeIsAskedAgainAndTheJobCompletes) {
    int closed = 0;
    rig.state.hooks.HideReceiveWindow = [&](AppState&) { ++closed; };
    rig.instrument.dropAnswers = 1;  // the answer to the first request is lost
    Run(ReceiveJob::CombinationBank);
    ASSERT_EQ(rig.SentBodies().size(), 1u);

    ReceiveTimeOutTick(rig.state, 1000);  // not yet over: a dump of 352 bytes and two seconds
    EXPECT_EQ(rig.SentBodies().size(), 1u);
    ReceiveTimeOutTick(rig.state, 1300);
    EXPECT_EQ(job().Stat, "No answer for Combi - Bn: A Cm: 0: asking again...");
    rig.Pump();

    const std::vector<Bytes> sent = rig.SentBodies();
    ASSERT_EQ(sent.size(), 129u);  // the first item asked twice, then one request each
    EXPECT_EQ(sent[0], sent[1]);
    for (int n = 0; n < 128; ++n)
        ASSERT_TRUE(mem().CombinationStore[0][n] == theirs().combinations[0][n]) << n;
    EXPECT_EQ(closed, 1);
}

// An instrument that stops answering: the item is asked for three times in all, then the job
// stops and the window, still open, names what did not come. Nothing waits forever.
TEST_F(BulkReceive, AnInstrumentThatNeverAnswersStopsTheJobWithTheItemNamed) {
    struct Case {
        bool smallDumps;
        int job;
        int timeOutMs;  // the answer's wire time and two seconds
        std::string item;
    };
    const Case cases[] = {
        {true, ReceiveJob::ProgramBank, 2000 + 517 * 1000 / 3125, "Program - Bn: A Pr: 0"},
        {false, ReceiveJob::ProgramBank, 2000 + 64960 * 1000 / 3125, "Program Bank A"},
        {false, ReceiveJob::UserDrumKits, 2000 + 112796 * 1000 / 3125, "User Drum Kits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        BulkRig fresh;
        fresh.instrument.dropAnswers = 1000;
        int closed = 0;
        fresh.state.hooks.HideReceiveWindow = [&](AppState&) { ++closed; };
        OpenReceiveWindow(fresh.state, c.job);
        fresh.state.bulk.receive.SmallDumps = c.smallDumps;
        Start_Receive(fresh.state, c.job);
        ReceiveTimeOutTick(fresh.state, c.timeOutMs - 100);
        EXPECT_EQ(fresh.SentBodies().size(), 1u) << "asked again before its time";
        for (int tick = 0; tick < 10; ++tick) ReceiveTimeOutTick(fresh.state, c.timeOutMs);
        const std::vector<Bytes> sent = fresh.SentBodies();
        ASSERT_EQ(sent.size(), 3u);
        EXPECT_EQ(sent[2], sent[0]);
        const ReceiveJobState& r = fresh.state.bulk.receive;
        EXPECT_EQ(r.Stat, c.item + " did not arrive. Receive stopped.");
        EXPECT_TRUE(r.WindowOpen);
        EXPECT_EQ(closed, 0);
        EXPECT_FALSE(r.ItemByItemFlag);
        EXPECT_EQ(r.ReceiveJobCode, 0);
        // An answer that comes after all is stored but starts nothing.
        fresh.instrument.dropAnswers = 0;
        SendDumpRequest(fresh.state, RequestCode::Program, 0x20, 0);
        fresh.Pump();
        EXPECT_EQ(fresh.SentBodies().size(), 4u);
    }
}

// A reply that lost a piece on the way is refused whole: in a job the item is asked for again at
// once, outside one the user is told. A late second copy of an answer continues nothing.
TEST_F(BulkReceive, ADamagedOrRepeatedAnswerNeverMovesTheJobOn) {
    MessageRecorder messages;
    messages.Install(rig.state);
    const Bytes program0 = BuildProgramDump(rig.instrument.Header(), 0x20, 0,
                                            theirs().programs[0][0]);
    const Bytes cut = program0.substr(0, 300);  // its F7 never came

    rig.transport.Deliver(MidiInput::Instrument, cut);
    MidiInXMessagesArrived(rig.state);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].find("arrived damaged (300 bytes) and was not stored"),
              std::string::npos)
        << messages.messages[0];

    rig.instrument.dropAnswers = 1000;
    OpenReceiveWindow(rig.state, ReceiveJob::ProgramBank);
    Start_Receive(rig.state, ReceiveJob::ProgramBank);
    rig.transport.Deliver(MidiInput::Instrument, cut);
    MidiInXMessagesArrived(rig.state);
    EXPECT_EQ(job().Stat, "Damaged answer for Program - Bn: A Pr: 0: asking again...");
    EXPECT_EQ(rig.SentBodies().size(), 2u);
    EXPECT_EQ(messages.messages.size(), 1u) << "the job handles it; no message box";
    EXPECT_TRUE(mem().ProgramStore[0][0] != theirs().programs[0][0]);

    // The answer arrives twice: the job asks for the next program once.
    rig.transport.Deliver(MidiInput::Instrument, program0);
    rig.transport.Deliver(MidiInput::Instrument, program0);
    rig.Pump();
    EXPECT_TRUE(mem().ProgramStore[0][0] == theirs().programs[0][0]);
    const std::vector<Bytes> sent = rig.SentBodies();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent.back(), MakeBytes({0x1C, 0x20, 0x01, 0x00}));
}

}  // namespace
}  // namespace qorvane
