// The common and timbre appliers: each change writes exactly the bytes of its field, rewrites
// the grid cell that shows it and tells the windows that show it; nothing else of the record
// moves. The same appliers serve a family of sixteen parts on other pages.
#include <gtest/gtest.h>

#include <map>

#include "app/app_state.h"
#include "combination/combination_edit_buffer.h"
#include "combination/combination_editor_control.h"
#include "combination/timbre_fields.h"
#include "combination_appliers_fixture.h"
#include "core/link/received_dumps.h"
#include "core/link/sysex_senders.h"
#include "core/refresh_guard.h"
#include "support/editor_recorder.h"
#include "support/random_bytes.h"

using namespace qorvane;
using namespace qorvane::testing;
using V = EditorView;
using Kind = ControlChange::Kind;


// Page 0 is the common part and the timbres follow from page 1, so page 4 is timbre 3 counted from
// 0. The grid's row 0 is not a timbre either, which makes the row equal to the page: the cells are
// read from row 4.
TEST_F(CombinationAppliers, TimbreChangesWriteTheirFieldAndTheirCell) {
    struct Case {
        int parameter, hi, lo;
        std::map<int, int> bytes;  // by byte of timbre 3 (page 4)
        int column;
        std::string text;
    };
    // hi and lo are the 7-bit halves of a 14-bit two's complement value. 127, 28 is 127 * 128 + 28
    // = 16284, and minus 16384 that is -100, stored in two bytes as 0xFF 0x9C; 9, 48 is 1200, or
    // 0x04B0. In a single byte, 127, 104 is -24 and becomes 256 - 24 = 232. Some values show as a
    // word instead of a number, such as -1 as "PRG" in column 23.
    const Case cases[] = {
        {11, 127, 28, {{9, 0xFF}, {10, 0x9C}}, 19, "-100"},
        {11, 9, 48, {{9, 0x04}, {10, 0xB0}}, 19, "1200"},
        {9, 127, 127, {{21, 255}}, 23, "PRG"},
        {9, 0, 0, {{21, 0}}, 23, "OFF"},
        {10, 127, 104, {{8, 232}}, 18, "-24"},
        {12, 127, 103, {{7, 231}}, 20, "PRG"},
        {2, 0, 99, {{6, 99}}, 6, "99"},
        {13, 0, 97, {{11, 97}}, 8, "KeyOff"},
        {40, 0, 11, {{17, 11}}, 16, "1/2"},
        {37, 0, 2, {}, 27, "16"},
        {22, 0, 1, {}, 35, "ENA"},
        {30, 0, 0, {}, 43, "DIS"},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, because the cases run on one record and the earlier changes
        // stay in it.
        const Bytes before = BuildCombinationRecord(state);
        Apply(4, c.parameter, c.hi, c.lo);
        std::map<int, int> expected;
        // T turns a byte of a timbre into a record position: byte 9 of timbre 3 is 129 + 28 * 3 +
        // 9 - 1 = 221.
        for (auto [k, v] : c.bytes) expected[T(3, k)] = v;
        if (c.bytes.empty()) {  // a bit field: only its byte may move
            const TimbreField* f = TimbreFieldOf(c.parameter);
            // The value is read back from the changed record, so ExpectBytes merely allows this
            // byte to move. Whether the right bits were written is checked by TimbreFieldValue on
            // the next line.
            expected[T(3, f->byte)] = GetByte(BuildCombinationRecord(state), T(3, f->byte));
            EXPECT_EQ(TimbreFieldValue(state.combination.EditBuffer.timbres[3], c.parameter), c.lo);
        }
        ExpectBytes(before, expected);
        EXPECT_EQ(Cell(4, c.column), c.text) << c.parameter;
    }
}

// Byte 3 of a timbre holds the status in its upper three bits and the channel in the lower five.
// An applier that wrote the whole byte would wipe the status.
TEST_F(CombinationAppliers, AChannelKeepsTheStatusBitsAndShowsGlobal) {
    SetByte(state.combination.EditBuffer.timbres[3], 3, 0x40 + 5);  // status EXT, channel 6
    EditorRecorder rec(state);
    Apply(4, 4, 0, 16);
    EXPECT_EQ(GetByte(state.combination.EditBuffer.timbres[3], 3), 0x40 + 16);
    EXPECT_EQ(Cell(4, 5), "G");
    EXPECT_EQ(rec.Caption(V::CombinationMixer, "PartCh", 3), "GBL");
    Apply(4, 4, 0, 2);
    // Channels are stored from 0, so 2 shows as channel 3. The value 16 lies past the sixteen
    // channels and stands for the global one.
    EXPECT_EQ(rec.Caption(V::CombinationMixer, "PartCh", 3), "Ch.3");
    // A value wider than the field is reduced to it; the status stays.
    Apply(4, 4, 0, 0x7F);
    // 0x7F cut to five bits is 0x1F, or 31, and the status 0x40 is still above it.
    EXPECT_EQ(GetByte(state.combination.EditBuffer.timbres[3], 3), 0x40 + 31);
}

TEST_F(CombinationAppliers, AProgramChangeOnAnotherTimbreRewritesItsRowOnly) {
    StoreProgram(state, 2, 12, "Strings", 4);
    // Page 6 is timbre 5, so with timbre 2 current the change falls on a timbre that is not the
    // selected one.
    state.selection.CurrentTimbre = 2;
    const Bytes before = BuildCombinationRecord(state);
    EditorRecorder rec(state);
    // For a program change hi and lo are not joined into one number: hi is the bank and lo the
    // program, written to bytes 2 and 1 of the timbre.
    Apply(6, 0, 2, 12);
    ExpectBytes(before, {{T(5, 1), 12}, {T(5, 2), 2}});
    EXPECT_EQ(Cell(6, 1), "C");
    EXPECT_EQ(Cell(6, 2), "012");
    EXPECT_EQ(Cell(6, 3), "Strings         ");
    EXPECT_EQ(Cell(6, 4), "PrgCat4");
    // Each announced change must be to row 6 of the grid. The loop would also pass with nothing
    // recorded; the cell checks above are what prove that the row was rewritten.
    for (const ControlChange& c : rec.changes) {
        EXPECT_EQ(c.view, V::CombinationPanel);
        EXPECT_EQ(c.control, "PrGrid");
        EXPECT_EQ(c.index, 6);
    }

    // On the current timbre the part labels, the Flow and the Mixer follow.
    rec.Clear();
    state.selection.CurrentTimbre = 5;
    // The same values as before, so the record does not change. The labels must be written all the
    // same, which means that they follow from the message and not from a difference in the bytes.
    Apply(6, 0, 2, 12);
    EXPECT_EQ(rec.Caption(V::CombinationPanel, "PartLab", 3), " Strings         ");
    EXPECT_EQ(rec.Caption(V::CombinationFlow, "iInst", 5), " C012  Strings         ");
    EXPECT_EQ(rec.Last(V::CombinationFlow, "iInst", 5, Kind::ToolTip)->text, "PrgCat4");
    EXPECT_EQ(rec.Caption(V::CombinationMixer, "PartBn", 5), "C012");
    EXPECT_EQ(rec.Caption(V::CombinationMixer, "PartCat", 5), "PrgCat4");

    // A bank that names no stored program still stores both bytes.
    Apply(6, 0, 9, 3);
    // Bank 9 is kept as received. The grid still gets a bank text for it, while the name cell is
    // emptied so that the previous program's name does not stay behind.
    EXPECT_EQ(GetByte(state.combination.EditBuffer.timbres[5], 2), 9);
    EXPECT_EQ(Cell(6, 1), "g 5");
    EXPECT_EQ(Cell(6, 3), "");
}

TEST_F(CombinationAppliers, ZoneLimitsMoveTheirLinesAndNoCell) {
    const Bytes before = BuildCombinationRecord(state);
    EditorRecorder rec(state);
    Apply(2, 31, 0, 60);
    // Page 2 is timbre 1, so byte 22 is at position 129 + 28 + 21 = 178.
    ExpectBytes(before, {{T(1, 22), 60}});
    EXPECT_EQ(rec.Value(V::CombinationPanel, "LimU", 1, Kind::Call), 60);
    // The limits reach the panel as calls that move a line, so no cell change may be recorded.
    EXPECT_EQ(rec.CountKind(Kind::Cell), 0u);
    Apply(2, 38, 0, 20);
    EXPECT_EQ(rec.Value(V::CombinationPanel, "VimB", 1, Kind::Call), 20);
}

TEST_F(CombinationAppliers, MixerAndFlowFollowLevelPanBusAndSends) {
    // All four changes go to page 3, timbre 2, and the recorder gathers them, so the checks can
    // follow in any order. A value may appear twice in different forms: pan 64 is the text "CNT"
    // and the knob position 64, and bus 13 is the text "OFF" and the number handed to SetBusLines.
    EditorRecorder rec(state);
    Apply(3, 2, 0, 90);
    Apply(3, 1, 0, 64);
    Apply(3, 40, 0, 13);
    Apply(3, 42, 0, 77);
    EXPECT_EQ(rec.Caption(V::CombinationFlow, "iLev", 2), "90");
    EXPECT_EQ(rec.Value(V::CombinationMixer, "iLevVs", 2), 90);
    EXPECT_EQ(rec.Caption(V::CombinationMixer, "iPan", 2), "CNT");
    EXPECT_EQ(rec.Value(V::CombinationMixer, "iPanKn", 2), 64);
    EXPECT_EQ(rec.Caption(V::CombinationFlow, "iBus", 2), "OFF");
    EXPECT_EQ(rec.Value(V::CombinationMixer, "SetBusLines", 2, Kind::Call), 13);
    EXPECT_EQ(rec.Value(V::CombinationMixer, "iSend2Kn", 2), 77);
}

TEST_F(CombinationAppliers, CommonChangesWriteTheirBits) {
    struct Case {
        int parameter, value;
        std::map<int, int> bits;  // common byte -> mask of the bits set by the change
        std::string control;
        int index;
        std::string text;
    };
    // Several parameters share a byte: 0 and 15 each have one half of byte 1, while 6, 8 and 4
    // divide byte 5 into bit 7, bit 6 and the lower six. Parameter 14 is split over two bytes, its
    // low bit in bit 7 of byte 7 and its high bit in bit 7 of byte 8. An index of -1 is used for a
    // control that has none.
    const Case cases[] = {
        {6, 1, {{5, 0x80}}, "", 0, ""},           {0, 9, {{1, 0x0F}}, "Cat", -1, "CmbCat9"},
        {15, 3, {{1, 0xF0}}, "", 0, ""},          {14, 1, {{7, 0x80}, {8, 0x80}}, "ComP", 15, "B"},
        {3, 0, {{4, 0xFF}}, "ComP", 3, "NORM"},   {4, 3, {{5, 0x3F}}, "ComP", 4, "Octave Down"},
        {8, 1, {{5, 0x40}}, "ComP", 8, "MOMENT"}, {11, 17, {{8, 0x7F}}, "", 0, ""},
        {13, 0x7F, {{10, 0xFF}}, "", 0, ""},
    };
    for (const Case& c : cases) {
        const Bytes before = state.combination.EditBuffer.common;
        EditorRecorder rec(state);
        Apply(0, c.parameter, 0, c.value);
        const Bytes& after = state.combination.EditBuffer.common;
        for (int k = 1; k <= 10; ++k) {
            const int mask = c.bits.count(k) ? c.bits.at(k) : 0;
            // Compares just the bits outside the mask, so this proves that the neighbours stayed.
            // The values inside the mask are checked after the loop.
            EXPECT_EQ(GetByte(after, k) & ~mask, GetByte(before, k) & ~mask)
                << "parameter " << c.parameter << " byte " << k;
        }
        if (!c.control.empty()) {
            const V view = c.control == "Cat" ? V::CombinationWindow : V::CombinationCommonWindow;
            EXPECT_EQ(rec.Caption(view, c.control, c.index), c.text) << c.parameter;
        }
    }
    // Read after all the cases have run on one buffer, so fields that share a byte must have
    // survived each other's writes: byte 8, for instance, holds the high bit of parameter 14 and
    // the 17 of parameter 11.
    const Bytes& common = state.combination.EditBuffer.common;
    EXPECT_EQ(GetBits(common, 5, 7, 7), 1);
    EXPECT_EQ(state.combination.CommonSwitchStates[6], 1);
    EXPECT_EQ(GetBits(common, 1, 3, 0), 9);
    EXPECT_EQ(GetBits(common, 1, 7, 4), 3);
    EXPECT_EQ(GetBits(common, 7, 7, 7) + 2 * GetBits(common, 8, 7, 7), 1);
    EXPECT_EQ(GetBits(common, 8, 6, 0), 17);
}

TEST_F(CombinationAppliers, PagesAndParametersWithoutAnApplierChangeNothing) {
    const Bytes before = BuildCombinationRecord(state);
    EditorRecorder rec(state);
    // In turn: a page past the timbres, an unknown parameter on a timbre page, an unknown one on
    // the common page, and the highest page number a 7-bit byte can carry.
    Apply(18, 0, 0, 5);
    Apply(4, 44, 0, 5);
    Apply(0, 16, 0, 5);
    Apply(127, 2, 0, 5);
    EXPECT_EQ(BuildCombinationRecord(state), before);
    EXPECT_TRUE(rec.changes.empty());
}

// Does not use the fixture, which loads a combination in its constructor. Here the edit buffer has
// no sections yet, and an applier that reached into one would have nothing to index. The record
// must also stay empty, so no section may be created by a change.
TEST(CombinationAppliersBeforeALoad, ChangeNothing) {
    AppState state;
    PrepareCombinationState(state);
    RefreshGuard guard(state);
    CombinationEditorControl control(state);
    for (int page : {0, 1, 8, 13, 15})
        control.UpdateCombiVU(MakeBytes({ModeCombinationEdit, 0, page, 0, 2, 0, 5}));
    EXPECT_TRUE(BuildCombinationRecord(state).empty());
}

// The family of sixteen parts on the song's pages: the same setters, grid and appliers.
TEST(TimbreFamily, SixteenPartsOnTheirOwnPages) {
    AppState state;
    PrepareCombinationState(state);
    CombinationEditBuffer buffer;
    const CombinationSectionTable& sections = state.model.SongSections;
    TimbreGrid grid = MakeTimbreGrid(16, state.names.TimbreParameterNames.ShortNames, false);
    int currentTrack = 0;
    // Points the shared appliers at this test's own buffer, grid and track instead of those in
    // state.combination. The checks below read these local objects directly, so they have to be
    // the very ones that the control writes to.
    const TimbreFamily song{buffer,
                            grid,
                            sections,
                            {0, 1, 51, 52, 53, 54, 55, 56, 57, 58, 59},
                            {V::CombinationPanel, V::CombinationFlow, V::CombinationMixer,
                             V::CombinationPanel, V::CombinationPanel, false, V::CombinationWindow},
                            ModeSequencer,
                            currentTrack,
                            SendSequencerParameter};
    CombinationEditorControl control(state, song);
    // 128 bytes precede the parts, and sixteen parts of 28 bytes make 448 more, 576 in all. A
    // combination with its eight timbres has 128 + 224 = 352.
    const Bytes record = RandomBytes(576, 3);
    EditorRecorder rec(state);
    control.LoadSections(record);
    EXPECT_EQ(BuildTimbreEditorRecord(buffer, 99), record);
    // Loading a song's record must not announce a category, although the same load code serves
    // combinations.
    EXPECT_FALSE(rec.Caption(V::CombinationWindow, "Cat", -1));
    EXPECT_EQ(grid.Cell(16, 0), "16");

    RefreshGuard guard(state);
    control.UpdateCombiVU(MakeBytes({ModeSequencer, 0, 16, 0, 2, 0, 90}));
    EXPECT_EQ(GetByte(buffer.timbres[15], 6), 90);
    EXPECT_EQ(grid.Cell(16, 6), "90");
    // Page 9 is part 8 counted from 0, the first one beyond a combination's eight timbres.
    control.UpdateCombiVU(MakeBytes({ModeSequencer, 0, 9, 0, 2, 0, 33}));
    EXPECT_EQ(GetByte(buffer.timbres[8], 6), 33);
    // One page past the sixteenth part. The record must keep its length, so no seventeenth part is
    // added.
    control.UpdateCombiVU(MakeBytes({ModeSequencer, 0, 17, 0, 2, 0, 33}));
    EXPECT_EQ(BuildTimbreEditorRecord(buffer, 99).size(), 576u);
    // The combination's own buffer was never touched.
    EXPECT_TRUE(state.combination.EditBuffer.timbres.empty());
}
