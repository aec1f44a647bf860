// A pick in a bank grid against the simulated instrument, which takes a bank select and program
// change for a program in a Program mode and for a combination in a Combination mode.
#include <gtest/gtest.h>

#include "combination/combination_banks.h"
#include "combination/combination_edit_buffer.h"
#include "core/link/midi_setup.h"
#include "core/link/sysex_senders.h"
#include "program/program_banks.h"
#include "program/program_edit_buffer.h"
#include "support/combination_bank_rig.h"
#include "support/program_bank_rig.h"

namespace qorvane {
namespace {

using Sent = std::vector<std::string>;

struct PickCase {
    const char* what;
    int modeInForce;
    void (*leave)(LinkRig&);  // where the instrument is, and what the system knows of it
    const char* toldFirst;    // the mode told before the pick, or nothing ("")
};

// Picks (2, 5), then (2, 6), from the rig as the case leaves it.
template <class Rig, class Pick, class Edited>
void ExpectPick(Rig& rig, const PickCase& c, Pick pick, Edited edited, const char* request) {
    SCOPED_TRACE(c.what);
    rig.state.CurrentMode = c.modeInForce;
    c.leave(rig);
    rig.TakeSent();
    const Sent select = {"B0", "B0", "C0", request};
    Sent expected = select;
    if (*c.toldFirst) expected.insert(expected.begin(), c.toldFirst);
    pick(rig.state, 2, 5);
    EXPECT_EQ(rig.TakeSent(), expected);
    rig.Pump();
    // Named as the item picked (every name differs), and whole.
    const Bytes loaded = edited(rig.state);
    EXPECT_EQ(GetSpan(loaded, 1, 16), GetSpan(rig.Theirs(2, 5), 1, 16));
    EXPECT_TRUE(loaded == rig.Theirs(2, 5));
    pick(rig.state, 2, 6);
    EXPECT_EQ(rig.TakeSent(), select) << "told once";
}

// Wherever the instrument was left, or whatever it answered, a pick tells it its kind's play
// mode first, once; where it is there already (the grid taking the focus in edit mode tells it
// so) nothing goes first. Either way the editor loads the item picked, not the one of that
// number of the other kind.
TEST(GridPick, TellsItsKindsPlayModeFirstWhereTheInstrumentIsElsewhere) {
    const PickCase programs[] = {
        {"started with it in combination play, nothing told", ModeProgramPlay,
         [](LinkRig& r) {
             r.instrument.mode = ModeCombinationPlay;
             r.state.link.ModeTold = -1;
         },
         "4E 02"},
        {"TEST answered combination play", ModeProgramPlay,
         [](LinkRig& r) {
             r.instrument.mode = ModeCombinationPlay;
             r.state.midiSetup.InstrumentIdentified = true;
             CommunicationTest(r.state);
             r.Pump();
         },
         "4E 02"},
        {"combination edit told last", ModeProgramPlay,
         [](LinkRig& r) { SendModeChange(r.state, ModeCombinationEdit); }, "4E 02"},
        {"program edit, the editor's mode told last", ModeProgramEdit,
         [](LinkRig& r) { SendModeChange(r.state, ModeProgramEdit); }, "4E 02"},
        {"program play already", ModeProgramPlay, [](LinkRig&) {}, ""},
        {"program edit, the grid's focus told play", ModeProgramEdit,
         [](LinkRig& r) { SendModeChange(r.state, ModeProgramPlay); }, ""},
    };
    for (const PickCase& c : programs) {
        ProgramBankRig rig;
        ExpectPick(rig, c, SelectProgram, BuildProgramRecord, "10");
    }

    const PickCase combinations[] = {
        {"started with it in program play, nothing told", ModeCombinationPlay,
         [](LinkRig& r) {
             r.instrument.mode = ModeProgramPlay;
             r.state.link.ModeTold = -1;
         },
         "4E 00"},
        {"program edit told last", ModeCombinationPlay,
         [](LinkRig& r) { SendModeChange(r.state, ModeProgramEdit); }, "4E 00"},
        {"combination play already", ModeCombinationPlay, [](LinkRig&) {}, ""},
        {"combination edit, the grid's focus told play", ModeCombinationEdit,
         [](LinkRig& r) { SendModeChange(r.state, ModeCombinationPlay); }, ""},
    };
    for (const PickCase& c : combinations) {
        CombinationBankRig rig;
        ExpectPick(rig, c, SelectCombination, BuildCombinationRecord, "19");
    }
}

}  // namespace
}  // namespace qorvane
