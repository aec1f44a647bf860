#include "core/link/sysex_senders.h"

#include <gtest/gtest.h>

#include "core/link/midi_ports.h"
#include "core/link/midi_setup.h"
#include "core/link/output_suspicions.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_messages.h"
#include "support/link_rig.h"

namespace qorvane {
namespace {

Bytes Framed(std::initializer_list<int> body) {
    return MakeBytes({0xF0, 0x42, 0x30, 0x63}) + MakeBytes(body) + "\xF7";
}

TEST(ParameterChangeSender, SendsAppliesLocallyAndShows) {
    LinkRig rig;
    std::vector<Bytes> applied;
    bool refreshSeen = false;
    rig.state.hooks.UpdateProgramVU = [&](CoreState& s, const Bytes& body) {
        applied.push_back(body);
        refreshSeen = s.RefreshInProgress;
    };
    rig.state.status.StatC = " ACK";
    rig.InMode(ModeProgramEdit);

    SendProgramParameter(rig.state, ModeProgramEdit, 31, 5, -1);

    Bytes expected = Framed({0x41, 0x03, 0x00, 0x1F, 0x00, 0x05, 0x7F, 0x7F});
    ASSERT_EQ(rig.transport.Sent(), std::vector<Bytes>{expected});
    ASSERT_EQ(applied, std::vector<Bytes>{GetSpan(expected, 6, 7)});
    EXPECT_TRUE(refreshSeen);
    EXPECT_FALSE(rig.state.RefreshInProgress);
    EXPECT_EQ(rig.state.status.StatA, "F0,42,30,63,41,3,0,1F,0,5,7F,7F,F7");
    EXPECT_EQ(rig.state.status.StatC, "");
    // The instrument heard the same value.
    EXPECT_EQ((rig.instrument.parameters[{3, 31, 5}]), -1);
}

TEST(ParameterChangeSender, OffLineChangesOnlyTheLocalCopy) {
    LinkRig rig;
    rig.state.OffLineFlag = true;
    int programs = 0, arps = 0, drums = 0;
    rig.state.hooks.UpdateProgramVU = [&](CoreState&, const Bytes&) { ++programs; };
    rig.state.hooks.ApplyArpParameterChange = [&](CoreState&, const Bytes& body) {
        ++arps;
        EXPECT_EQ(body, MakeBytes({0x00, 0x01, 0x48, 0x02, 0x03, 0x00, 0x07, 0x01, 0x00}));
    };
    rig.state.hooks.ApplyDrumParameterChange = [&](CoreState&, const Bytes& body) {
        ++drums;
        EXPECT_EQ(body.size(), 6u);
    };

    SendProgramParameter(rig.state, ModeProgramEdit, 0, 1, 128);
    SendArpParameterChange(rig.state, ModeProgramEdit, 0, 200, 3, 2, 7, 128);
    SendDrumKitParameterChange(rig.state, 4, 60, 1, 10);
    SendCurrentProgramDump(rig.state, Bytes(444, 'p'));

    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_EQ(programs, 1);
    EXPECT_EQ(arps, 1);
    EXPECT_EQ(drums, 1);
    EXPECT_EQ(rig.state.EditorMemory.CurrentProgramRecord, Bytes(444, 'p'));
    EXPECT_EQ(rig.state.status.StatA.substr(0, 14), "F0,42,30,63,40");
}

// A message with a byte of 80h or more between F0 and F7 (here from an address no window makes)
// is a fault of the program: on line or off, captured or not, it is never handed to the
// transport, never applied or dispatched locally, and reported once on the status bar.
TEST(FaultyMessage, IsNeitherSentNorAppliedButReported) {
    for (bool offLine : {false, true}) {
        SCOPED_TRACE(offLine);
        LinkRig rig;
        rig.state.OffLineFlag = offLine;
        int applied = 0;
        auto count = [&](CoreState&, const Bytes&) { ++applied; };
        rig.state.hooks.UpdateProgramVU = count;
        rig.state.hooks.ApplyArpParameterChange = count;
        rig.state.hooks.ApplyDrumParameterChange = count;
        int written = 0;
        rig.state.hooks.WriteDrumKitToDataFile = [&](CoreState&, int) { ++written; };

        SendProgramParameter(rig.state, ModeProgramEdit, 0x99, 1, 5);
        SendArpParameterChange(rig.state, ModeProgramEdit, 0, 1, 200, 3, 7, 1);
        SendDrumKitParameterChange(rig.state, 0xF7, 60, 1, 10);
        SendDrumKitDump(rig.state, Bytes(4112, '\0'), 0x80, false);
        rig.state.link.CaptureFlag = true;
        SendCombiDump(rig.state, Bytes(352, '\0'), 0x70, 0, true);
        rig.state.link.CaptureFlag = false;
        SendSysEx(rig.state, MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x12}));  // no F7

        EXPECT_TRUE(rig.transport.Sent().empty());
        EXPECT_EQ(applied, 0);
        EXPECT_EQ(written, 0);
        EXPECT_TRUE(rig.state.link.CapturedMessage.empty());
        EXPECT_EQ(rig.state.link.UnsentFaultyMessages, 6);
        EXPECT_EQ(rig.state.status.StatA,
                  "Program fault: message not sent, it does not end with F7");
    }
    LinkRig rig;
    SendProgramParameter(rig.state, ModeProgramEdit, 0x99, 1, 5);
    EXPECT_EQ(rig.state.status.StatA, "Program fault: message not sent, byte 8 is 99h, above 7Fh");
}

TEST(BankItemDumpSender, CapturedDumpIsNotSentAndWithoutLoopbackLeavesTheCopy) {
    LinkRig rig;
    rig.state.link.CaptureFlag = true;
    Bytes record(444, 'x');

    SendProgramDump(rig.state, record, 1, 5, false);

    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_EQ(rig.state.link.CapturedMessage,
              BuildProgramDump(rig.state.model.SysExHeader, 0x21, 5, record));
    EXPECT_TRUE(rig.state.EditorMemory.ProgramStore[1][5].empty());
}

TEST(BankItemDumpSender, LoopbackStoresWhatWasSent) {
    LinkRig rig;
    Bytes record(352, 'c');
    SendCombiDump(rig.state, record, 2, 9, true);
    EXPECT_EQ(rig.state.EditorMemory.CombinationStore[2][9], record);
    EXPECT_EQ(rig.instrument.memory.combinations[2][9], record);
}

TEST(BankItemDumpSender, KitsAndPatternsWithoutLoopbackGoToTheirFiles) {
    LinkRig rig;
    std::vector<int> kits, patterns;
    rig.state.hooks.WriteDrumKitToDataFile = [&](CoreState&, int k) { kits.push_back(k); };
    rig.state.hooks.WritePatternToDataFile = [&](CoreState&, int n) { patterns.push_back(n); };
    rig.state.link.CaptureFlag = true;  // written even while transmit-all captures

    SendDrumKitDump(rig.state, Bytes(4112, 'k'), 7, false);
    SendArpPatternDump(rig.state, Bytes(320, 'a'), 200, false);
    SendDrumKitDump(rig.state, Bytes(4112, 'k'), 8, true);

    // Kit 8 is written too: by the receiver its loopback reaches.
    EXPECT_EQ(kits, (std::vector<int>{7, 8}));
    EXPECT_EQ(patterns, std::vector<int>{200});
    EXPECT_EQ(GetSpan(rig.state.link.CapturedMessage, 5, 4), MakeBytes({0x52, 0x01, 0x08, 0x00}));
}

TEST(BankItemDumpSender, RefusesTheGmBank) {
    LinkRig rig;
    Bytes bankD = Bytes(444, 'D');
    rig.state.EditorMemory.ProgramStore[3][0] = bankD;
    rig.instrument.memory.programs[3][0] = bankD;

    SendProgramDump(rig.state, Bytes(444, 'G'), rig.state.model.GmBank(), 0, true);

    EXPECT_TRUE(rig.transport.Sent().empty());
    EXPECT_EQ(rig.state.EditorMemory.ProgramStore[3][0], bankD);
    EXPECT_EQ(rig.instrument.memory.programs[3][0], bankD);
}

TEST(EditBufferSender, StoresAtTheCurrentPositionAndSendsTheCurrentDump) {
    LinkRig rig;
    Bytes record(444, 'e');
    rig.state.hooks.BuildProgramRecord = [&](CoreState&) { return record; };
    rig.state.selection.CurrentProgramPosition = {2, 17};
    std::vector<std::pair<int, int>> rows;
    rig.state.hooks.RefreshProgramGridRow = [&](CoreState&, int b, int n) {
        rows.emplace_back(b, n);
    };

    SendProgramEditBuffer(rig.state);

    EXPECT_EQ(rig.state.EditorMemory.ProgramStore[2][17], record);
    EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{2, 17}}));  // the grid shows it
    EXPECT_EQ(rig.state.EditorMemory.CurrentProgramRecord, record);
    EXPECT_EQ(rig.instrument.memory.currentProgram, record);
}

TEST(RequestSenders, ShowRequestsButNotModeChanges) {
    LinkRig rig;
    SendDumpRequest(rig.state, RequestCode::Mode, 0, 0);
    EXPECT_EQ(rig.state.status.StatA, "F0,42,30,63,12,F7");
    SendModeChange(rig.state, 3);
    EXPECT_EQ(rig.state.status.StatA, "F0,42,30,63,12,F7");
    EXPECT_EQ(rig.instrument.mode, 3);
    SendDumpRequest(rig.state, 99, 0, 0);  // unknown code: nothing
    SendBankRequest(rig.state, 16, 0, 0);
    EXPECT_EQ(rig.transport.Sent().size(), 2u);
}

// The mode is told only where the instrument was last told another: whatever window told it
// meanwhile, its own mode received from it, or off line, where nothing reached it.
TEST(ModeTeller, TellsOnlyAModeOtherThanTheLastOneTold) {
    LinkRig rig;
    auto told = [&] {
        std::vector<int> modes;
        for (const Bytes& m : rig.transport.Sent())
            if (GetByte(m, 5) == SysExFunction::ModeChange) modes.push_back(GetByte(m, 6));
        rig.transport.ClearSent();
        return modes;
    };
    TellModeOf(rig.state, ModeProgramEdit);
    TellModeOf(rig.state, ModeProgramEdit);
    EXPECT_EQ(told(), std::vector<int>{ModeProgramEdit});
    SendModeChange(rig.state, ModeGlobal);  // another window's own
    TellModeOf(rig.state, ModeProgramEdit);
    EXPECT_EQ(told(), (std::vector<int>{ModeGlobal, ModeProgramEdit}));

    ReceiveDispatcher(rig.state, Framed({0x4E, ModeCombinationEdit}));  // chosen on its panel
    TellModeOf(rig.state, ModeCombinationEdit);
    EXPECT_EQ(told(), std::vector<int>{});

    rig.state.OffLineFlag = true;
    TellModeOf(rig.state, ModeProgramEdit);
    rig.state.OffLineFlag = false;
    TellModeOf(rig.state, ModeProgramEdit);
    EXPECT_EQ(told(), std::vector<int>{ModeProgramEdit}) << "off line, nothing reached it";
}

// Whatever mode the instrument was left in (Global, by Drum Kits), each edit, current-item dump
// and request goes out after the mode it is heard in, and the next one of that mode alone.
TEST(ModeTeller, EachEditIsPrecededByTheModeItNeedsOnce) {
    using Sent = std::vector<std::string>;
    struct Case {
        const char* what;
        int modeInForce;
        void (*send)(CoreState&);
        Sent first;
    };
    const Case cases[] = {
        {"program parameter",
         ModeProgramEdit,
         [](CoreState& s) { SendProgramParameter(s, ModeProgramEdit, 11, 0, 5); },
         {"4E 03", "41"}},
        {"combination parameter",
         ModeCombinationEdit,
         [](CoreState& s) { SendCombinationParameter(s, ModeCombinationEdit, 17, 0, 5); },
         {"4E 01", "41"}},
        {"song parameter",
         ModeSequencer,
         [](CoreState& s) { SendSequencerParameter(s, ModeSequencer, 3, 2, 5); },
         {"4E 04", "41"}},
        {"pattern step",
         ModeCombinationPlay,
         [](CoreState& s) { SendArpParameterChange(s, ModeCombinationEdit, 0, 3, 0, 2, 7, 5); },
         {"4E 01", "6D"}},
        {"current program dump in program play",
         ModeProgramPlay,
         [](CoreState& s) { SendCurrentProgramDump(s, Bytes(444, '\0')); },
         {"4E 02", "40"}},
        {"current combination request",
         ModeCombinationEdit,
         [](CoreState& s) { SendDumpRequest(s, RequestCode::CurrentCombi, 0, 0); },
         {"4E 01", "19"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkRig rig;
        rig.state.CurrentMode = c.modeInForce;
        rig.InMode(ModeGlobal);
        c.send(rig.state);
        EXPECT_EQ(rig.TakeSent(), c.first);
        c.send(rig.state);
        EXPECT_EQ(rig.TakeSent().size(), 1u);
        EXPECT_EQ(rig.instrument.editsInWrongMode, 0);
    }

    // A kit edit after the Program editor's: back to Global mode.
    LinkRig rig;
    rig.InMode(ModeProgramEdit);
    SendDrumKitParameterChange(rig.state, 0, 36, 1, 5);
    EXPECT_EQ(rig.TakeSent(), (Sent{"4E 06", "53"}));
    EXPECT_EQ(rig.instrument.editsInWrongMode, 0);
    // A program still played in its play mode takes its dump there; no mode at all for a bank.
    rig.InMode(ModeProgramPlay);
    SendCurrentProgramDump(rig.state, Bytes(444, '\0'));
    SendDumpRequest(rig.state, RequestCode::Program, 1, 0);
    EXPECT_EQ(rig.TakeSent(), (Sent{"40", "1C"}));
}

// Wherever the instrument may have changed unseen (a reply from it on another channel, the
// ports opened again, off line and back) the mode told before no longer stands: the next edit
// tells its mode first. The requests out turn stale with it: the answer after one it did not
// hear (its exclusive filter off) may be that one's, naming the mode from before, and is not
// learnt. Asked again with nothing told since, the instrument's answer stands for a mode told.
TEST(ModeTeller, ForgetsTheModeWhereTheInstrumentMayHaveChangedAndLearnsItsAnswer) {
    using Sent = std::vector<std::string>;
    struct Case {
        const char* what;
        void (*change)(LinkRig&);
    };
    const Case cases[] = {
        {"identity reply on another channel",
         [](LinkRig& rig) {
             rig.instrument.SetChannel(4);
             SendSysEx(rig.state, BuildDeviceInquiry());
             rig.Pump();
         }},
        {"ports opened again", [](LinkRig& rig) { OpenMidiPorts(rig.state); }},
        {"off line and back",
         [](LinkRig& rig) {
             SetOffLine(rig.state, true);
             SetOffLine(rig.state, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkRig rig;
        InstallMidiSetupHooks(rig.state);
        rig.InMode(ModeProgramEdit);
        c.change(rig);
        ASSERT_FALSE(rig.state.OffLineFlag);
        rig.instrument.mode = ModeProgramPlay;  // switched off and on meanwhile
        rig.TakeSent();
        SendProgramParameter(rig.state, ModeProgramEdit, 11, 0, 100);
        EXPECT_EQ(rig.TakeSent(), (Sent{"4E 03", "41"}));
        EXPECT_EQ((rig.instrument.parameters[{ModeProgramEdit, 11, 0}]), 100);

        rig.instrument.exclusiveFilter = false;
        SendDumpRequest(rig.state, RequestCode::Mode, 0, 0);
        SendModeChange(rig.state, ModeGlobal);
        rig.instrument.exclusiveFilter = true;
        c.change(rig);
        SendDumpRequest(rig.state, RequestCode::Mode, 0, 0);
        rig.Pump();
        EXPECT_EQ(rig.state.link.ModeTold, -1);
        SendDumpRequest(rig.state, RequestCode::Mode, 0, 0);
        rig.Pump();
        rig.TakeSent();
        SendProgramParameter(rig.state, ModeProgramEdit, 11, 0, 101);
        EXPECT_EQ(rig.TakeSent(), Sent{"41"}) << "the instrument answered program edit";
        rig.instrument.mode = ModeCombinationPlay;  // chosen on its panel, then asked
        SendDumpRequest(rig.state, RequestCode::Mode, 0, 0);
        rig.Pump();
        rig.TakeSent();
        SendProgramParameter(rig.state, ModeProgramEdit, 11, 0, 102);
        EXPECT_EQ(rig.TakeSent(), (Sent{"4E 03", "41"}));
        EXPECT_EQ(rig.instrument.editsInWrongMode, 0);
    }
}

// The instrument answers in order: a mode request's answer that arrives after another mode was
// told names the mode it has left and changes nothing, whichever request asked (TEST in Midi
// Setup or any other). Of two answers with a mode told between their requests, the first may be
// either's (the first request unheard): the program forgets the mode told; the second is learnt.
TEST(ModeTeller, AModeAnswerOvertakenByAModeToldChangesNothing) {
    using Sent = std::vector<std::string>;
    LinkRig rig;
    InstallMidiSetupHooks(rig.state);
    rig.InMode(ModeProgramEdit);
    rig.state.midiSetup.InstrumentIdentified = true;
    std::vector<Bytes> late;
    rig.instrument.cable = [&](const Bytes& answer) { late.push_back(answer); };
    auto arrive = [&] {  // the first answer held back
        rig.transport.Deliver(MidiInput::Instrument, late.front());
        late.erase(late.begin());
        rig.Pump();
    };

    CommunicationTest(rig.state);  // answered "program edit", late
    SendCombinationParameter(rig.state, ModeCombinationEdit, 1, 2, 90);
    arrive();
    EXPECT_EQ(rig.state.midiSetup.TestTag, "OK");
    rig.TakeSent();
    SendProgramParameter(rig.state, ModeProgramEdit, 11, 0, 100);
    EXPECT_EQ(rig.TakeSent(), (Sent{"4E 03", "41"}));

    SendDumpRequest(rig.state, RequestCode::Mode, 0, 0);  // answered "program edit"
    SendModeChange(rig.state, ModeGlobal);
    rig.instrument.mode = ModeSequencer;  // chosen on its panel, then asked
    SendDumpRequest(rig.state, RequestCode::Mode, 0, 0);
    arrive();
    EXPECT_EQ(rig.state.link.ModeTold, -1);
    arrive();
    EXPECT_EQ(rig.state.link.ModeTold, ModeSequencer);
    rig.TakeSent();
    SendSequencerParameter(rig.state, ModeSequencer, 3, 2, 5);
    EXPECT_EQ(rig.TakeSent(), Sent{"41"});
    EXPECT_EQ(rig.instrument.editsInWrongMode, 0);
}

// Outside a job the output's suspicion sends a message again. A mode change sent again after
// a newer one puts the instrument back into its older mode, and a mode request sent again
// brings a second answer: the mode told follows both.
TEST(ModeTeller, FollowsAModeChangeOrRequestSentAgainOnSuspicion) {
    using Sent = std::vector<std::string>;
    LinkRig rig;
    rig.InMode(ModeProgramEdit);
    SendCombinationParameter(rig.state, ModeCombinationEdit, 1, 2, 90);
    const Bytes suspected = rig.transport.Sent().front();  // 4E 01
    SendProgramParameter(rig.state, ModeProgramEdit, 11, 0, 100);
    ResendSuspected(rig.state, "overrun", {suspected});
    EXPECT_EQ(rig.instrument.mode, ModeCombinationEdit);
    rig.TakeSent();
    SendProgramParameter(rig.state, ModeProgramEdit, 11, 0, 101);
    EXPECT_EQ(rig.TakeSent(), (Sent{"4E 03", "41"}));
    EXPECT_EQ(rig.instrument.editsInWrongMode, 0);

    std::vector<Bytes> answers;  // both answers name program edit, the mode before Global
    rig.instrument.cable = [&](const Bytes& answer) { answers.push_back(answer); };
    SendDumpRequest(rig.state, RequestCode::Mode, 0, 0);
    ResendSuspected(rig.state, "overrun", {rig.transport.Sent().back()});
    SendModeChange(rig.state, ModeGlobal);
    ASSERT_EQ(answers.size(), 2u);
    for (const Bytes& answer : answers) rig.transport.Deliver(MidiInput::Instrument, answer);
    rig.Pump();
    EXPECT_EQ(rig.state.link.ModeTold, ModeGlobal);
}

// A mode request left unanswered (the instrument's exclusive filter off, the answer or the
// request lost) may still be answered, however late: TEST's answer after a mode the instrument
// did not hear may be that request's, so the program forgets the mode it told, and the next edit
// tells it again.
TEST(ModeTeller, TellsAModeUnheardAgainAfterARequestLeftUnanswered) {
    using Sent = std::vector<std::string>;
    struct Case {
        const char* what;
        void (*unanswered)(LinkRig&);
    };
    const Case cases[] = {
        {"TEST's time up",
         [](LinkRig& rig) {
             CommunicationTest(rig.state);
             EndCommunicationTest(rig.state);
         }},
        {"TEST's request sent again on suspicion, time up",
         [](LinkRig& rig) {
             CommunicationTest(rig.state);
             ResendSuspected(rig.state, "overrun", {rig.transport.Sent().back()});
             EndCommunicationTest(rig.state);
         }},
        {"TEST's request sent again on suspicion, answered once",
         [](LinkRig& rig) {
             rig.instrument.exclusiveFilter = true;
             rig.instrument.dropAnswers = 1;
             CommunicationTest(rig.state);
             ResendSuspected(rig.state, "overrun", {rig.transport.Sent().back()});
             rig.Pump();
             EndCommunicationTest(rig.state);
             rig.instrument.exclusiveFilter = false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkRig rig;
        InstallMidiSetupHooks(rig.state);
        rig.state.midiSetup.InstrumentIdentified = true;
        rig.instrument.mode = ModeCombinationPlay;
        rig.instrument.exclusiveFilter = false;
        c.unanswered(rig);
        SendProgramParameter(rig.state, ModeProgramEdit, 11, 0, 100);  // its 4E 03 unheard
        rig.instrument.exclusiveFilter = true;
        CommunicationTest(rig.state);
        rig.Pump();
        EndCommunicationTest(rig.state);
        rig.TakeSent();
        SendProgramParameter(rig.state, ModeProgramEdit, 11, 0, 101);
        EXPECT_EQ(rig.TakeSent(), (Sent{"4E 03", "41"}));
        EXPECT_EQ(rig.instrument.editsInWrongMode, 0);
    }
}

// TEST's answer may come after its half second (held on the way back, or the request queued
// behind a long send), or never (the exclusive filter off), while the user goes on: a program
// edit, then a second TEST. An answer never says which request it answers: one that may answer a
// request sent before a mode told since is not learnt, one the program cannot place makes it
// forget the mode it told, and of two answers the later is the newer. What it believes is the
// instrument's mode or nothing, and every edit reaches the instrument in its own mode.
TEST(ModeTeller, NeverTakesALateModeAnswerForANewerOnes) {
    using Sent = std::vector<std::string>;
    enum class First { AnswerDelayed, OutputHeld, Unheard };
    struct Case {
        const char* what;
        First first;
        void (*between)(LinkRig&);
        int believed;
        int nextEdit;  // the mode a wrong belief would leave untold
    };
    const auto timeUp = [](LinkRig& rig) { EndCommunicationTest(rig.state); };
    const Case cases[] = {
        {"answer delayed past the half second", First::AnswerDelayed, timeUp, ModeProgramEdit,
         ModeCombinationPlay},
        {"request held in the output past the half second", First::OutputHeld, timeUp,
         ModeProgramEdit, ModeCombinationPlay},
        {"answer delayed, the ports opened again", First::AnswerDelayed,
         [](LinkRig& rig) { OpenMidiPorts(rig.state); }, ModeProgramEdit, ModeCombinationPlay},
        {"answer delayed, off line and back", First::AnswerDelayed,
         [](LinkRig& rig) {
             SetOffLine(rig.state, true);
             SetOffLine(rig.state, false);
         },
         ModeProgramEdit, ModeCombinationPlay},
        {"answer delayed, an identity reply", First::AnswerDelayed,
         [](LinkRig& rig) {
             SendSysEx(rig.state, BuildDeviceInquiry());
             rig.Pump();
         },
         ModeProgramEdit, ModeCombinationPlay},
        // The one answer may be the first request's, sent before program edit was told.
        {"unheard, the second TEST within the half second", First::Unheard, [](LinkRig&) {}, -1,
         ModeProgramEdit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkRig rig;
        InstallMidiSetupHooks(rig.state);
        rig.state.midiSetup.InstrumentIdentified = true;
        rig.InMode(ModeCombinationPlay);
        std::vector<Bytes> late;
        if (c.first == First::AnswerDelayed)
            rig.instrument.cable = [&](const Bytes& answer) { late.push_back(answer); };
        rig.transport.HoldOutput(c.first == First::OutputHeld);
        rig.instrument.exclusiveFilter = c.first != First::Unheard;
        CommunicationTest(rig.state);  // answered "combination play", late or never
        rig.instrument.cable = nullptr;
        c.between(rig);
        ASSERT_FALSE(rig.state.OffLineFlag);
        SendProgramParameter(rig.state, ModeProgramEdit, 11, 0, 100);
        rig.instrument.exclusiveFilter = true;
        for (const Bytes& answer : late) rig.transport.Deliver(MidiInput::Instrument, answer);
        CommunicationTest(rig.state);
        rig.transport.HoldOutput(false);
        rig.transport.ReleaseHeldOutput();
        rig.Pump();
        EndCommunicationTest(rig.state);
        EXPECT_EQ(rig.state.link.ModeTold, c.believed) << "in " << rig.instrument.mode;

        rig.TakeSent();
        SendProgramParameter(rig.state, c.nextEdit, 11, 0, 101);
        const char* told = c.nextEdit == ModeProgramEdit ? "4E 03" : "4E 00";
        EXPECT_EQ(rig.TakeSent(), (Sent{told, "41"}));
        EXPECT_EQ((rig.instrument.parameters[{c.nextEdit, 11, 0}]), 101);
        EXPECT_EQ(rig.instrument.editsInWrongMode, 0);
    }
}

// TEST unanswered: the instrument may not have heard the modes told meanwhile either, so the
// mode told is forgotten and the next edit, once it hears again, reaches it in its own mode.
TEST(ModeTeller, ForgetsTheModeToldWhenTestGoesUnanswered) {
    using Sent = std::vector<std::string>;
    LinkRig rig;
    InstallMidiSetupHooks(rig.state);
    rig.state.midiSetup.InstrumentIdentified = true;
    rig.InMode(ModeCombinationPlay);
    rig.instrument.exclusiveFilter = false;
    SendProgramParameter(rig.state, ModeProgramEdit, 11, 0, 100);
    CommunicationTest(rig.state);
    rig.Pump();
    EndCommunicationTest(rig.state);
    EXPECT_EQ(rig.state.link.ModeTold, -1);

    rig.instrument.exclusiveFilter = true;
    rig.TakeSent();
    SendProgramParameter(rig.state, ModeProgramEdit, 11, 0, 101);
    EXPECT_EQ(rig.TakeSent(), (Sent{"4E 03", "41"}));
    EXPECT_EQ(rig.instrument.editsInWrongMode, 0);
}

// A message the output suspects lost goes again after the mode it was sent in, told once where
// another was told since; one that needs no mode goes as it is.
TEST(ModeTeller, AMessageSentAgainGoesAfterItsOwnModeOnce) {
    using Sent = std::vector<std::string>;
    LinkRig rig;
    InstallMidiSetupHooks(rig.state);
    rig.InMode(ModeProgramEdit);
    SendProgramParameter(rig.state, ModeProgramEdit, 11, 0, 100);
    SendProgramParameter(rig.state, ModeProgramEdit, 11, 1, 50);
    SendDrumKitParameterChange(rig.state, 0, 36, 1, 5);  // Drum Kits: Global mode
    SendBankRequest(rig.state, RequestCode::Program, 1, 0);
    const std::vector<Bytes> sent = rig.transport.Sent();  // 41 41 4E06 53 1C
    SendModeChange(rig.state, ModeSequencer);
    rig.TakeSent();
    ResendSuspected(rig.state, "overrun", {sent[0], sent[1], sent[3], sent[4]});
    EXPECT_EQ(rig.TakeSent(), (Sent{"4E 03", "41", "41", "4E 06", "53", "1C"}));
    EXPECT_EQ(rig.instrument.editsInWrongMode, 0);

    // One sent on a channel given up since: the instrument, now on another, hears no mode for it.
    rig.instrument.SetChannel(4);
    SendSysEx(rig.state, BuildDeviceInquiry());
    rig.Pump();
    rig.TakeSent();
    OutputSettled(rig.state);
    ResendSuspected(rig.state, "overrun", {sent[0]});
    EXPECT_EQ(rig.TakeSent(), Sent{"41"});
    EXPECT_EQ(rig.instrument.mode, ModeGlobal);
}

TEST(SelectSequences, BankSelectByMapAndBank) {
    struct Case {
        int map, bank, program;
        std::vector<Bytes> sent;
    };
    auto cc = [](int c, int v) { return MakeBytes({0xB1, c, v}); };
    auto pc = [](int p) { return MakeBytes({0xC1, p, 0}); };
    const Case cases[] = {
        {1, 2, 10, {cc(0, 0), cc(32, 2), pc(10)}},
        {0, 2, 10, {cc(0, 63), cc(32, 2), pc(10)}},
        {5, 2, 10, {pc(10)}},
        {1, 4, 130, {cc(0, 121), cc(32, 0), pc(2)}},  // the GM bank
        {1, 100, 7, {cc(0, 120), cc(32, 0), pc(7)}},
        {1, 9, 7, {cc(0, 120), cc(32, 0), pc(7)}},  // no expansion banks on this model
        {1, 2, -1, {}},
    };
    for (const Case& c : cases) {
        LinkRig rig;
        rig.InMode(ModeProgramPlay);  // no mode goes first
        rig.state.link.BankSelectMap = c.map;
        SendProgramSelect(rig.state, 1, c.bank, c.program);
        EXPECT_EQ(rig.transport.Sent(), c.sent) << c.map << " " << c.bank;
    }
}

TEST(SelectSequences, CombinationBanks) {
    auto cc = [](int c, int v) { return MakeBytes({0xB0, c, v}); };
    LinkRig rig;
    rig.InMode(ModeCombinationPlay);  // no mode goes first
    rig.state.link.BankSelectMap = 1;
    SendCombinationSelect(rig.state, 0, 1, 5);
    EXPECT_EQ(rig.transport.Sent(),
              (std::vector<Bytes>{cc(0, 0), cc(32, 1), MakeBytes({0xC0, 5, 0})}));
    rig.transport.ClearSent();
    rig.state.link.BankSelectMap = 0;
    SendCombinationSelect(rig.state, 0, 3, 5);  // first expansion bank: bank select 8
    EXPECT_EQ(rig.transport.Sent(),
              (std::vector<Bytes>{cc(0, 63), cc(32, 8), MakeBytes({0xC0, 5, 0})}));
    rig.transport.ClearSent();
    SendCombinationSelect(rig.state, 0, 1, -1);
    EXPECT_TRUE(rig.transport.Sent().empty());
}

TEST(ShortMessageSender, NegativeData1AndOffLineSendNothing) {
    LinkRig rig;
    SendShortMessage(rig.state, 0x90, -1, 100);
    rig.state.OffLineFlag = true;
    SendShortMessage(rig.state, 0x90, 60, 100);
    EXPECT_TRUE(rig.transport.Sent().empty());
    rig.state.OffLineFlag = false;
    SendShortMessage(rig.state, 0x90, 60, 100);
    EXPECT_EQ(rig.instrument.shortMessages, std::vector<Bytes>{MakeBytes({0x90, 60, 100})});
}

}  // namespace
}  // namespace qorvane
