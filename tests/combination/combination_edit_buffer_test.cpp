// Loading a whole combination into the editor: every section stored, every grid text made from
// its bytes, and the record built back unchanged.
#include "combination/combination_edit_buffer.h"

#include <gtest/gtest.h>

#include "combination/combination_editor_control.h"
#include "combination/timbre_grid.h"
#include "combination_test_state.h"
#include "core/link/received_dumps.h"
#include "effects/editor/edit_sections.h"
#include "support/editor_recorder.h"
#include "support/random_bytes.h"

using namespace qorvane;
using namespace qorvane::testing;
using V = EditorView;

namespace {

// Positions in the record count from 1. Eight timbres of 28 bytes run from 129 to 352, which is
// also the last byte of the 352-byte record.
constexpr int kTimbreStart = 129, kStride = 28;

// Record position of byte `k` (1-based) of timbre `t`.
int TimbreByte(int t, int k) {
    // `t` counts from 0 while `k` counts from 1, hence the -1: byte 9 of timbre 2 is 129 + 56 + 8
    // = 193.
    return kTimbreStart + kStride * t + k - 1;
}

struct CombinationEngine : ::testing::Test {
    CombinationEngine() { PrepareCombinationState(state); }
    // Goes through the full display path, so grid, captions and windows are filled as well as the
    // sections.
    void Load(const Bytes& record) { ShowCurrentCombination(state, record); }
    const TimbreGrid& Grid() const { return state.combination.PrGrid; }

    AppState state;
};

// Every cell of a timbre row is made from its bytes; one case per reading the row relies on.
TEST_F(CombinationEngine, LoadShowsEachTimbreFieldAsItsText) {
    // `bytes` are set on top of an initial combination, so a case names just the bytes its cell
    // depends on.
    struct Case {
        std::vector<std::pair<int, int>> bytes;  // (byte of timbre 2, value)
        int column;
        std::string text;
    };
    // Bytes 9 and 10 form one signed 16-bit value, high byte first: 0xFF9C reads as -100 and
    // 0x0105 as 261. Single signed bytes wrap at 256, so 232 shows as -24, while 231, which is
    // -25, shows as "PRG". Byte 3 packs two fields: 16 + 3 * 32 has 16 in its low five bits, shown
    // as "G", and 3 in its upper three, shown as "EXT2".
    const Case cases[] = {
        {{{9, 0xFF}, {10, 0x9C}}, 19, "-100"},
        {{{9, 0x01}, {10, 0x05}}, 19, "261"},
        {{{9, 0x04}, {10, 0xB0}}, 19, "1200"},
        {{{9, 0x00}, {10, 0x00}}, 19, "0"},
        {{{7, 231}}, 20, "PRG"},
        {{{8, 232}}, 18, "-24"},
        {{{21, 255}}, 23, "PRG"},
        {{{21, 0}}, 23, "OFF"},
        {{{2, 4}}, 1, "GM"},
        {{{2, 1}, {1, 7}}, 2, "007"},
        {{{3, 16 + 3 * 32}}, 5, "G"},
        {{{3, 16 + 3 * 32}}, 9, "EXT2"},
        {{{27, 0x52}}, 26, "16"},
        {{{27, 0x52}}, 27, "40"},
        {{{18, 0x80}}, 35, "ENA"},
        {{{19, 0x01}}, 36, "ENA"},
    };
    for (const Case& c : cases) {
        // A fresh record for each case keeps the bytes of one case from reaching the next.
        Bytes record = MakeInitialCombination();
        for (auto [k, v] : c.bytes) SetByte(record, TimbreByte(2, k), v);
        Load(record);
        // Row 0 holds the captions, so timbre 2, counted from 0, is found in row 3.
        EXPECT_EQ(Grid().Cell(3, c.column), c.text) << "column " << c.column;
    }
}

TEST_F(CombinationEngine, LoadShowsTempoProgramNamesAndTheCategory) {
    // The programs go into the store before the load, because the load looks up each timbre's name
    // and category there.
    StoreProgram(state, 1, 7, "Grand Piano", 3);
    StoreProgram(state, 4, 0, "GM Piano", 5);
    Bytes record = MakeInitialCombination();
    SetByte(record, 97, 120);
    SetByte(record, 119, 0x20 + 9);  // category 9, MOSS bus 2
    SetByte(record, TimbreByte(0, 1), 7);
    SetByte(record, TimbreByte(0, 2), 1);
    SetByte(record, TimbreByte(1, 1), 0);
    SetByte(record, TimbreByte(1, 2), 4);  // the GM bank
    // With no stored program to look up, the bank text still appears, but the name and category
    // cells must come out empty instead of keeping older text.
    SetByte(record, TimbreByte(2, 2), 7);  // a variation bank: no program stored there
    // The recorder has to exist before the load, or the captions sent during it would be missed.
    EditorRecorder rec(state);
    Load(record);

    EXPECT_EQ(rec.Caption(V::CombinationPanel, "ParV", 96), "120 bmp");
    // The low four bits of 0x29 give the category 9; the 0x20 above them must not leak into the
    // caption.
    EXPECT_EQ(rec.Caption(V::CombinationWindow, "Cat", -1), "CmbCat9");
    EXPECT_TRUE(rec.HasOp(V::CombinationCommonWindow, ViewOperation::UpDateMe));
    // Columns 1 to 4 are bank, program number, name and category. Column 0 is skipped because it
    // holds the timbre's number.
    const std::vector<std::string> row1(Grid().cells[1].begin() + 1, Grid().cells[1].begin() + 5);
    EXPECT_EQ(row1, (std::vector<std::string>{"B", "007", "Grand Piano     ", "PrgCat3"}));
    EXPECT_EQ(Grid().Cell(2, 3), "GM Piano        ");
    EXPECT_EQ(Grid().Cell(2, 4), "PrgCat5");
    EXPECT_EQ(Grid().Cell(3, 1), "g 3");
    EXPECT_EQ(Grid().Cell(3, 3), "");
    EXPECT_EQ(Grid().Cell(3, 4), "");
    // The grid's rows and captions are the control's.
    EXPECT_EQ(Grid().Cell(8, 0), "08");
    EXPECT_EQ(Grid().Cell(0, 3), "Patch Name");
    EXPECT_EQ(Grid().Cell(0, 5), "Chn");
    EXPECT_EQ(Grid().Cell(0, 43), "OthF");
    // The cells went out to the panel as the grid holds them.
    EXPECT_EQ(rec.Last(V::CombinationPanel, "PrGrid", 1, ControlChange::Kind::Cell)->value, 43);
}

TEST_F(CombinationEngine, PartLabelsFollowOnlyTheCurrentTimbre) {
    StoreProgram(state, 0, 5, "Third", 2);
    // The selection counts from 0, so 3 is shown as " 04" in the first label.
    state.selection.CurrentTimbre = 3;
    Bytes record = MakeInitialCombination();
    SetByte(record, TimbreByte(3, 1), 5);
    SetByte(record, TimbreByte(3, 2), 0);
    EditorRecorder rec(state);
    Load(record);
    // Gathers the `PartLab` texts in the order they were sent. Comparing the complete list also
    // fails if another timbre writes a label, which a check of the final texts could miss.
    std::vector<std::string> labels;
    for (const ControlChange& c : rec.changes)
        if (c.control == "PartLab") labels.push_back(c.text);
    EXPECT_EQ(labels,
              (std::vector<std::string>{" 04", " A", " 005", " Third           ", " PrgCat2"}));
}

TEST_F(CombinationEngine, TheZoneLinesOfEveryTimbreAreDrawnOnLoad) {
    Bytes record = MakeInitialCombination();
    // The four limits get different values, so a mix-up of upper and lower, or of the two kinds of
    // zone, would show.
    SetByte(record, TimbreByte(6, 22), 72);
    SetByte(record, TimbreByte(6, 23), 36);
    SetByte(record, TimbreByte(6, 25), 100);
    SetByte(record, TimbreByte(6, 26), 10);
    EditorRecorder rec(state);
    Load(record);
    // Looks up the argument of a recorded drawing call, not a caption or a control value. Index 6
    // is the timbre, counted from 0.
    auto call = [&](const char* line) {
        return rec.Value(V::CombinationPanel, line, 6, ControlChange::Kind::Call);
    };
    EXPECT_EQ(call("LimU"), 72);
    EXPECT_EQ(call("LimL"), 36);
    EXPECT_EQ(call("VimT"), 100);
    EXPECT_EQ(call("VimB"), 10);
}

TEST_F(CombinationEngine, TheArpeggiatorWindowIsRefreshedForTheCurrentArpeggiatorOnly) {
    Bytes record = MakeInitialCombination();
    // The pattern number is wider than a byte: position 109 holds the low eight bits and bit 5 of
    // position 110 adds 256, so 44 + 256 = 300.
    SetByte(record, 109, 44);  // arpeggiator B, pattern 300
    SetBits(record, 110, 5, 5, 1);
    for (int current : {0, 1}) {
        state.selection.CurrentArpeggiator = current;
        // A new recorder on each pass counts the refreshes of that load alone. One refresh is
        // right whichever arpeggiator is current; two would mean that both had refreshed the
        // window.
        EditorRecorder rec(state);
        Load(record);
        EXPECT_EQ(rec.Caption(V::CombinationPanel, "ParV", 108), "ArpPatternName(300)");
        long updates = std::count_if(rec.ops.begin(), rec.ops.end(), [](const auto& o) {
            return o.view == V::ArpeggiatorWindow && o.op == ViewOperation::UpdateArp;
        });
        EXPECT_EQ(updates, 1) << current;
    }
}

// Whatever the bytes, a load stores every section, and the record builds back unchanged.
TEST_F(CombinationEngine, RandomRecordsBuildBackUnchanged) {
    // The same state is reused for all 200 records, so anything left over from the previous load
    // would also break the comparison. The seed printed on failure identifies the record.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        const Bytes record = RandomBytes(352, seed);
        Load(record);
        ASSERT_EQ(BuildCombinationRecord(state), record) << seed;
        ASSERT_EQ(state.EditorMemory.CurrentCombinationRecord, record);
        // The refresh flag has to be down again after a load, even when the bytes hold values that
        // no field offers.
        ASSERT_FALSE(state.RefreshInProgress);
    }
}

TEST_F(CombinationEngine, AShortRecordStillHandsOnEverySection) {
    // Timbre 0 starts at 129, so 140 bytes leave it 12 and leave the later timbres none. The
    // record is rebuilt at its short length, without padding.
    const Bytes record = RandomBytes(140, 7);  // ends inside timbre 0
    LoadCombinationSections(state, record);
    EXPECT_EQ(BuildCombinationRecord(state), record);
    EXPECT_EQ(state.combination.EditBuffer.timbres[0].size(), 12u);
    EXPECT_TRUE(state.combination.EditBuffer.timbres[1].empty());
}

TEST_F(CombinationEngine, TheCategoryMenuKeepsTheMossBusBits) {
    Bytes record = MakeInitialCombination();
    // The low four bits are the category, here 5, and the upper bits are 3. Choosing 12 must give
    // 0x3C, with the upper part unchanged.
    SetByte(record, 119, 0x35);
    Load(record);
    EditorRecorder rec(state);
    ChangeCombinationCategory(state, 12);
    EXPECT_EQ(GetByte(state.combination.EditBuffer.common, 1), 0x3C);
    EXPECT_EQ(rec.Caption(V::CombinationWindow, "Cat", -1), "CmbCat12");
    // 16 does not fit in four bits. It is ignored, as writing it would spill into the bus bits.
    ChangeCombinationCategory(state, 16);
    EXPECT_EQ(GetByte(state.combination.EditBuffer.common, 1), 0x3C);
}

TEST(TimbreGrid, BankTextsRowMapAndRowValues) {
    const std::pair<int, std::string> banks[] = {{0, "A"},    {3, "D"},    {4, "GM"},   {5, "g 1"},
                                                 {13, "g 9"}, {14, "g d"}, {15, "x- A"}};
    // Banks below 4 are letters, 4 is "GM", and 5 to 13 are numbered from 1, so 13 gives "g 9".
    for (const auto& [bank, text] : banks) EXPECT_EQ(TimbreBankText(bank, 4), text) << bank;

    EXPECT_EQ(TimbreRowMap(0), 4);
    EXPECT_EQ(TimbreRowMap(14), 11);
    EXPECT_EQ(TimbreRowMap(38), 30);
    // Indexes run from 0 to 38. On either side the map returns an empty optional, so callers must
    // check before using the column.
    EXPECT_EQ(TimbreRowMap(39), std::nullopt);
    EXPECT_EQ(TimbreRowMap(-1), std::nullopt);

    Bytes timbre(28, '\0');
    SetByte(timbre, 21, 255);
    SetByte(timbre, 9, 0xFF);
    SetByte(timbre, 10, 0x9C);
    SetByte(timbre, 7, 231);
    SetByte(timbre, 3, 0x70);
    EXPECT_EQ(TimbreRowValue(timbre, 18), -1);
    EXPECT_EQ(TimbreRowValue(timbre, 14), -100);
    // Byte 7 holds 231, and 231 - 256 = -25. The raw number is returned here, where the grid shows
    // the text "PRG".
    EXPECT_EQ(TimbreRowValue(timbre, 15), -25);
    EXPECT_EQ(TimbreRowValue(timbre, 0), 16);
    EXPECT_EQ(TimbreRowValue(timbre, 4), 3);
    // An empty timbre, as a short record leaves behind, reads as 0.
    EXPECT_EQ(TimbreRowValue(Bytes(), 14), 0);
}

TEST_F(CombinationEngine, SharedWindowsReachTheCombinationInItsModes) {
    CombinationEditBuffer& b = state.combination.EditBuffer;
    for (int mode : {ModeCombinationPlay, ModeCombinationEdit}) {
        // Addresses are compared, not contents: a shared window must edit the combination's own
        // section, not a copy.
        EXPECT_EQ(EditSectionOfMode(state, mode, EditSection::EffectSlot, 5), &b.effectSlots[5]);
        EXPECT_EQ(EditSectionOfMode(state, mode, EditSection::MasterEq), &b.masterEq);
        EXPECT_EQ(EditSectionOfMode(state, mode, EditSection::Common), &b.common);
    }
    for (int mode : {ModeCombinationEdit, ModeSequencer})
        EXPECT_EQ(EffectSwitchesOfMode(state, mode), &state.effects.CombinationEffectSwitches);
    // Play mode reaches the sections but has no effect switches, so callers have to handle null
    // here.
    EXPECT_EQ(EffectSwitchesOfMode(state, ModeCombinationPlay), nullptr);
}

}  // namespace
