// The arpeggiator, insert routing, master effect and master EQ appliers of the combination:
// each change writes exactly its bytes and tells the panel and the windows that show it.
#include <gtest/gtest.h>

#include "combination_appliers_fixture.h"
#include "effects/codec/effect_blocks.h"
#include "support/editor_recorder.h"

using namespace qorvane;
using namespace qorvane::testing;
using V = EditorView;
using Kind = ControlChange::Kind;

namespace {

// Record positions of the sections.
constexpr int Ifx = 17, Mfx1 = 41, Mfx2 = 61, Chain = 83, Eq = 85, ArpCommon = 97, ArpA = 99,
              ArpB = 109;

}  // namespace

TEST_F(CombinationAppliers, EffectArpAndEqChangesWriteTheirBytes) {
    // `hi` and `lo` are the two 7-bit halves of the value: 1 and 72 make 128 + 72 = 200. Negative
    // values wrap at 16384, so 127 and 92 make 16348, which is -36 and is stored as the byte 220.
    struct Case {
        int page, parameter, hi, lo;
        std::map<int, int> bytes;  // record position -> value after
    };
    const Bytes r = BuildCombinationRecord(state);
    // Builds the expected byte for a field that shares its byte: the masked bits are replaced and
    // the others keep what the starting record has.
    auto with = [&](int pos, int mask, int bits) {
        return (GetByte(r, pos) & ~mask) | bits;
    };
    // A pattern number touches two bytes. 2 and 44 make 300, so the low byte is 44 and bit 5 of
    // the next byte is set; pattern 7 must clear that bit again.
    const Case cases[] = {
        {9, 0, 1, 72, {{ArpCommon, 200}}},
        {9, 2, 0, 1, {{ArpCommon + 1, with(ArpCommon + 1, 0x02, 0x02)}}},
        {10, 0, 2, 44, {{ArpA, 44}, {ArpA + 1, with(ArpA + 1, 0x20, 0x20)}}},
        {10, 0, 0, 7, {{ArpA, 7}, {ArpA + 1, with(ArpA + 1, 0x20, 0)}}},
        {10, 4, 1, 1, {{ArpA + 3, 129}}},
        {11, 5, 127, 78, {{ArpB + 4, 206}}},
        {11, 7, 0, 1, {{ArpB + 5, with(ArpB + 5, 0x02, 0x02)}}},
        {11, 13, 0, 90, {{ArpB + 9, 90}}},
        {12, 1, 0, 0, {{Ifx + 17, with(Ifx + 17, 0x40, 0)}}},
        {12, 3, 0, 7, {{Ifx + 21, 7}}},
        {12, 5, 0, 99, {{Ifx + 23, 99}}},
        {14, 3, 0, 1, {{Mfx2 + 17, with(Mfx2 + 17, 0x40, 0x40)}}},
        {14, 5, 0, 33, {{82, 33}}},
        {14, 6, 0, 1, {{Chain, with(Chain, 0x08, 0x08)}}},
        {14, 8, 0, 2, {{Chain, with(Chain, 0x03, 0x02)}}},
        {14, 9, 0, 101, {{84, 101}}},
        {14, 12, 0, 16, {{Eq + 9, 16}}},
        {17, 0, 127, 92, {{Eq, 220}}},
        {17, 5, 1, 67, {{Eq + 5, 195}}},
        {17, 11, 0, 3, {{Eq + 11, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " parameter " +
                     std::to_string(c.parameter));
        // Reloading the starting record undoes the previous case, so each comparison sees a single
        // change.
        ShowCurrentCombination(state, r);
        Apply(c.page, c.parameter, c.hi, c.lo);
        ExpectBytes(r, c.bytes);
    }
}

TEST_F(CombinationAppliers, ValuesOutsideTheirFieldChangeNothing) {
    const Bytes before = BuildCombinationRecord(state);
    EditorRecorder rec(state);
    Apply(12, 0, 0, 103);  // no such effect type
    Apply(14, 0, 0, 120);
    Apply(14, 1, 0, 103);
    Apply(17, 12, 0, 5);  // beyond the 12-byte EQ section
    Apply(12, 6, 0, 18);  // beyond "All Routed"
    Apply(14, 10, 0, 40);
    // Parameter 13 already reaches the tenth and last byte of an arpeggiator section, so 14 has no
    // byte to go to.
    Apply(10, 14, 0, 5);
    Apply(9, 4, 0, 1);
    EXPECT_EQ(BuildCombinationRecord(state), before);
    // A refused value must not be shown either, or the windows would disagree with the buffer.
    EXPECT_TRUE(rec.changes.empty());
}

TEST_F(CombinationAppliers, ATypeChangeKeepsTheRoutingBytes) {
    const Bytes before = BuildCombinationRecord(state);
    EditorRecorder rec(state);
    Apply(12, 0, 0, 5);
    const Bytes after = BuildCombinationRecord(state);
    // Choosing a type replaces the first 20 bytes of the insert effect with that type's defaults.
    // The four routing bytes after them, from position 37, belong to the combination and must
    // survive.
    EXPECT_EQ(GetSpan(after, Ifx, EffectBlockSize), DefaultEffectBlock(5));
    EXPECT_EQ(GetSpan(after, Ifx + 20, 4), GetSpan(before, Ifx + 20, 4));
    EXPECT_EQ(rec.Caption(V::CombinationPanel, "ParV", 32),
              state.names.EffectTypeNames[5]);

    // Parameter 1 of page 14 is the type of the second master effect, which is slot 6; slot 5 is
    // the first.
    Apply(14, 1, 0, 7);
    EXPECT_EQ(EffectTypeOf(state.combination.EditBuffer.effectSlots[6]), 7);
    EXPECT_EQ(rec.Caption(V::CombinationPanel, "ParV", 76), state.names.EffectTypeNames[7]);
}

TEST_F(CombinationAppliers, AControlChannelKeepsTheSwitchBits) {
    Bytes& ifx = state.combination.EditBuffer.effectSlots[0];
    // 0x50 has one bit inside the channel field and one above it. The channel takes the low five
    // bits, so writing 3 clears 0x10, keeps 0x40 and gives 0x43.
    SetByte(ifx, EffectControlByte, 0x50);
    EditorRecorder rec(state);
    Apply(12, 6, 0, 3);
    EXPECT_EQ(GetByte(ifx, EffectControlByte), 0x43);
    EXPECT_EQ(rec.Caption(V::EffectWindow, "MidiCnt", -1, 0),
              state.names.ControlChannelNames[3]);
    // 17 needs the fifth bit of the field, so a four-bit mask would fail here.
    Apply(14, 11, 0, 17);
    EXPECT_EQ(EffectControlChannel(state.combination.EditBuffer.effectSlots[6]), 17);
    Apply(14, 12, 0, 16);
    EXPECT_EQ(rec.Caption(V::MasterEqWindow, "PMv", 2), " Global Channel");
}

TEST_F(CombinationAppliers, TheChainAndTheSwitchesReachFlowMixerAndTheMasterWindows) {
    EditorRecorder rec(state);
    Apply(14, 6, 0, 1);
    for (V w : {V::CombinationFlow, V::CombinationMixer}) {
        EXPECT_EQ(rec.Value(w, "ParCH", -1, Kind::Picture), 1);
        EXPECT_EQ(rec.Last(w, "ParCH", -1, Kind::Tag)->text, "1");
        // The picture and the tag use 1 for on, but the drawing call is given -1.
        EXPECT_EQ(rec.Value(w, "SetChainOn", -1, Kind::Call), -1);
    }
    // Both master effect windows show the chain switch, because the chain joins the two effects.
    for (int slot : {5, 6})
        EXPECT_EQ(rec.Value(V::EffectWindow, "CHainON", -1, Kind::Picture, slot), 1);

    // One switch is held in the state and drawn in three places, each with its own index: 33 on
    // the panel, 0 on the mixer, and the effect window of slot 0.
    Apply(12, 1, 0, 1);
    EXPECT_EQ(state.effects.CombinationEffectSwitches[0], 1);
    EXPECT_EQ(rec.Value(V::CombinationPanel, "ParS", 33, Kind::Picture), 1);
    EXPECT_EQ(rec.Value(V::CombinationMixer, "ParS", 0, Kind::Picture), 1);
    EXPECT_EQ(rec.Value(V::EffectWindow, "S_Ci", -1, Kind::Picture, 0), 1);

    // Bus value 7 reads "OFF" as text, while the line drawing still receives the raw 7.
    Apply(12, 3, 0, 7);
    EXPECT_EQ(rec.Caption(V::CombinationFlow, "iBusIFX", 0), "OFF");
    EXPECT_EQ(rec.Value(V::CombinationFlow, "SetIFXLines", 0, Kind::Call), 7);
    Apply(14, 9, 0, 88);
    EXPECT_EQ(rec.Caption(V::CombinationFlow, "iChainLev", -1), "88");
    EXPECT_EQ(rec.Value(V::CombinationMixer, "iChainLevKn", -1), 88);
}

TEST_F(CombinationAppliers, TheEqShowsOnTheEqWindowAndTheMixer) {
    EditorRecorder rec(state);
    Apply(17, 0, 127, 92);
    Apply(17, 5, 1, 67);
    for (V w : {V::MasterEqWindow, V::CombinationMixer}) {
        // Gain is kept in half-decibel steps: -36 is written as -18.0 dB, and the knob takes the
        // raw -36.
        EXPECT_EQ(rec.Caption(w, "PGain", 0), "-18.0 dB ");
        EXPECT_EQ(rec.Value(w, "KGain", 0), -36);
        // For the frequency the text comes from a lookup of the stored value, 195 here, and the
        // knob again takes the raw number.
        EXPECT_EQ(rec.Caption(w, "PFrq", 2), "20000 Hz ");
        EXPECT_EQ(rec.Value(w, "KFrq", 2), 195);
    }
}

TEST_F(CombinationAppliers, TheArpeggiatorWindowFollowsOnlyTheArpeggiatorItShows) {
    EditorRecorder rec(state);
    state.selection.CurrentArpeggiator = 0;
    // Page 11 belongs to arpeggiator B, index 1, so nothing may reach the window while it shows A.
    // This check comes first because the recorder keeps everything sent afterwards.
    Apply(11, 10, 0, 60);
    EXPECT_FALSE(rec.Caption(V::ArpeggiatorWindow, "ArpP", 10));
    state.selection.CurrentArpeggiator = 1;
    Apply(11, 10, 0, 60);
    EXPECT_EQ(rec.Caption(V::ArpeggiatorWindow, "ArpP", 10), "C4");

    // A pattern change for A still updates the current pattern and the panel, but not the window's
    // pattern name, since the window now shows B.
    Apply(10, 0, 2, 44);
    EXPECT_EQ(state.selection.CurrentPattern, 300);
    EXPECT_EQ(rec.Caption(V::CombinationPanel, "ParV", 98), "ArpPatternName(300)");
    EXPECT_FALSE(rec.Caption(V::ArpeggiatorWindow, "PtName", -1));

    // The tempo is common to both arpeggiators, so the panel and the window are told whichever one
    // is current.
    Apply(9, 0, 1, 72);
    EXPECT_EQ(rec.Caption(V::CombinationPanel, "ParV", 96), "200 bmp");
    EXPECT_EQ(rec.Caption(V::ArpeggiatorWindow, "ParV", 96), "200 bmp");
    EXPECT_EQ(rec.Value(V::CombinationPanel, "TPs", 96), 200);
    Apply(9, 3, 0, 1);
    EXPECT_EQ(state.combination.ArpSwitchStates[2], 1);
    EXPECT_EQ(rec.Value(V::ArpeggiatorWindow, "ArpSS", -1, Kind::Picture), 1);
    Apply(9, 2, 0, 1);  // arpeggiator A runs; the window shows B
    EXPECT_EQ(rec.Value(V::CombinationPanel, "ArpS", 1, Kind::Picture), 1);
    // The panel's switch must be the last change recorded; a window update for the wrong
    // arpeggiator would come after it.
    EXPECT_EQ(rec.changes.back().control, "ArpS");
}

TEST_F(CombinationAppliers, ALoadDrawsTheSignalFlowAndTheMixerFillDrawsItsKnobs) {
    Bytes record = BuildCombinationRecord(state);
    SetByte(record, T(2, 17), 9);                  // timbre 2 to bus 3/4
    SetByte(record, Ifx + 21, 3);                  // insert effect to bus 3
    SetByte(record, Chain, 0x08 | 0x04 | 0x01);    // chain on, MFX 2 first, L ONLY
    SetByte(record, T(5, 3), 0x10);                // timbre 5 on the global channel
    EditorRecorder rec(state);
    ShowCurrentCombination(state, record);
    EXPECT_EQ(rec.Value(V::CombinationFlow, "SetBusLines", 2, Kind::Call), 9);
    EXPECT_EQ(rec.Value(V::CombinationFlow, "SetIFXLines", 0, Kind::Call), 3);
    EXPECT_EQ(rec.Caption(V::CombinationFlow, "iBusIFX", 0), "3");
    // The chain byte is 0x0D. 0x08 turns the chain on, passed as -1, and the low two bits give the
    // signal choice 1, "L ONLY".
    EXPECT_EQ(rec.Value(V::CombinationFlow, "SetChainOn", -1, Kind::Call), -1);
    EXPECT_EQ(rec.Value(V::CombinationFlow, "SetChainValue", -1, Kind::Call), 1);
    EXPECT_EQ(rec.Caption(V::CombinationFlow, "iChainSig", -1), "L ONLY");
    EXPECT_EQ(rec.Caption(V::CombinationFlow, "iLev", 4), Cell(5, 6));
    // A load fills the flow window but not the mixer's levels; those are drawn by the separate
    // mixer fill below.
    EXPECT_FALSE(rec.Caption(V::CombinationMixer, "iLev", 4));

    CombinationEditorControl(state).UpdateCmb_Mixer();
    EXPECT_FALSE(state.RefreshInProgress);
    // Channel 16 is the global channel. The mixer writes "GBL" where the grid writes "G".
    EXPECT_EQ(rec.Caption(V::CombinationMixer, "PartCh", 5), "GBL");
    EXPECT_EQ(rec.Value(V::CombinationMixer, "iSend1Kn", 3), GetByte(record, T(3, 13)));
    EXPECT_EQ(rec.Value(V::CombinationMixer, "iReturnKn", 1), GetByte(record, 82));
    // The mixer's bank label joins two grid cells, so it depends on the load having filled the
    // grid first.
    EXPECT_EQ(rec.Caption(V::CombinationMixer, "PartBn", 0), Cell(1, 1) + Cell(1, 2));
}
