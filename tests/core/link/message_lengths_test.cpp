// The lengths the model fixes for the instrument's messages, against what the simulated
// instrument answers, and what a message the input suspected of a loss must meet to be taken.
#include "core/link/message_lengths.h"

#include <gtest/gtest.h>

#include <deque>

#include "bulk_rig.h"
#include "core/core_state.h"
#include "core/link/midi_ports.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"

namespace qorvane {
namespace {

// Every answer to a dump request measures its request's answer length and its header's expected
// length exactly; one byte fewer or more, or another maker's header, is not whole.
TEST(MessageLengths, EveryAnswerHasItsRequestsLengthAndNoOtherProvesWhole) {
    LinkRig rig;
    rig.instrument.FillMemory(7);
    Bytes answer;
    rig.instrument.cable = [&](const Bytes& m) { answer = m; };
    struct Case {
        const char* what;
        int code;
        bool wholeBank;
        int a, b;
    };
    const Case cases[] = {
        {"one program", RequestCode::Program, false, 1, 5},
        {"a program bank", RequestCode::Program, true, 2, 0},
        {"one combination", RequestCode::Combi, false, 2, 127},
        {"a combination bank", RequestCode::Combi, true, 1, 0},
        {"one kit", RequestCode::OneDrumKit, false, 0, 3},
        {"all kits", RequestCode::AllDrumKits, false, 0, 0},
        {"one pattern", RequestCode::OneArpPattern, false, 1, 7},
        {"all patterns", RequestCode::AllArpPatterns, false, 0, 0},
        {"global data", RequestCode::Global, false, 0, 0},
        {"the current program", RequestCode::CurrentProgram, false, 0, 0},
        {"the current combination", RequestCode::CurrentCombi, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer.clear();
        if (c.wholeBank)
            SendBankRequest(rig.state, c.code, c.a, 0);
        else
            SendDumpRequest(rig.state, c.code, c.a, c.b);
        ASSERT_GT(answer.size(), 9u);
        const long size = static_cast<long>(answer.size());
        EXPECT_EQ(AnswerLength(rig.state, c.code, c.wholeBank), size);
        EXPECT_EQ(ExpectedMessageLength(rig.state, answer), size);
        EXPECT_TRUE(ProvenWhole(rig.state, answer));
        Bytes shorter = answer;
        shorter.erase(200, 1);
        Bytes longer = answer;
        longer.insert(200, 1, '\x01');
        Bytes otherMaker = answer;
        SetByte(otherMaker, 2, 0x43);
        for (const Bytes& m : {shorter, longer, otherMaker, answer.substr(0, answer.size() - 1)})
            EXPECT_FALSE(ProvenWhole(rig.state, m)) << m.size() << " bytes";
    }

    const Bytes h = rig.instrument.Header();
    const Bytes fixed[] = {
        BuildParameterChange(h, 2, 0, 17, SplitParamValue(5)),
        BuildArpParameterChange(h, 0, 3, 1, 2, 4, SplitParamValue(-1)),
        BuildDrumKitParameterChange(h, 1, 60, 3, SplitParamValue(200)),
        BuildModeChange(h, 2),
        h + MakeBytes({SysExFunction::DataLoadCompleted, 0xF7}),
    };
    for (const Bytes& m : fixed) {
        EXPECT_TRUE(ProvenWhole(rig.state, m)) << HexText(m);
        EXPECT_FALSE(ProvenWhole(rig.state, m.substr(0, 4) + m.substr(5))) << HexText(m);
    }
    // Nothing fixes the length of the sequencer data, of an identity reply, or of a program of
    // a bank beyond the internal ones.
    const Bytes open[] = {
        h + MakeBytes({SysExFunction::SequencerDump, 0x00, 0x01, 0x02, 0xF7}),
        MakeBytes({0xF0, 0x7E, 0x00, 0x06, 0x02, 0x42, 0x50, 0x00, 0xF7}),
        BuildProgramDump(h, 0x24, 0, rig.instrument.memory.programs[0][0]),
    };
    for (const Bytes& m : open) {
        EXPECT_EQ(ExpectedMessageLength(rig.state, m), 0) << HexText(m);
        EXPECT_FALSE(ProvenWhole(rig.state, m)) << HexText(m);
    }
}

// Nothing the instrument sends across a cycle that ran late is taken while nothing awaits it,
// however whole it looks: a piece as long as a message, lost across the end of one message and
// the start of the next, leaves a message of exactly a length the instrument sends, made of two,
// and then nothing tells which message may come. The current program nobody asked for or a
// parameter change that lost nothing is refused with the rest (the next move of a control sends the
// change again); changes back to back of each kind, one's length lost at its value or its number,
// would give a parameter the next one's value, and two program dumps, one's length lost, would
// store one program with most of the other. One box tells of each refused message; a message after
// the join that came whole is taken.
TEST(MessageLengths, ASuspectMessageNothingAwaitsIsNeverTaken) {
    struct Case {
        const char* what;
        Bytes (*sent)(const LinkRig& rig);
        size_t lostAt;
        size_t lost;
        size_t wholeAfter;  // the parameter changes sent last, whole after the join
    };
    auto changes41 = [](const LinkRig& rig) {
        const Bytes h = rig.instrument.Header();
        return BuildParameterChange(h, 2, 0, 2, SplitParamValue(100)) +
               BuildParameterChange(h, 2, 0, 3, SplitParamValue(55)) +
               BuildParameterChange(h, 2, 0, 4, SplitParamValue(7));
    };
    const Case cases[] = {
        {"the current program",
         [](const LinkRig& rig) {
             return BuildCurrentProgramDump(rig.instrument.Header(),
                                            rig.instrument.memory.programs[2][9]);
         },
         6, 0, 0},
        {"a parameter change",
         [](const LinkRig& rig) {
             return BuildParameterChange(rig.instrument.Header(), 2, 0, 17, SplitParamValue(5));
         },
         6, 0, 0},
        {"41h changes, 13 bytes lost at byte 8", changes41, 8, 13, 1},
        {"41h changes, 13 bytes lost at byte 10", changes41, 10, 13, 1},
        {"41h changes, 13 bytes lost at byte 11", changes41, 11, 13, 1},
        {"53h changes, 12 bytes lost at byte 9",
         [](const LinkRig& rig) {
             const Bytes h = rig.instrument.Header();
             return BuildDrumKitParameterChange(h, 1, 60, 3, SplitParamValue(100)) +
                    BuildDrumKitParameterChange(h, 1, 61, 3, SplitParamValue(55));
         },
         9, 12, 0},
        {"6Dh changes, 15 bytes lost at byte 12",
         [](const LinkRig& rig) {
             const Bytes h = rig.instrument.Header();
             return BuildArpParameterChange(h, 0, 3, 1, 2, 4, SplitParamValue(100)) +
                    BuildArpParameterChange(h, 0, 3, 2, 2, 4, SplitParamValue(55));
         },
         12, 15, 0},
        {"programs A 5 and A 6, 517 bytes lost at byte 200",
         [](const LinkRig& rig) {
             const Bytes h = rig.instrument.Header();
             return BuildProgramDump(h, 0x20, 5, rig.instrument.memory.programs[0][5]) +
                    BuildProgramDump(h, 0x20, 6, rig.instrument.memory.programs[0][6]);
         },
         200, 517, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkRig rig;
        MessageRecorder user;
        user.Install(rig.state);
        rig.instrument.FillMemory(9);
        const Bytes sent = c.sent(rig);
        const SynthMemory& mem = rig.state.EditorMemory;
        const Bytes currentBefore = mem.CurrentProgramRecord;
        const Bytes program5Before = mem.ProgramStore[0][5];
        rig.transport.DeliverBytes(MidiInput::Instrument, sent.substr(0, c.lostAt));
        rig.transport.DeliverSuspectedGap(MidiInput::Instrument);
        rig.transport.DeliverBytes(MidiInput::Instrument, sent.substr(c.lostAt + c.lost));
        MidiInXMessagesArrived(rig.state);
        const LinkState& link = rig.state.link;
        std::deque<Bytes> wholeAfter;
        for (size_t n = c.wholeAfter; n > 0; --n)
            wholeAfter.push_back(sent.substr(sent.size() - 13 * n, 13));
        EXPECT_EQ(link.queues.ParameterChange, wholeAfter);
        EXPECT_TRUE(link.queues.DrumKitParameterChange.empty());
        EXPECT_TRUE(link.queues.ArpParameterChange.empty());
        EXPECT_TRUE(mem.CurrentProgramRecord == currentBefore);
        EXPECT_TRUE(mem.ProgramStore[0][5] == program5Before);
        EXPECT_EQ(user.messages.size(), 1u);
        for (const std::string& m : user.messages)
            EXPECT_NE(m.find("arrived damaged"), std::string::npos) << m;
    }
}

// Wherever the program waits for an answer, a late cycle while it arrived (nothing lost) does
// not cost it: the current program after a pick, the current combination after a pick, the global
// data after the identity reply, each acknowledgement a synchronised transmit steps on, and the
// mode that TEST asks for are taken though the input suspected them, with no box and nothing
// asked again. The same message once its wait is over is refused: only what is awaited is taken.
TEST(MessageLengths, ASuspectAnswerIsTakenWhereverTheProgramAwaitsIt) {
    struct Case {
        const char* what;
        void (*act)(BulkRig& rig);
        bool (*taken)(const BulkRig& rig);
    };
    const std::vector<AskedAlone>& alone = AnswersAskedAlone();
    const Case cases[] = {
        {"the current program after a pick", alone[0].ask, alone[0].equal},
        {"the current combination after a pick", alone[1].ask, alone[1].equal},
        {"the global data after the identity reply", alone[2].ask, alone[2].equal},
        {"the acknowledgements of a synchronised transmit",
         [](BulkRig& rig) {
             rig.GiveTheEditorOtherData();
             rig.state.bulk.transmit.Tag = "1";
             OpenTransmitWindow(rig.state, TransmitJob::CombinationBank);
             StartTransmitCommand(rig.state, true);
         },
         [](const BulkRig& rig) {
             for (int n = 0; n < 128; ++n)
                 if (rig.state.EditorMemory.CombinationStore[1][n] !=
                     rig.instrument.memory.combinations[1][n])
                     return false;
             return !rig.state.bulk.transmit.WindowOpen && rig.transport.Sent().size() == 128;
         }},
        {"the mode TEST asks for",
         [](BulkRig& rig) {
             InstallMidiSetupHooks(rig.state);
             rig.state.midiSetup.InstrumentIdentified = true;
             rig.instrument.mode = 4;
             CommunicationTest(rig.state);
         },
         [](const BulkRig& rig) {
             return rig.state.midiSetup.TestTag == "OK" && rig.state.link.ModeTold == 4;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BulkRig rig;
        rig.throughInput = true;
        MessageRecorder user;
        user.Install(rig.state);
        rig.instrument.FillMemory(23);
        // Every answer of the instrument's own arrives across a cycle that ran late, whole.
        Bytes last;
        rig.instrument.cable = [&](const Bytes& m) {
            if (GetByte(m, 2) != 0x42) return rig.transport.Deliver(MidiInput::Instrument, m);
            last = m;
            rig.transport.DeliverBytes(MidiInput::Instrument, m.substr(0, 3));
            rig.transport.DeliverSuspectedGap(MidiInput::Instrument);
            rig.transport.DeliverBytes(MidiInput::Instrument, m.substr(3));
        };
        c.act(rig);
        rig.Pump();
        EXPECT_TRUE(c.taken(rig));
        EXPECT_TRUE(user.messages.empty()) << user.messages.front();
        EXPECT_TRUE(SingleRequestsSettled(rig.state));

        // The same answer again, when nothing awaits it any more.
        ASSERT_FALSE(last.empty());
        rig.instrument.cable(last);
        rig.Pump();
        EXPECT_EQ(user.messages.size(), 1u);
        for (const std::string& m : user.messages)
            EXPECT_NE(m.find("arrived damaged"), std::string::npos) << m;
    }
}

}  // namespace
}  // namespace qorvane
