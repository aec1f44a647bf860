// Whole conversations with the simulated instrument through the in-memory transport: the
// system asks, the instrument answers, and both memories are compared byte for byte.
#include <gtest/gtest.h>

#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "support/link_rig.h"

namespace qorvane {
namespace {

// Runs requests, dumps and parameter changes between a CoreState and a simulated instrument whose
// memory is filled from a fixed seed before each test. A send reaches the instrument during the
// call itself, but its answer waits until rig.Pump() hands it to the system, so a check of the
// system's memory or status must follow a Pump. The accessors return references, which lets a test
// alter the instrument's data before asking for it. Hooks set on the state catch what leaves no
// trace in memory.
struct LinkJourney : ::testing::Test {
    LinkJourney() { rig.instrument.FillMemory(2024); }
    LinkRig rig;
    SynthMemory& mem() { return rig.state.EditorMemory; }
    InstrumentMemory& theirs() { return rig.instrument.memory; }
};

TEST_F(LinkJourney, RequestTheCurrentProgram) {
    SendDumpRequest(rig.state, RequestCode::CurrentProgram, 0, 0);
    EXPECT_EQ(rig.Pump(), 1);
    EXPECT_EQ(mem().CurrentProgramRecord, theirs().currentProgram);
}

TEST_F(LinkJourney, RequestTheCurrentCombination) {
    SendDumpRequest(rig.state, RequestCode::CurrentCombi, 0, 0);
    rig.Pump();
    EXPECT_EQ(mem().CurrentCombinationRecord, theirs().currentCombination);
}

TEST_F(LinkJourney, RequestWholeBanks) {
    SendBankRequest(rig.state, RequestCode::Program, 2, 0);
    SendBankRequest(rig.state, RequestCode::Combi, 1, 0);
    EXPECT_EQ(rig.Pump(), 2);
    for (int n = 0; n < 128; ++n) {
        ASSERT_EQ(mem().ProgramStore[2][n], theirs().programs[2][n]) << n;
        ASSERT_EQ(mem().CombinationStore[1][n], theirs().combinations[1][n]) << n;
    }
    // Bank 1 was not asked for, so its slots stay empty: a bank answer must fill its own bank and
    // no other.
    EXPECT_TRUE(mem().ProgramStore[1][0].empty());
    // The size is that of the last answer, the combination bank: 128 records of 352 bytes are
    // 45056 bytes, which travel 7 as 8, so 6437 more make 51493, and 9 bytes of framing make
    // 51502.
    EXPECT_EQ(rig.state.status.StatB, " SYSEX SIZE: 51502");
}

TEST_F(LinkJourney, RequestOneProgramAndCombination) {
    SendDumpRequest(rig.state, RequestCode::Program, 3, 127);
    SendDumpRequest(rig.state, RequestCode::Combi, 0, 64);
    rig.Pump();
    EXPECT_EQ(mem().ProgramStore[3][127], theirs().programs[3][127]);
    EXPECT_EQ(mem().CombinationStore[0][64], theirs().combinations[0][64]);
}

TEST_F(LinkJourney, GlobalDumpBringsTheCategoryNames) {
    // Sixteen program category names of 16 characters start at position 329, so number 3 lies at
    // 377 and the combination names follow at 329 + 256 = 585.
    PutSpan(theirs().global, 329 + 16 * 3, PadName("Strings"));
    PutSpan(theirs().global, 585, PadName("Splits"));
    int written = 0;
    rig.state.hooks.WriteGlobalDataFile = [&](CoreState&) { ++written; };

    SendDumpRequest(rig.state, RequestCode::Global, 0, 0);
    rig.Pump();

    EXPECT_EQ(mem().GlobalRecord, theirs().global);
    EXPECT_EQ(rig.state.ProgramCategoryNames[3], PadName("Strings"));
    EXPECT_EQ(rig.state.CombinationCategoryNames[0], PadName("Splits"));
    EXPECT_EQ(written, 1);
}

TEST_F(LinkJourney, KitsAndPatternsAllAtOnceAndOneByOne) {
    SendDumpRequest(rig.state, RequestCode::AllDrumKits, 0, 0);
    SendDumpRequest(rig.state, RequestCode::AllArpPatterns, 0, 0);
    rig.Pump();
    for (int k = 0; k < 24; ++k) ASSERT_EQ(mem().DrumKitStore[k], theirs().kits[k]) << k;
    // The store keeps the instrument's patterns 5 places up, so pattern 0 is at index 5 and
    // pattern 215 at 220.
    for (int n = 0; n < 216; ++n) ASSERT_EQ(mem().PatternStore[5 + n], theirs().patterns[n]) << n;

    // One byte of each is changed after the full transfer; otherwise the copies already stored
    // would satisfy the checks below even if the single requests brought nothing.
    theirs().kits[9][100] ^= 0x55;
    theirs().patterns[200][7] ^= 0x55;
    SendDumpRequest(rig.state, RequestCode::OneDrumKit, 0, 9);
    // The number goes as two parts below 128: pattern 200 is sent as 1 and 72, and lands at index
    // 205.
    SendDumpRequest(rig.state, RequestCode::OneArpPattern, 200 / 128, 200 % 128);
    rig.Pump();
    EXPECT_EQ(mem().DrumKitStore[9], theirs().kits[9]);
    EXPECT_EQ(mem().PatternStore[205], theirs().patterns[200]);
}

TEST_F(LinkJourney, SentDumpsChangeTheInstrumentAndAreAcknowledged) {
    Bytes program = PadName("My Lead") + Bytes(428, '\x11');
    SendProgramDump(rig.state, program, 1, 42, true);
    // Checked before Pump, since both copies change during the send; only the acknowledgement has
    // to be pumped in.
    EXPECT_EQ(theirs().programs[1][42], program);
    EXPECT_EQ(mem().ProgramStore[1][42], program);  // loopback
    rig.Pump();
    EXPECT_EQ(rig.state.status.StatC, " ACK");

    Bytes global = theirs().global;
    global[400] = 0x12;
    SendGlobalDump(rig.state, global);
    Bytes kit = Bytes(4112, '\x22');
    SendDrumKitDump(rig.state, kit, 3, true);
    Bytes pattern = Bytes(320, '\x33');
    SendArpPatternDump(rig.state, pattern, 215, true);
    rig.Pump();
    EXPECT_EQ(theirs().global, global);
    EXPECT_EQ(theirs().kits[3], kit);
    EXPECT_EQ(theirs().patterns[215], pattern);
    // Counts the whole test: the program dump above, then the global, kit and pattern dumps.
    EXPECT_EQ(rig.instrument.acknowledged, 4);
    EXPECT_EQ(rig.state.status.StatC, " ACK");
}

TEST_F(LinkJourney, RefusedDumpShowsErr) {
    rig.instrument.refuseDumps = true;
    Bytes before = theirs().combinations[0][0];
    SendCombiDump(rig.state, Bytes(352, 'r'), 0, 0, false);
    rig.Pump();
    EXPECT_EQ(rig.state.status.StatC, " ERR");
    EXPECT_EQ(theirs().combinations[0][0], before);
}

TEST_F(LinkJourney, OffLineNothingReachesTheInstrumentButTheLocalCopyChanges) {
    rig.state.OffLineFlag = true;
    // Copied by value, so that the later comparison would show a change in the instrument's
    // record.
    Bytes before = theirs().currentProgram;
    Bytes program = PadName("Offline") + Bytes(428, '\x01');

    SendCurrentProgramDump(rig.state, program);
    SendProgramDump(rig.state, program, 0, 0, true);
    SendProgramParameter(rig.state, ModeProgramEdit, 1, 2, 3);
    SendDumpRequest(rig.state, RequestCode::Global, 0, 0);

    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_EQ(theirs().currentProgram, before);
    EXPECT_TRUE(rig.instrument.parameters.empty());
    EXPECT_EQ(mem().CurrentProgramRecord, program);
    EXPECT_EQ(mem().ProgramStore[0][0], program);
    // The global request never left, so no answer is waiting.
    EXPECT_EQ(rig.Pump(), 0);
}

TEST_F(LinkJourney, ParameterChangesFromTheInstrumentAreAppliedAtTheNextTick) {
    std::vector<Bytes> applied;
    rig.state.hooks.UpdateProgramVU = [&](CoreState&, const Bytes& body) {
        applied.push_back(body);
    };
    const Bytes& h = rig.instrument.Header();
    rig.transport.Deliver(MidiInput::Instrument,
                          BuildParameterChange(h, 3, 1, 2, SplitParamValue(-1)));
    rig.transport.Deliver(MidiInput::Instrument,
                          BuildParameterChange(h, 3, 1, 3, SplitParamValue(128)));
    rig.Pump();
    // Pump only queues the changes; the hook runs when DrainParameterQueues empties the queue, in
    // order of arrival.
    EXPECT_TRUE(applied.empty());
    DrainParameterQueues(rig.state);
    // Each number becomes two 7-bit bytes, high first: 128 gives 01 00, and -1, as 14 bits all
    // set, gives 7F 7F.
    EXPECT_EQ(applied, (std::vector<Bytes>{MakeBytes({3, 0, 1, 0, 2, 0x7F, 0x7F}),
                                           MakeBytes({3, 0, 1, 0, 3, 0x01, 0x00})}));
    EXPECT_TRUE(rig.transport.Sent().empty());  // nothing echoed back
}

TEST_F(LinkJourney, DeviceInquiryIsAnsweredWithTheIdentity) {
    Bytes reply;
    // The reply is copied inside the hook, while it is still the message being handled.
    rig.state.hooks.ReadIdentityReply = [&](CoreState& s) { reply = s.link.LastReceivedMessage; };
    SendSysEx(rig.state, BuildDeviceInquiry());
    rig.Pump();
    EXPECT_EQ(GetSpan(reply, 1, 7), MakeBytes({0xF0, 0x7E, 0x00, 0x06, 0x02, 0x42, 0x63}));
}

TEST_F(LinkJourney, ModeRequestIsAnsweredWithModeData) {
    int answered = 0;
    rig.state.hooks.CommunicationTestAnswered = [&](CoreState&) { ++answered; };
    SendModeChange(rig.state, ModeCombinationPlay);
    SendDumpRequest(rig.state, RequestCode::Mode, 0, 0);
    rig.Pump();
    EXPECT_EQ(rig.instrument.mode, ModeCombinationPlay);
    // The mode change alone brings no such answer; the one call comes from the Mode request.
    EXPECT_EQ(answered, 1);
}

TEST_F(LinkJourney, AnotherChannelsInstrumentIsDeaf) {
    // After the channel changes the header carries it; an instrument on channel 0 ignores us.
    SetGlobalChannel(rig.state, 5);
    SendDumpRequest(rig.state, RequestCode::CurrentProgram, 0, 0);
    EXPECT_EQ(rig.Pump(), 0);
    // Positions count from 1, so this is the third byte, 0x30 plus channel 5. The request did go
    // out, and it was the instrument that ignored it.
    EXPECT_EQ(GetByte(rig.transport.Sent().back(), 3), 0x35);
}

}  // namespace
}  // namespace qorvane
