// The lengths the model fixes for the instrument's messages, against what the simulated
// instrument answers, and what a message the input suspected of a loss must meet to be taken.
#include "core/link/message_lengths.h"

#include <gtest/gtest.h>

#include "core/link/midi_ports.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/core_state.h"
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

// Outside a receive job: what the instrument sends across a cycle that ran late, the current
// program or a parameter change, is taken when every byte came and refused with one message box
// when one was lost, though the parameter change would still be long enough to read.
TEST(MessageLengths, ASuspectMessageOutsideAJobIsTakenOnlyWhole) {
    struct Case {
        const char* what;
        Bytes (*build)(const LinkRig&);
        bool (*taken)(const LinkRig&);
    };
    const Case cases[] = {
        {"the current program",
         [](const LinkRig& rig) {
             return BuildCurrentProgramDump(rig.instrument.Header(),
                                            rig.instrument.memory.programs[2][9]);
         },
         [](const LinkRig& rig) {
             return rig.state.EditorMemory.CurrentProgramRecord ==
                    rig.instrument.memory.programs[2][9];
         }},
        {"a parameter change",
         [](const LinkRig& rig) {
             return BuildParameterChange(rig.instrument.Header(), 2, 0, 17, SplitParamValue(5));
         },
         [](const LinkRig& rig) { return !rig.state.link.queues.ParameterChange.empty(); }},
    };
    for (const Case& c : cases) {
        for (const size_t lost : {0u, 1u}) {
            SCOPED_TRACE(std::string(c.what) + (lost ? ", a byte lost" : ", whole"));
            LinkRig rig;
            MessageRecorder user;
            user.Install(rig.state);
            rig.instrument.FillMemory(9);
            const Bytes message = c.build(rig);
            rig.transport.DeliverBytes(MidiInput::Instrument, message.substr(0, 6));
            rig.transport.DeliverSuspectedGap(MidiInput::Instrument);
            rig.transport.DeliverBytes(MidiInput::Instrument, message.substr(6 + lost));
            MidiInXMessagesArrived(rig.state);
            EXPECT_EQ(c.taken(rig), lost == 0);
            ASSERT_EQ(user.messages.size(), lost == 0 ? 0u : 1u);
            if (lost)
                EXPECT_NE(user.messages[0].find("arrived damaged"), std::string::npos)
                    << user.messages[0];
        }
    }
}

}  // namespace
}  // namespace qorvane
