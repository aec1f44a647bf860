// What the Common, Pitch EG and Output Mix windows are told to show of a program, what their
// switches send, and the pitch EG graph, handle drags and master sliders.
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/refresh_guard.h"
#include "program/common_page.h"
#include "program/output_mix_page.h"
#include "program/pitch_eg_page.h"
#include "support/program_edit_rig.h"
#include "support/editor_recorder.h"

namespace qorvane {
namespace {

using K = ControlChange::Kind;
using V = EditorView;
using testing::EditorRecorder;

// Tests call Edit to put a program in the editor, then Refresh to run one page function, and read
// what the page was told from recorder. The recorder is attached to rig.state, so it must be
// declared after rig.
class DetailPages : public ::testing::Test {
  protected:
    // A program whose sections hold the values under test.
    void Edit(const std::vector<std::pair<int, int>>& bytes) {
        // Starting from a copy of the instrument's program leaves every byte not listed at its
        // usual value. Clearing the recorder afterwards discards what the load itself showed, so
        // the checks see only the page's own changes.
        Bytes record = rig.instrument.memory.currentProgram;
        for (const auto& [at, value] : bytes) SetByte(record, at, value);
        rig.EditProgram(record);
        recorder.Clear();
    }
    template <typename F>
    void Refresh(F page) {
        // The guard lasts until the page function has returned, so the whole page is filled within
        // one refresh.
        RefreshGuard guard(rig.state);
        page(rig.state);
    }

    ProgramEditRig rig;
    EditorRecorder recorder{rig.state};
};

TEST_F(DetailPages, CommonPageShowsTheCommonSection) {
    // Byte 1 5Ch: MONO, legato, priority High, single trigger, hold off; realtime "C" from bit 7
    // of byte 10 alone; random intensity 0 reads "NORM".
    Edit({{109, 0x5C},
          {110, 0x83},
          {112, 5},
          {113, 4},
          {114, 0},
          {115, 0xC2},
          {116, 0x01},
          {117, 0x03},
          {118, 0x85},
          {119, 7},
          {120, 124}});
    rig.state.program.SectionKey = 283;
    Refresh(UpDateCommonPage);

    // The fallbacks "?" and -9 match none of the expected values, so an element the page never set
    // fails its check.
    auto caption = [&](int e) {
        return recorder.Caption(V::ProgramCommonWindow, "ComP", e).value_or("?");
    };
    auto slider = [&](int e) { return recorder.Value(V::ProgramCommonWindow, "ComV", e).value_or(-9); };
    auto picture = [&](int e) {
        return recorder.Value(V::ProgramCommonWindow, "ComS", e, K::Picture).value_or(-9);
    };
    EXPECT_EQ(caption(2), "MONO");
    EXPECT_EQ(slider(2), 1);
    EXPECT_EQ(picture(3), 1);
    EXPECT_EQ(caption(4), "High");
    EXPECT_EQ(picture(5), 1);
    EXPECT_EQ(picture(6), 0);
    // Byte 110 is 83h: the low bits give 3 for the slider and "IFX3", while bit 7 sets the switch
    // of element 8.
    EXPECT_EQ(caption(7), "IFX3");
    EXPECT_EQ(slider(7), 3);
    EXPECT_EQ(picture(8), 1);
    EXPECT_EQ(caption(9), rig.state.names.ScaleTypeNames[5]);
    EXPECT_EQ(caption(10), "E");
    EXPECT_EQ(caption(11), "NORM");
    // Byte 115 is C2h: its low bits, 2, pick the name, and its two high bits, both set, give 1 and
    // "MOMENT". Byte 116 is 01h with both clear, which gives 0 and "TOGGLE".
    EXPECT_EQ(caption(12), rig.state.names.SwitchAssignNames[2]);
    EXPECT_EQ(picture(14), 1);
    EXPECT_EQ(caption(16), "MOMENT");
    EXPECT_EQ(picture(15), 0);
    EXPECT_EQ(caption(17), "TOGGLE");
    EXPECT_EQ(caption(18), rig.state.names.KnobAssignNames[3]);
    // Byte 118 is 85h. Bit 7 is left out of the knob's value, which is 5, and belongs to the
    // realtime setting checked at element 25.
    EXPECT_EQ(caption(19), rig.state.names.KnobAssignNames[5]);
    EXPECT_EQ(caption(21), rig.state.names.KnobAssignNames[124]);
    EXPECT_EQ(caption(25), "C");
    EXPECT_EQ(slider(25), 2);
    EXPECT_EQ(rig.state.program.CommonSwitchStates[3], 1);
    // The reference is taken; the section in force stays.
    EXPECT_EQ(rig.state.program.SectionKey, 283);
    EXPECT_EQ(rig.state.program.SectionCompareBuffer[109].A, GetSpan(rig.Ours(), 109, 12));
}

TEST_F(DetailPages, CommonSwitchesFlipAndSend) {
    Edit({{109, 0x00}});
    Refresh(UpDateCommonPage);
    // Element 3 starts at 0, so two toggles send 1 and then 0 and leave the byte as it was.
    ToggleCommonSwitch(rig.state, 3);
    ToggleCommonSwitch(rig.state, 3);
    ToggleCommonSwitch(rig.state, 4);  // a slider's element: nothing
    EXPECT_EQ(rig.transport.Sent(), (std::vector<Bytes>{rig.Change(0, 3, 1), rig.Change(0, 3, 0)}));
    EXPECT_EQ(GetByte(rig.Ours(), 109), 0x00);
}

TEST_F(DetailPages, PitchEgPageShowsTheSectionAndRedrawsTheGraph) {
    // Start -99 (9Dh), attack 10, attack level 99, decay 20, release 30, release level -5;
    // intensities -99, 7, 0; sources 1, 2, 3; switches of byte 13: 3, 1, 0, 3 (two bits each).
    Edit({{121, 0x9D},
          {122, 10},
          {123, 99},
          {124, 20},
          {125, 30},
          {126, 0xFB},
          {127, 1},
          {128, 0x9D},
          {129, 2},
          {130, 7},
          {131, 3},
          {132, 0},
          {133, 0b11000111},
          {134, 0b0111}});
    // Set to another section first, so the check for 121 below shows that this page takes over the
    // section in force, which the Common page does not.
    rig.state.program.SectionKey = 109;
    Refresh(UpDatePitchEgPage);

    auto caption = [&](int e) {
        return recorder.Caption(V::PitchEgWindow, "TPv", e).value_or("?");
    };
    EXPECT_EQ(caption(0), "-99");
    EXPECT_EQ(recorder.Value(V::PitchEgWindow, "TPh", 0), -99);
    EXPECT_EQ(recorder.Value(V::PitchEgWindow, "TPs", 1), 10);
    EXPECT_EQ(caption(5), "-5");
    EXPECT_EQ(recorder.Value(V::PitchEgWindow, "TPh", 5), -5);
    EXPECT_EQ(caption(8), rig.state.names.AltModSourceNames[1]);
    EXPECT_EQ(caption(9), "-99");
    EXPECT_EQ(recorder.Value(V::PitchEgWindow, "TPs", 9), -99);
    EXPECT_EQ(caption(10), rig.state.names.AltModSourceNames[2]);
    EXPECT_EQ(caption(6), rig.state.names.AltModSourceNames[3]);
    EXPECT_EQ(caption(7), "0");
    const auto& s = rig.state.program.PitchEgSwitchStates;
    // A two-bit value of 3 is -1 in two's complement. Byte 133, read from its low bits, fills
    // elements 14 to 17 with -1, 1, 0, -1; byte 134 fills 12 and 13 with -1, 1.
    EXPECT_EQ((std::array<int, 6>{s[12], s[13], s[14], s[15], s[16], s[17]}),
              (std::array<int, 6>{-1, 1, -1, 1, 0, -1}));
    EXPECT_EQ(recorder.Value(V::PitchEgWindow, "ComS", 14, K::Picture), -1);
    EXPECT_TRUE(recorder.HasOp(V::PitchEgWindow, ViewOperation::PEGenvelope));
    EXPECT_EQ(rig.state.program.SectionKey, 121);
    EXPECT_EQ(rig.state.program.SectionCompareBuffer[121].A, GetSpan(rig.Ours(), 121, 14));

    // Times add up along x and a level becomes y = 99 - level. Start -99 gives y 198, attack (10,
    // 99) gives (10, 0), decay 20 leads to x 30 at level 0, the sustain is 100 wide, and release
    // 30 at level -5 ends at (160, 104).
    const PitchEgGraph g = PitchEgGraphGeometry(rig.state.program.PitchEgGraphPoints);
    EXPECT_EQ(g.corners,
              (std::array<PitchEgPoint, 5>{{{0, 198}, {10, 0}, {30, 99}, {130, 99}, {160, 104}}}));
    EXPECT_EQ(g.handles[3], (PitchEgPoint{160, 104}));
}

TEST_F(DetailPages, PitchEgThreeStateSwitchesCycleAndSend) {
    Edit({{133, 0b01}});  // element 14 at 1
    Refresh(UpDatePitchEgPage);
    // From 1 the cycle goes on to -1 and then to 0.
    CyclePitchEgSwitch(rig.state, 14);
    CyclePitchEgSwitch(rig.state, 14);
    CyclePitchEgSwitch(rig.state, 11);  // not a switch
    const std::vector<Bytes> expected{rig.Change(1, 14, -1), rig.Change(1, 14, 0)};
    EXPECT_EQ(rig.transport.Sent(), expected);
    // The value travels as two seven-bit bytes, so -1 has all fourteen bits set: 127, 127.
    EXPECT_EQ(GetSpan(rig.transport.Sent()[0], 11, 2), MakeBytes({127, 127}));
    EXPECT_EQ(GetBits(rig.Ours(), 133, 1, 0), 0);
}

TEST(PitchEgGraph, HandleDragsSetTheSlidersTheHandleStandsFor) {
    // attack time 10, decay 20, release 30: sustain from x 30 to 130.
    const std::array<int, 6> points{-99, 10, 0, 20, 30, -99};
    using M = PitchEgSliderMove;
    // A handle's y turns back into a level as 99 - y, rounded: 49.4 gives 49.6 and so 50, while
    // 250 gives -151, held at -99. The first handle ignores x, since the start has no time.
    EXPECT_EQ(PitchEgHandleDrag(points, 0, 5, 49.4), (std::vector<M>{{true, 0, 50}}));
    EXPECT_EQ(PitchEgHandleDrag(points, 0, 5, 250), (std::vector<M>{{true, 0, -99}}));
    // This handle moves two sliders, the level first: y -20 gives 119, held at 99, and x 42.6
    // rounds to an attack time of 43.
    EXPECT_EQ(PitchEgHandleDrag(points, 1, 42.6, -20),
              (std::vector<M>{{true, 2, 99}, {false, 1, 43}}));
    // Decay is measured from the end of the attack at x 10, so x 5 gives -5, held at 0, and x 60
    // gives 50. The y is ignored.
    EXPECT_EQ(PitchEgHandleDrag(points, 2, 5, 0), (std::vector<M>{{false, 3, 0}}));
    EXPECT_EQ(PitchEgHandleDrag(points, 2, 60, 0), (std::vector<M>{{false, 3, 50}}));
    // Release is measured from the end of the sustain at x 130: 400 gives 270, held at 99.
    EXPECT_EQ(PitchEgHandleDrag(points, 3, 400, 99),
              (std::vector<M>{{true, 5, 0}, {false, 4, 99}}));
    EXPECT_TRUE(PitchEgHandleDrag(points, 4, 0, 0).empty());
}

TEST(PitchEgGraph, MastersMoveTheirGroupWithinRange) {
    // Time master pressed at 50 and moved to 30: every time 20 lower, none below 0.
    EXPECT_EQ(PitchEgMasterMemberValue(45, 50, 30, false), 25);
    EXPECT_EQ(PitchEgMasterMemberValue(10, 50, 30, false), 0);
    EXPECT_EQ(PitchEgMasterMemberValue(90, 50, 70, false), 99);
    EXPECT_EQ(PitchEgMasterMemberValue(-90, 0, -20, true), -99);
    EXPECT_EQ(PitchEgMasterMemberValue(-90, 0, 20, true), -70);
}

TEST_F(DetailPages, OutputMixPageShowsBothColumns) {
    // Oscillator 1: amp 100, levels 110 and 90, pan 0, source 4, intensity 9Dh, sends 11, 12.
    // Oscillator 2: intensity 63h.
    Edit({{251, 100},
          {138, 110},
          {142, 90},
          {284, 0},
          {285, 4},
          {286, 0x9D},
          {287, 11},
          {288, 12},
          {405, 55},
          {292, 1},
          {296, 2},
          {438, 127},
          {440, 0x63}});
    // Oscillators count from 0, so this is the second one. Its bytes lie 154 after the first's:
    // pan at 284 and 438, and the output section at 283 and 437.
    rig.state.selection.CurrentOscillator = 1;
    Refresh(UpDateOutputMixPage);

    auto caption = [&](const char* c, int e) {
        return recorder.Caption(V::OutputMixWindow, c, e).value_or("?");
    };
    auto slider = [&](const char* c, int e) {
        return recorder.Value(V::OutputMixWindow, c, e).value_or(-999);
    };
    EXPECT_EQ(caption("LaP", 0), "100");
    EXPECT_EQ(slider("L0V", 4), 110);
    EXPECT_EQ(caption("L0P", 9), "90");
    // Pan 0 reads as "RND" instead of a position. The other end, 127, reads "R63" in the second
    // column.
    EXPECT_EQ(caption("TPv", 0), "RND");
    EXPECT_EQ(caption("TPv", 1), rig.state.names.AltModSourceNames[4]);
    EXPECT_EQ(caption("TPv", 2), "-99");
    EXPECT_EQ(slider("TPs", 2), -99);
    EXPECT_EQ(slider("TPh", 3), 11);
    EXPECT_EQ(caption("TPv", 4), "12");
    EXPECT_EQ(caption("LbP", 0), "55");
    EXPECT_EQ(slider("L1V", 9), 2);
    EXPECT_EQ(caption("TBv", 0), "R63");
    EXPECT_EQ(caption("TBv", 2), "99");
    // The output section of the oscillator in view is the one the menu acts on.
    EXPECT_EQ(rig.state.program.SectionKey, 437);
    EXPECT_EQ(rig.state.program.SectionCompareBuffer[437].A, GetSpan(rig.Ours(), 437, 6));
}

// Only DOUBLE uses the second column. DRUM also takes the pan and levels of the first column out
// of use, which SINGLE keeps.
TEST(OutputMixPage, TheModeDecidesWhatIsUsable) {
    EXPECT_FALSE(OutputMixUsableIn(OscModeSingle).column2);
    EXPECT_TRUE(OutputMixUsableIn(OscModeSingle).column1PanAndLevels);
    EXPECT_TRUE(OutputMixUsableIn(OscModeDouble).column2);
    EXPECT_TRUE(OutputMixUsableIn(OscModeDouble).column1PanAndLevels);
    EXPECT_FALSE(OutputMixUsableIn(OscModeDrum).column2);
    EXPECT_FALSE(OutputMixUsableIn(OscModeDrum).column1PanAndLevels);
}

// No program is put in the editor here, so each page function has to return without telling its
// window anything.
TEST(DetailPagesBeforeAProgram, ShowNothing) {
    ProgramEditRig rig;
    EditorRecorder recorder(rig.state);
    RefreshGuard guard(rig.state);
    UpDateCommonPage(rig.state);
    UpDatePitchEgPage(rig.state);
    UpDateOutputMixPage(rig.state);
    EXPECT_TRUE(recorder.changes.empty());
}

}  // namespace
}  // namespace qorvane
