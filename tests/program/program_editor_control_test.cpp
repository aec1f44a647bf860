// What the Program editor's appliers show: panel captions, side windows, the oscillator page.
#include "program/program_editor_control.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "program/program_edit_buffer.h"
#include "support/editor_recorder.h"

namespace qorvane {
namespace {

using testing::PrepareProgramState;
using testing::EditorRecorder;
using K = ControlChange::Kind;
using V = EditorView;

// Feeds single parameter messages to the Program editor's control and checks what reaches the
// screen and the state. SetUp loads an all-zero 444-byte program, so a test starts from known
// values. Apply sends one change through UpdateProgramVU, and the recorder attached to the same
// state keeps the captions, values and view operations it causes. Control objects are made afresh
// for each change, so whatever must last between two changes lives in state. Expectations read the
// recorder, the edit buffer or the program's display fields.
class ProgramDisplays : public ::testing::Test {
  protected:
    void SetUp() override {
        PrepareProgramState(state);
        // The load runs under the refresh flag like a received program; the recorder is cleared
        // afterwards so that captions written by the load cannot satisfy a test's expectations.
        state.RefreshInProgress = true;
        LoadProgramSections(state, Bytes(444, '\0'));
        state.RefreshInProgress = false;
        rec.Clear();
    }
    // The loopback and the received-change queue always hold RefreshInProgress.
    void Apply(int page, int parameter, int hi, int lo, bool refreshing = true) {
        state.RefreshInProgress = refreshing;
        // The value travels as two 7-bit halves, hi x 128 + lo, and negatives wrap at 16384: 127,
        // 116 is 16372, which stands for -12. Pages of oscillator 2 are those of oscillator 1 plus
        // 13.
        ProgramEditorControl(state).UpdateProgramVU(
            MakeBytes({ModeProgramEdit, 0, page, 0, parameter, hi, lo}));
        // Cleared again so that direct calls on a control after Apply run outside a refresh.
        state.RefreshInProgress = false;
    }
    // Null when no page control has moved since the last Clear. Fetch it again after each Apply,
    // since it points into the recorder's own list.
    const EditorRecorder::Con* LastCon() const {
        return rec.cons.empty() ? nullptr : &rec.cons.back();
    }

    AppState state;
    // Must stay declared after state, from which it is initialised.
    EditorRecorder rec{state};
};

TEST_F(ProgramDisplays, MasterEqCaptions) {
    Apply(35, 0, 127, 116);  // gain -12
    // -12 is kept as a signed byte, 256 - 12 = 244. The caption counts half decibels, hence -6.0
    // dB, while the knob takes the raw -12.
    EXPECT_EQ(GetByte(state.program.EditBuffer[SlotMasterEq], 1), 244);
    EXPECT_EQ(rec.Caption(V::MasterEqWindow, "PGain", 0), "-6.0 dB ");
    EXPECT_EQ(rec.Value(V::MasterEqWindow, "KGain", 0), -12);
    Apply(35, 2, 0, 3);
    EXPECT_EQ(rec.Caption(V::MasterEqWindow, "PGain", 2), "1.5 dB ");
    Apply(35, 3, 0, 5);
    EXPECT_EQ(rec.Caption(V::MasterEqWindow, "PFrq", 0), "120 Hz ");
    Apply(35, 4, 0, 2);
    EXPECT_EQ(rec.Caption(V::MasterEqWindow, "PFrq", 1), "500 Hz ");
    // 1, 0 is 128, the first value that needs the high half. The knob must show 128 and not the
    // -128 that a signed reading of the byte would give.
    Apply(35, 5, 1, 0);
    EXPECT_EQ(rec.Caption(V::MasterEqWindow, "PFrq", 2), "13300 Hz ");
    EXPECT_EQ(rec.Value(V::MasterEqWindow, "KFrq", 2), 128);
    Apply(35, 6, 0, 2);
    EXPECT_EQ(rec.Caption(V::MasterEqWindow, "PQ", -1), "0.7");
    Apply(35, 8, 0, 3);
    EXPECT_EQ(rec.Caption(V::MasterEqWindow, "PMv", 1), "Gate2");
    Apply(35, 7, 0, 100);  // no modulation source 100
    // An empty caption was written, which clears the old text; a caption never written would have
    // no value at all.
    EXPECT_EQ(rec.Caption(V::MasterEqWindow, "PMv", 0), "");
}

TEST_F(ProgramDisplays, ArpeggioCaptions) {
    // 2 x 128 + 44 = 300, a pattern number too large for one byte. One change must reach the
    // panel, the window's caption, its list and the current selection.
    Apply(29, 0, 2, 44);
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "ParV", 98), "ArpPatternName(300)");
    EXPECT_EQ(rec.Caption(V::ArpeggiatorWindow, "PtName", -1), "ArpPatternName(300)");
    EXPECT_EQ(rec.Value(V::ArpeggiatorWindow, "PtList", -1), 300);
    EXPECT_EQ(state.selection.CurrentPattern, 300);

    struct Case {
        int parameter, hi, lo;
        const char* caption;
    };
    // The rows pick values where the caption changes its form: gate 50 is a percentage but 101
    // reads STEP, velocity 128 (1, 0) reads KEY, and 127, 78 is -50.
    const Case cases[] = {
        {1, 0, 3, "8"},   {2, 0, 2, "3"},      {3, 0, 101, "STEP"}, {3, 0, 50, "50%"},
        {4, 1, 0, "KEY"}, {5, 127, 78, "-50"}, {10, 0, 60, "C4"},   {13, 0, 12, "12"},
    };
    for (const Case& c : cases) {
        Apply(29, c.parameter, c.hi, c.lo);
        EXPECT_EQ(rec.Caption(V::ArpeggiatorWindow, "ArpP", c.parameter), c.caption) << c.parameter;
    }
    Apply(29, 7, 0, 1);
    EXPECT_EQ(rec.Value(V::ArpeggiatorWindow, "ArpS", 7, K::Picture), 1);

    Apply(28, 0, 0, 120);
    EXPECT_EQ(rec.Caption(V::ArpeggiatorWindow, "ParV", 96), "120 bmp");
    Apply(28, 1, 0, 1);
    EXPECT_EQ(state.program.ProgramArpSwitch, 1);
    EXPECT_EQ(rec.Value(V::ProgramPanel, "ArpS", 97, K::Picture), 1);
    EXPECT_EQ(rec.Value(V::ArpeggiatorWindow, "ArpSS", -1, K::Picture), 1);
}

TEST_F(ProgramDisplays, EffectRoutingAndChainDisplays) {
    Apply(30, 4, 0, 90);
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "InsertV", 0), "90");
    EXPECT_EQ(rec.Caption(V::EffectWindow, "InsertV", 0, 0), "90");
    EXPECT_EQ(rec.Value(V::EffectWindow, "InsertS", 0, K::Value, 0), 90);
    Apply(30, 1, 0, 1);
    EXPECT_EQ(state.program.EffectSwitches[0], 1);
    EXPECT_EQ(rec.Value(V::ProgramPanel, "ParS", 33, K::Picture), 1);
    Apply(30, 3, 0, 5);
    EXPECT_EQ(rec.Caption(V::EffectWindow, "InsBusV", -1, 0), "1/2");

    // Master effect 2's switch. The display slots count insert effects from 0 and use 5 and 6 for
    // the two master effects.
    Apply(32, 3, 0, 1);
    EXPECT_EQ(state.program.EffectSwitches[6], 1);
    EXPECT_EQ(rec.Value(V::EffectWindow, "S_Ci", -1, K::Picture, 6), 1);
    // The chain output is one setting of the program, yet it is shown in both master effect slots,
    // so both must be rewritten.
    Apply(32, 8, 0, 2);
    for (int slot : {5, 6})
        EXPECT_EQ(rec.Caption(V::EffectWindow, "CHainOutV", -1, slot), "R ONLY");
    Apply(32, 6, 0, 1);
    EXPECT_EQ(rec.Last(V::EffectWindow, "CHainON", -1, K::Tag, 5)->text, "1");
    Apply(32, 5, 0, 64);
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "ParV", 81), "64");
}

// The parameter list sends the chain of IFX 1 (page 30, parameter 30) and the control channels
// of IFX 1 (page 30, 6) and of both master effects (page 32, 10 and 11); each reaches its bits of
// the block's control byte and no other.
TEST_F(ProgramDisplays, ChainAndControlChannelsOfTheListReachTheBlocks) {
    struct Case {
        int page, parameter, lo, slot, control;
    };
    const Case cases[] = {
        {30, 30, 1, SlotInsertFx, 0x80},
        {30, 6, 3, SlotInsertFx, 0x03},
        {32, 10, 16, SlotMasterFx1, 0x10},
        {32, 11, 4, SlotMasterFx2, 0x04},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        Bytes& block = state.program.EditBuffer[c.slot];
        // Bit 0x40 is the effect's on switch, which shares this byte. Presetting it proves that a
        // change keeps it: chain on gives 0x40 | 0x80 = 0xC0. It also wipes the chain bit left by
        // the first row before the second row uses the same block.
        SetByte(block, 18, 0x40);
        const Bytes before = block;
        Apply(c.page, c.parameter, 0, c.lo);
        Bytes expected = before;
        SetByte(expected, 18, 0x40 | c.control);
        // Comparing whole blocks catches a stray write to any other byte too.
        EXPECT_EQ(block, expected);
    }
    // The flag set by the first row must outlast the control channel change of the second.
    EXPECT_EQ(state.effects.InsertChainFlags[0], 1);
}

// A change to the oscillator on show moves its page control; the other oscillator's change
// rewrites its section and graph only.
TEST_F(ProgramDisplays, OscillatorPageFollowsTheOscillatorOnShow) {
    Apply(9, 17, 127, 127);  // filter EG slope by modulation (time 1) = -1
    // Stops the test here if no control moved, as the next lines dereference the pointer.
    ASSERT_NE(LastCon(), nullptr);
    EXPECT_EQ(LastCon()->index, 112);
    EXPECT_EQ(LastCon()->value, -1);
    EXPECT_EQ(LastCon()->caption, "-1");
    // Indexed by parameter, then by oscillator. The state keeps -1 although the record has just
    // two bits for it.
    EXPECT_EQ(state.program.FilterEgSwitchStates[17][0], -1);

    Apply(3, 12, 0, 3);  // LFO times, shown as value + 1
    EXPECT_EQ(LastCon()->index, 26 - 4);
    EXPECT_EQ(LastCon()->caption, " 4");
    Apply(2, 10, 0, 97);
    EXPECT_EQ(LastCon()->caption, "KeyOff");
    // An octave of -1 is captioned as a pipe length.
    Apply(5, 0, 127, 127);
    EXPECT_EQ(LastCon()->caption, "16'");
    Apply(6, 3, 0, 7);
    EXPECT_EQ(LastCon()->caption, "Flt KTrk +/-");

    // Empties the list so that the count below covers just the next three changes.
    rec.Clear();
    Apply(12, 2, 0, 99);  // amp EG attack level of oscillator 1
    // The amp graph plots level - 99, so the top level 99 lands on 0.
    EXPECT_EQ(state.program.AmpEgGraphPoints[0][2], 0);
    Apply(22, 0, 127, 29);  // filter EG start level -99 of oscillator 2
    EXPECT_EQ(state.program.FilterEgGraphPoints[1][0], -198);
    Apply(22, 15, 127, 127);
    EXPECT_EQ(state.program.FilterEgSwitchStates[15][1], 0);  // not on show
    ASSERT_EQ(rec.cons.size(), 1u);                           // only oscillator 1's change

    // With oscillator 2 on show, its pages start to move the page control; page 27 is page 14 +
    // 13.
    ProgramEditorControl(state).ChangeOSC(1);
    Apply(27, 4, 0, 100);
    EXPECT_EQ(LastCon()->index, 174);
}

TEST_F(ProgramDisplays, AmpEgLevelsStayWithinTheirRange) {
    // 120 is cut to 99. Parameter 4 sits in byte 5 of the section because byte positions count
    // from 1.
    Apply(12, 4, 0, 120);
    EXPECT_EQ(GetByte(state.program.EditBuffer.Osc(OscSection::AmpEG, 0), 5), 99);
    // 127, 100 is -28, which is raised to 0; the graph point follows the stored level, 0 - 99 =
    // -99, not the value sent.
    Apply(12, 6, 127, 100);
    EXPECT_EQ(GetByte(state.program.EditBuffer.Osc(OscSection::AmpEG, 0), 7), 0);
    EXPECT_EQ(state.program.AmpEgGraphPoints[0][6], -99);
}

TEST_F(ProgramDisplays, OnlyTheFirstOctaveMovesTheDrumAudition) {
    // Transpose is sent first, while the audition octave is still 0, so a wrong reaction to it
    // would show.
    Apply(5, 1, 127, 116);  // transpose -12
    EXPECT_EQ(state.program.DrumAuditionOctave, 0);
    Apply(5, 0, 127, 126);  // octave -2
    EXPECT_EQ(state.program.DrumAuditionOctave, -2);
    // Page 18 is page 5 + 13; its octave of 1 must not replace the -2 from oscillator 1.
    Apply(18, 0, 0, 1);  // oscillator 2's octave
    EXPECT_EQ(state.program.DrumAuditionOctave, -2);
}

TEST_F(ProgramDisplays, CommonChangesReachTheCommonAndOutputMixWindows) {
    for (int parameter : {0, 2, 23}) {
        // Cleared on each pass, or the operation recorded for one parameter would satisfy the
        // check for the next.
        rec.Clear();
        Apply(0, parameter, 0, 1);
        EXPECT_TRUE(rec.HasOp(V::OutputMixWindow, ViewOperation::SwitchMode)) << parameter;
    }
    Apply(0, 2, 0, 1);
    EXPECT_EQ(rec.Caption(V::ProgramCommonWindow, "ComP", 2), "MONO");
    EXPECT_EQ(rec.Value(V::ProgramCommonWindow, "ComV", 2), 1);
    Apply(0, 3, 0, 1);
    EXPECT_EQ(state.program.CommonSwitchStates[3], 1);
    EXPECT_EQ(rec.Last(V::ProgramCommonWindow, "ComS", 3, K::Picture)->pictureSet, 121);
    // Zero has a word of its own; other values show as plain numbers.
    Apply(0, 11, 0, 0);
    EXPECT_EQ(rec.Caption(V::ProgramCommonWindow, "ComP", 11), "NORM");
    Apply(0, 11, 0, 5);
    EXPECT_EQ(rec.Caption(V::ProgramCommonWindow, "ComP", 11), "5");
    Apply(0, 25, 0, 2);
    EXPECT_EQ(rec.Caption(V::ProgramCommonWindow, "ComP", 25), "C");

    Apply(0, 1, 0, 1);  // DOUBLE
    EXPECT_EQ(state.program.ProgramOscillatorMode, OscModeDouble);
    EXPECT_EQ(rec.Value(V::ProgramPanel, "GrpBMd", 1, K::Highlight), 1);
    // The buttons act as a group, so choosing one mode must also put out the highlight of the
    // other.
    EXPECT_EQ(rec.Value(V::ProgramPanel, "GrpBMd", 0, K::Highlight), 0);
    EXPECT_EQ(rec.Value(V::ProgramPanel, "VoiceH", 1, K::Enabled), 1);
    // Drum mode uses a single voice: the second voice's control, enabled by DOUBLE above, has to
    // be disabled again.
    Apply(0, 1, 0, 2);  // DRUM
    EXPECT_EQ(rec.Value(V::ProgramPanel, "VoiceH", 1, K::Enabled), 0);
    EXPECT_EQ(rec.Value(V::ProgramPanel, "SSEdit", -1, K::Visible), 1);
    EXPECT_EQ(rec.Value(V::ProgramPanel, "LMode", -1, K::Visible), 0);
    EXPECT_TRUE(rec.HasOp(V::MultisampleSelector, ViewOperation::Hide));
}

TEST_F(ProgramDisplays, MultisampleCaptionsFollowTheMode) {
    ProgramEditorControl panel(state);
    // Past the last name the caption falls back to the bare number, while 7 below is padded to
    // three digits and followed by its name.
    panel.oVoiceH(0, 425);  // above the ROM bank's 424 names
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "VoiceH", 0), " ROM:425");
    panel.oVoiceL(1, 7);
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "VoiceL", 1), " ROM:007 E.P.-FM 3 LP");
    Apply(2, 0, 0, 100);  // a bank code without names shows the number
    Apply(2, 1, 0, 5);
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "VoiceH", 0), " EX :5");
    // Back to bank 0, so that the nameless bank does not carry over into the drum checks.
    Apply(2, 0, 0, 0);

    panel.PROGRAMMODE(OscModeDrum);
    rec.Clear();
    // A kit other than 12, so that the change below is visible.
    state.selection.CurrentDrumKit = 3;
    Apply(2, 1, 0, 12);
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "DrumName", -1), "DrumKitName(12)");
    // In drum mode the multisample caption is blanked and the kit name appears in its own field.
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "VoiceH", 0), "");
    EXPECT_EQ(state.selection.CurrentDrumKit, 12);
    rec.Clear();
    Apply(15, 1, 0, 20);  // the same on oscillator 2 names no kit
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "VoiceH", 1), "");
    EXPECT_FALSE(rec.Caption(V::ProgramPanel, "DrumName", -1).has_value());
    Apply(2, 1, 0, 100);  // no kit 100: the current kit stays
    EXPECT_EQ(state.selection.CurrentDrumKit, 12);

    panel.PROGRAMMODE(3);
    rec.Clear();
    // In mode 3 the call writes no caption at all, unlike drum mode, which writes an empty one.
    panel.oVoiceH(0, 5);
    EXPECT_FALSE(rec.Caption(V::ProgramPanel, "VoiceH", 0).has_value());
}

TEST_F(ProgramDisplays, SlidersMoveOnlyDuringARefresh) {
    // Outside a refresh the captions follow but no slider value is set; pan 64 is the centre. The
    // next change runs under the flag and moves its slider as well.
    Apply(14, 0, 0, 64, /*refreshing=*/false);
    EXPECT_EQ(rec.CountKind(K::Value), 0u);
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "PanV", 0), "CNT");
    EXPECT_EQ(rec.Caption(V::OutputMixWindow, "TPv", 0), "CNT");
    Apply(27, 3, 0, 40);
    EXPECT_EQ(rec.Caption(V::OutputMixWindow, "TBv", 3), "40");
    EXPECT_EQ(rec.Value(V::OutputMixWindow, "TBh", 3), 40);
}

TEST_F(ProgramDisplays, BankAndOscillatorSelection) {
    ProgramEditorControl panel(state);
    panel.ChangeOSC(1);
    EXPECT_EQ(state.selection.CurrentOscillator, 1);
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "LMode", -1), "OSC 2");
    panel.ChangeBank(2);
    EXPECT_EQ(state.selection.CurrentProgramPosition.bank, 2);
    EXPECT_TRUE(rec.HasOp(V::ProgramPanel, ViewOperation::ChangeBank));
    panel.VoiceHCap(1, "Strings");
    EXPECT_EQ(rec.Caption(V::ProgramPanel, "VoiceH", 1), "Strings");
    // There are two oscillators, 0 and 1; an index of 2 is ignored and the selection stays.
    panel.ChangeOSC(2);
    EXPECT_EQ(state.selection.CurrentOscillator, 1);
}

}  // namespace
}  // namespace qorvane
