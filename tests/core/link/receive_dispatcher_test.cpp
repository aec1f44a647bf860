/*
 * Feeds hand-built MIDI messages into the receiving side of the link and checks what they set off.
 * A parameter change is only queued on arrival and reaches its hook once the queue is drained,
 * whereas a mode change, an acknowledgement or sequencer data act within the receiving call. Hooks
 * on the state record what the editor would be asked to do; tests that inspect sent messages use a
 * LinkRig, which has its own state, transport and simulated instrument. Many tests also watch
 * RefreshInProgress, which is set while a received message is applied and then returns to its
 * former value.
 */
#include "core/link/receive_dispatcher.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/refresh_guard.h"
#include "support/link_rig.h"

namespace qorvane {
namespace {

// Wraps a body in the four header bytes and the closing F7. The channel is added to 0x30, so it
// must stay within 0 to 15: 15 gives 0x3F, while 16 would give 0x40, which IsInstrumentMessage
// refuses as a third byte.
Bytes Msg(std::initializer_list<int> body, int channel = 0) {
    return MakeBytes({0xF0, 0x42, 0x30 + channel, 0x63}) + MakeBytes(body) + "\xF7";
}

// Each test gets a new fixture, so both lists begin empty. A routed entry joins the target's name
// and the body in hex, so one comparison covers target, content and order.
struct DispatcherTest : ::testing::Test {
    DispatcherTest() {
        SetUpModel(state, "99");
        state.hooks.UpdateProgramVU = [this](CoreState& s, const Bytes& body) {
            routed.push_back("program " + HexText(body));
            // Checked inside the hook because the flag is already false again when the drain
            // returns.
            EXPECT_TRUE(s.RefreshInProgress);
        };
        state.hooks.UpdateCombiVU = [this](CoreState&, const Bytes& body) {
            routed.push_back("combi " + HexText(body));
        };
        state.hooks.UpdateSeq = [this](CoreState&, const Bytes& body) {
            routed.push_back("song " + HexText(body));
        };
        state.hooks.ParameterQueueTimerEnabled = [this](CoreState&, ParameterQueueKind k) {
            timersStarted.push_back(static_cast<int>(k));
        };
    }
    AppState state;
    std::vector<std::string> routed;
    std::vector<int> timersStarted;
};

TEST_F(DispatcherTest, TwoChangesInOneEventAreAppliedInOrderAtTheNextTick) {
    // The byte after 0x41 picks the target: 03 program, 01 combination, 04 song. The body handed
    // on starts with that byte and stops before F7, so the 8 body bytes sent here become the 7 in
    // the expected text.
    ReceiveFromInstrument(state, Msg({0x41, 0x03, 0x00, 0x01, 0x00, 0x05, 0x00, 0x10}));
    ReceiveFromInstrument(state, Msg({0x41, 0x01, 0x00, 0x02, 0x00, 0x06, 0x7F, 0x7F}));
    ReceiveFromInstrument(state, Msg({0x41, 0x04, 0x00, 0x33, 0x00, 0x07, 0x00, 0x01}));

    EXPECT_TRUE(routed.empty());  // nothing is applied inside the input event
    EXPECT_TRUE(state.link.queues.ParTmr);
    // The timer hook is called for every queued change, even when the timer is already on, so
    // three messages give three entries of the same kind.
    EXPECT_EQ(timersStarted, (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(state.RefreshInProgress);

    DrainParameterQueues(state);

    EXPECT_EQ(routed, (std::vector<std::string>{"program 03 00 01 00 05 00 10",
                                                "combi 01 00 02 00 06 7F 7F",
                                                "song 04 00 33 00 07 00 01"}));
    EXPECT_FALSE(state.link.queues.ParTmr);
    EXPECT_TRUE(state.link.queues.ParameterChange.empty());
    EXPECT_FALSE(state.RefreshInProgress);
    // The status text writes hex without leading zeros, so 0x04 shows as 4, and it keeps the last
    // of the three messages.
    EXPECT_EQ(state.status.StatA, "F0,42,30,63,41,4,0,33,0,7,0,1,F7");
}

TEST_F(DispatcherTest, ProgramPlayModeChangeIsQueuedShownAndIgnored) {
    // Value 02 after 0x41 shares the queue with the other parameter changes and is removed by the
    // drain, yet it reaches none of the fixture's three routing hooks.
    ReceiveFromInstrument(state, Msg({0x41, 0x02, 0x00, 0x01, 0x00, 0x05, 0x00, 0x10}));
    EXPECT_EQ(state.link.queues.ParameterChange.size(), 1u);
    EXPECT_EQ(state.status.StatA, "F0,42,30,63,41,2,0,1,0,5,0,10,F7");
    DrainParameterQueues(state);
    EXPECT_TRUE(routed.empty());
    EXPECT_TRUE(state.link.queues.ParameterChange.empty());
}

TEST_F(DispatcherTest, ArpAndDrumChangesGoThroughTheirOwnQueues) {
    std::vector<Bytes> arps, drums;
    state.hooks.ApplyArpParameterChange = [&](CoreState&, const Bytes& b) { arps.push_back(b); };
    state.hooks.ApplyDrumParameterChange = [&](CoreState&, const Bytes& b) { drums.push_back(b); };
    ReceiveFromInstrument(state, Msg({0x6D, 0x01, 0x01, 0x48, 0x02, 0x03, 0x00, 0x07, 0x00, 0x09}));
    ReceiveFromInstrument(state, Msg({0x53, 0x03, 0x3C, 0x00, 0x02, 0x00, 0x05}));
    EXPECT_TRUE(state.link.queues.ArParTmr);
    EXPECT_TRUE(state.link.queues.DmParTmr);
    EXPECT_TRUE(arps.empty());

    // Draining by kind empties one queue and leaves the others alone: the drum change keeps
    // waiting until its own kind is drained below.
    DrainParameterQueue(state, ParameterQueueKind::ArpParameterChange);
    EXPECT_EQ(arps, std::vector<Bytes>{
                        MakeBytes({0x01, 0x01, 0x48, 0x02, 0x03, 0x00, 0x07, 0x00, 0x09})});
    EXPECT_TRUE(drums.empty());
    DrainParameterQueue(state, ParameterQueueKind::DrumKitParameterChange);
    EXPECT_EQ(drums, std::vector<Bytes>{MakeBytes({0x03, 0x3C, 0x00, 0x02, 0x00, 0x05})});
}

TEST_F(DispatcherTest, OnlyTheInstrumentsMessagesAreActedOn) {
    struct Case {
        Bytes message;
        bool accepted;
    };
    // The first three refused rows each change one header byte of the accepted message: 0x43 for
    // 0x42, 0x40 for 0x30, 0x50 for 0x63. A message starting F0 7E 00 06 is accepted with 02 42 63
    // after it but not with 41 03, and the last row ends before its header is complete.
    const Case cases[] = {
        {Msg({0x41, 0x03, 0x00, 0x01, 0x00, 0x05, 0x00, 0x10}), true},
        {Msg({0x41, 0x03, 0x00, 0x01, 0x00, 0x05, 0x00, 0x10}, 15), true},  // any channel n
        {MakeBytes({0xF0, 0x43, 0x30, 0x63, 0x41, 0x03, 0x00, 0x01, 0x00, 0x05, 0x00, 0x10, 0xF7}),
         false},
        {MakeBytes({0xF0, 0x42, 0x40, 0x63, 0x41, 0x03, 0x00, 0x01, 0x00, 0x05, 0x00, 0x10, 0xF7}),
         false},
        {MakeBytes({0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x01, 0x00, 0x05, 0x00, 0x10, 0xF7}),
         false},
        {MakeBytes({0xF0, 0x7E, 0x00, 0x06, 0x02, 0x42, 0x63, 0x00, 0x01, 0x00, 0x01, 0x00, 0x03,
                    0x00, 0xF7}),
         true},
        {MakeBytes({0xF0, 0x7E, 0x00, 0x06, 0x41, 0x03, 0x00, 0x01, 0x00, 0x05, 0x00, 0x10, 0xF7}),
         false},
        {MakeBytes({0xF0, 0x42}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInstrumentMessage(c.message), c.accepted) << HexText(c.message);

    int identities = 0;
    state.hooks.ReadIdentityReply = [&](CoreState& s) {
        ++identities;
        // The index is tied to the position of the identity reply in the table, so a row inserted
        // above it means changing this number too.
        EXPECT_EQ(s.link.LastReceivedMessage, cases[5].message);
    };
    for (const Case& c : cases) ReceiveFromInstrument(state, c.message);
    // Only the rows for channels 0 and 15 are parameter changes that pass; the identity reply goes
    // to its hook and not into this queue.
    EXPECT_EQ(state.link.queues.ParameterChange.size(), 2u);
    EXPECT_EQ(identities, 1);
    EXPECT_EQ(state.status.StatA, "F0,42");  // a refused message is still shown
    // The message is available to hooks during the call, as the identity hook checks, and is
    // cleared before the call returns.
    EXPECT_TRUE(state.link.LastReceivedMessage.empty());
}

TEST_F(DispatcherTest, OffLineNothingReceivedIsDispatched) {
    state.OffLineFlag = true;
    // The same message is queued in the tests above, so the flag is the one reason for the empty
    // queue here.
    ReceiveFromInstrument(state, Msg({0x41, 0x03, 0x00, 0x01, 0x00, 0x05, 0x00, 0x10}));
    EXPECT_TRUE(state.link.queues.ParameterChange.empty());
    EXPECT_TRUE(state.link.LastReceivedMessage.empty());
}

TEST_F(DispatcherTest, MessagesTooShortForTheirFunctionAreIgnored) {
    int modes = 0, stored = 0;
    state.hooks.ChangeMode = [&](CoreState&, int) { ++modes; };
    state.hooks.ContinueProgramReceive = [&](CoreState&, int, int) { ++stored; };
    // The first three rows lack the last value byte and the F7: a full 0x41 change has 13 bytes
    // and this one 11. The row with 4E 03 00 F7 is one byte too long instead, which shows that a
    // mode change is matched on its exact length.
    const Bytes shortOnes[] = {
        MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x03, 0x00, 0x01, 0x00, 0x05, 0x00}),
        MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x6D, 0x01, 0x01, 0x48, 0x02, 0x03, 0x00, 0x07, 0x00}),
        MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x53, 0x03, 0x3C, 0x00, 0x02, 0x00}),
        MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x4C, 0x00, 0x21}),
        MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x4E, 0x03}),
        MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x4E, 0x03, 0x00, 0xF7}),  // a mode change is 7 bytes
        MakeBytes({0xF0, 0x42, 0x30, 0x63}),
    };
    for (const Bytes& m : shortOnes) ReceiveFromInstrument(state, m);
    EXPECT_TRUE(state.link.queues.ParameterChange.empty());
    EXPECT_TRUE(state.link.queues.ArpParameterChange.empty());
    EXPECT_TRUE(state.link.queues.DrumKitParameterChange.empty());
    // Both counters only go up, so a sum of zero means neither hook ran.
    EXPECT_EQ(modes + stored, 0);
    EXPECT_EQ(state.status.StatB, " SYSEX SIZE: 4");
}

TEST_F(DispatcherTest, ModeChangeFromTheInstrumentRunsWithRefreshSet) {
    std::vector<int> modes;
    state.hooks.ChangeMode = [&](CoreState& s, int mode) {
        // A mode change is not queued: the hook has already run when the receiving call returns,
        // with no drain needed.
        EXPECT_TRUE(s.RefreshInProgress);
        modes.push_back(mode);
    };
    ReceiveFromInstrument(state, Msg({0x4E, 0x01}));
    EXPECT_EQ(modes, std::vector<int>{1});
    EXPECT_FALSE(state.RefreshInProgress);
}

TEST_F(DispatcherTest, ProgramDumpWithAnUnknownKindIsShownAndIgnored) {
    int calls = 0;
    state.hooks.ContinueProgramReceive = [&](CoreState&, int, int) { ++calls; };
    state.hooks.ContinueProgramBankReceive = [&](CoreState&, int) { ++calls; };
    state.hooks.ReceiveExbProgram = [&](CoreState&, int, int, const Bytes&) { ++calls; };
    // The data have the right length of 444 bytes, so the kind byte 0x30 is what keeps the dump
    // from being stored; 0x21, used elsewhere, addresses bank 1.
    Bytes message = BuildProgramDump(state.model.SysExHeader, 0x30, 5, Bytes(444, 'z'));
    ReceiveFromInstrument(state, message);
    EXPECT_EQ(calls, 0);
    for (const auto& bank : state.EditorMemory.ProgramStore)
        for (const Bytes& r : bank) ASSERT_TRUE(r.empty());
    EXPECT_EQ(state.status.StatA, SysExStatusText(message));
    EXPECT_EQ(state.status.StatB, " SYSEX SIZE: 517");
}

TEST_F(DispatcherTest, AcknowledgementWhileNothingWaitsOnlyShowsAck) {
    state.status.StatA = "before";
    int continued = 0;
    // Four ways of going on share one counter, so zero rules out each of them.
    state.hooks.SendNextQueued = [&](CoreState&) { ++continued; };
    state.hooks.CloseTransferWindow = [&](CoreState&) { ++continued; };
    state.hooks.TransmitProgramStep = [&](CoreState&) { ++continued; };
    state.hooks.SendCombinationWithPrograms = [&](CoreState&, int, int) { ++continued; };
    ReceiveFromInstrument(state, Msg({0x23}));
    EXPECT_EQ(state.status.StatC, " ACK");
    EXPECT_EQ(state.status.StatA, "before");  // an acknowledgement is not echoed
    EXPECT_EQ(continued, 0);
    EXPECT_FALSE(state.RefreshInProgress);
}

TEST_F(DispatcherTest, AcknowledgementContinuesWhatWaits) {
    std::vector<std::string> order;
    state.hooks.SendNextQueued = [&](CoreState&) { order.push_back("next queued"); };
    state.hooks.TransmitCombinationStep = [&](CoreState&) { order.push_back("combination row"); };
    state.hooks.StopAcknowledgementTimer = [&](CoreState&) { order.push_back("stop timer"); };
    state.hooks.SendCombinationWithPrograms = [&](CoreState& s, int element, int write) {
        order.push_back("bundle " + std::to_string(element) + " " + std::to_string(write));
        // The waiting mark must be cleared before the hook runs; otherwise the second
        // acknowledgement would be taken by the bundle again and never reach the list transfer.
        EXPECT_FALSE(s.link.bundle.waiting);
    };
    // Everything is made to wait at once so that precedence shows. The first acknowledgement stops
    // the timer and starts the bundle for element 3; the second finds no bundle and continues both
    // the queue and the combination list.
    state.link.SyncToInstrumentFlag = true;
    state.link.ListTransmitSyncFlag = true;
    state.CurrentMode = ModeCombinationEdit;
    state.link.bundle = {true, 3, {}};

    ReceiveFromInstrument(state, Msg({0x23}));  // the bundle takes it alone
    ReceiveFromInstrument(state, Msg({0x23}));

    EXPECT_EQ(order, (std::vector<std::string>{"stop timer", "bundle 3 0", "next queued",
                                               "combination row"}));
    EXPECT_FALSE(state.RefreshInProgress);  // edits are sent again afterwards
}

TEST_F(DispatcherTest, PendingExchangeWritesTheSecondProgramOnAcknowledgement) {
    LinkRig rig;
    Bytes second(444, '2');
    rig.state.EditorMemory.ProgramStore[1][7] = second;
    rig.state.link.PendingProgramWrite = {true, 1, 7};
    int closed = 0;
    rig.state.hooks.CloseTransferWindow = [&](CoreState&) { ++closed; };

    ReceiveFromInstrument(rig.state, Msg({0x23}));

    EXPECT_FALSE(rig.state.link.PendingProgramWrite.pending);
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(rig.transport.Sent().size(), 1u);
    // The span starts at the function byte, just after the four header bytes. 0x21 is 0x20 plus
    // bank 1, and 0x07 is the program number.
    EXPECT_EQ(GetSpan(rig.transport.Sent()[0], 5, 4), MakeBytes({0x4C, 0x00, 0x21, 0x07}));
    // The write has reached the simulated instrument before Pump is called; its acknowledgement
    // comes back only through Pump.
    EXPECT_EQ(rig.instrument.memory.programs[1][7], second);
    // The instrument's acknowledgement of the second write finds nothing pending.
    rig.Pump();
    EXPECT_EQ(rig.transport.Sent().size(), 1u);
    EXPECT_EQ(rig.state.status.StatC, " ACK");
}

TEST_F(DispatcherTest, RefusalDropsPendingWritesSoALaterAckWritesNothing) {
    LinkRig rig;
    rig.state.EditorMemory.CombinationStore[0][1] = Bytes(352, 'c');
    // Both kinds of write are pending, so a refusal that cleared just one would let the later
    // acknowledgement send the other.
    rig.state.link.PendingCombinationWrite = {true, 0, 1};
    rig.state.link.PendingProgramWrite = {true, 0, 2};

    ReceiveFromInstrument(rig.state, Msg({0x24}));
    EXPECT_EQ(rig.state.status.StatC, " ERR");
    ReceiveFromInstrument(rig.state, Msg({0x23}));

    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_FALSE(rig.state.link.PendingCombinationWrite.pending);

    rig.state.link.PendingProgramWrite = {true, 0, 2};
    ClearPendingWrites(rig.state);  // the waiting window closed
    ReceiveFromInstrument(rig.state, Msg({0x23}));
    EXPECT_TRUE(rig.transport.Sent().empty());
}

TEST_F(DispatcherTest, RefreshGuardRestoresWhatItFound) {
    state.RefreshInProgress = false;
    {
        RefreshGuard outer(state);
        // Called directly, without queue or drain, so the body starts at the byte after 0x41. The
        // applier raises and restores the flag itself, and must put back true here, not false.
        ApplyParameterChangeMessage(state, MakeBytes({0x03, 0, 1, 0, 5, 0, 1}));
        EXPECT_TRUE(state.RefreshInProgress);  // the nested applier did not clear it
    }
    EXPECT_FALSE(state.RefreshInProgress);
}

TEST_F(DispatcherTest, NestedLoopbackKeepsRefreshSetForTheOuterRun) {
    // An acknowledgement handled inside the dispatcher sends a pending dump whose loopback
    // re-enters the dispatcher; the outer run must still see the flag afterwards.
    state.EditorMemory.ProgramStore[0][0] = Bytes(444, 'a');
    state.link.PendingProgramWrite = {true, 0, 0};
    bool flagAfterNested = false;
    state.hooks.CloseTransferWindow = [&](CoreState& s) { flagAfterNested = s.RefreshInProgress; };
    // Enters below ReceiveFromInstrument. The local flag starts false, so the check after this
    // call also fails if the window hook never ran.
    ReceiveDispatcher(state, Msg({0x23}));
    EXPECT_TRUE(flagAfterNested);
    EXPECT_FALSE(state.RefreshInProgress);
}

TEST_F(DispatcherTest, ParameterChangesAreRoutedOnlyOnThisModel) {
    // The body has the form that reaches the program hook under the fixture's model, which leaves
    // the changed code as the reason it is dropped.
    state.model.ModelCode = 80;
    ApplyParameterChangeMessage(state, MakeBytes({0x03, 0, 1, 0, 5, 0, 1}));
    EXPECT_TRUE(routed.empty());
}

TEST_F(DispatcherTest, SequencerDataAreKeptWholeAndOpenSongSelection) {
    std::vector<std::string> calls;
    state.hooks.CloseReceivingWindow = [&](CoreState&) { calls.push_back("close"); };
    state.hooks.OpenSongSelect = [&](CoreState& s) {
        calls.push_back("select");
        // Ten bytes are the whole message, 4 of header, 5 of body and the F7, and they must be in
        // place before song selection opens.
        EXPECT_EQ(s.link.SequencerDump.size(), 10u);
    };
    ReceiveFromInstrument(state, Msg({0x48, 0x00, 0x01, 0x02, 0x03}));
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "select"}));
}

TEST_F(DispatcherTest, ModeDataAnswersTheCommunicationTest) {
    int answered = 0;
    state.hooks.CommunicationTestAnswered = [&](CoreState&) { ++answered; };
    ReceiveFromInstrument(state, Msg({0x42, 0x02}));
    EXPECT_EQ(answered, 1);
}

}  // namespace
}  // namespace qorvane
