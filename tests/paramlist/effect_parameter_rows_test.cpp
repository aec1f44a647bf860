// The effect rows of the parameter lists: one row per descriptor of the slot's type, decoded by
// the codec's table, written into the list of the current mode with the slot's page.
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "effects/codec/effect_blocks.h"
#include "effects/codec/effect_descriptors.h"
#include "effects/codec/effect_value_formatters.h"
#include "paramlist/effect_parameter_rows.h"

namespace qorvane {
namespace {

// Checks the parameter-list rows that one effect slot produces, from raw block bytes to name,
// range, value, text and page. A test builds a block, Fill selects the mode and writes the slot's
// rows into the list in the test's own state, and Row reads them back by entry number. In these
// cases the entries of slot n start at 1000 + 100 * n, so slot 6 begins at 1600. The selected mode
// is shared state: both Fill and RowOf change it, and Row and ListOfCurrentMode follow whichever
// was set last.
struct EffectRowsTest : ::testing::Test {
    AppState state;

    // Leaves the list's mode selected after it returns, so a later Row call reads from the same
    // list.
    const ParameterListRow& RowOf(int mode, int entry) {
        state.CurrentMode = mode;
        const ParameterListRow* r = ListOfCurrentMode(state)->Row(entry);
        EXPECT_NE(r, nullptr) << "row " << entry;
        // A missing row is recorded as a failure, and this blank one stands in so that the
        // caller's remaining checks run without dereferencing null.
        static const ParameterListRow none;
        return r ? *r : none;
    }
    const ParameterListRow& Row(int entry) { return RowOf(state.CurrentMode, entry); }
    void Fill(int mode, const Bytes& block, int slot, int type) {
        state.CurrentMode = mode;
        FillEffectParameterRows(state, block, slot, type);
    }
    // A block of type `type` with the given 1-based parameter bytes set.
    static Bytes Block(int type, std::initializer_list<std::pair<int, int>> bytes) {
        // Starting from the type's defaults keeps the bytes a test doesn't name at their default
        // values.
        Bytes b = DefaultEffectBlock(type);
        for (auto [pos, v] : bytes) SetByte(b, pos, v);
        return b;
    }
};

TEST_F(EffectRowsTest, AnEmptySlotGivesAnEmptyGroupAndBlankRowsWithTheSlotsPage) {
    struct Case {
        int mode, header, page;
    };
    for (Case c : {Case{ModeProgramEdit, 6, 34}, Case{ModeCombinationEdit, 7, 16},
                   Case{ModeSequencer, 7, 58}}) {
        SCOPED_TRACE(c.mode);
        Fill(c.mode, DefaultEffectBlock(0), 6, 0);
        const GroupHeaderRow* h = ListOfCurrentMode(state)->Header(c.header);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->title, "MASTER FX 2");
        EXPECT_EQ(h->firstRow, 1600);
        // An empty group ends one before it starts: 1600 + 0 rows - 1 = 1599.
        EXPECT_EQ(h->lastRow, 1599);
        for (int e = 1600; e <= 1623; ++e) {
            const ParameterListRow& r = Row(e);
            EXPECT_EQ(r.name, "");
            EXPECT_EQ(r.minimum, 0);
            EXPECT_EQ(r.maximum, 0);
            EXPECT_EQ(r.page, c.page);
            EXPECT_FALSE(r.parameter.has_value());
            EXPECT_EQ(r.display, "");
        }
        // A slot owns 24 entries, 1600 to 1623, and blanking must not create one beyond them.
        EXPECT_FALSE(ListOfCurrentMode(state)->Has(1624));
    }
}

TEST_F(EffectRowsTest, RowsDecodeSignedCombinedAndWideFields) {
    state.CurrentMode = ModeProgramEdit;
    // Type 80 "LowCutoff:Gain": bits 1-0 of byte 1 then 7-4 of byte 2, "EE~12", modulus 64.
    Fill(ModeProgramEdit, Block(80, {{1, 0x03}, {2, 0xC0}}), 5, 80);
    int gain = 0;
    // Entry 0 lies outside the slot's range, so it can mean "not found" and also ends the search
    // at the first match.
    for (int e = 1500; e <= 1523 && !gain; ++e)
        if (Row(e).name == "LowCutoff:Gain") gain = e;
    ASSERT_NE(gain, 0);
    // The low bits 11 of byte 1 go above the high nibble 1100 of byte 2, giving 111100 = 60, and
    // 60 - 64 = -4.
    EXPECT_EQ(Row(gain).value, -4);
    EXPECT_EQ(Row(gain).minimum, -18);
    EXPECT_EQ(Row(gain).maximum, 18);
    EXPECT_EQ(Row(gain).display, "-4 dB");
    EXPECT_EQ(Row(gain).parameter, 4);
    EXPECT_EQ(Row(gain).page, 33);

    // Type 14: "Sampling Freq" bit 0 of byte 11 and byte 12; its ":Amt" bytes 13 and 14.
    Fill(ModeProgramEdit, Block(14, {{11, 0x01}, {12, 0xE0}, {13, 0x01}, {14, 44}}), 0, 14);
    const ParameterListRow* freq = nullptr;
    const ParameterListRow* amount = nullptr;
    for (int e = 1000; e <= 1023; ++e) {
        if (Row(e).name == "Sampling Freq") freq = &Row(e);
        if (Row(e).name == "Sampling Freq:Amt") amount = &Row(e);
    }
    ASSERT_TRUE(freq && amount);
    // Bit 0 of byte 11 counts 256 and byte 12 holds 224, which together make 480, the top of the
    // range.
    EXPECT_EQ(freq->value, 480);
    EXPECT_EQ(freq->minimum, 10);
    EXPECT_EQ(freq->maximum, 480);
    // Bytes 13 and 14 give 256 + 44 = 300; as a nine-bit signed number that is 300 - 512 = -212.
    EXPECT_EQ(amount->value, 300 - 512);
    EXPECT_EQ(amount->minimum, -240);
}

TEST_F(EffectRowsTest, WetDryRowsGetTheirNamesAndTexts) {
    // Type 1: AMP Simulator, WL, WS, WA in that order.
    struct Case {
        int waByte, value;
    };
    // 0x9C is 156, and 156 - 256 = -100. 0x65 is 101 and already reads as 101 - 256 = -155, so the
    // change to negative comes just after 100 and not at 128; the result is not clamped to the
    // row's minimum.
    for (Case c : {Case{0x9C, -100}, Case{0x64, 100}, Case{0x65, -155}}) {
        Fill(ModeProgramEdit, Block(1, {{2, 25}, {3, 4}, {4, c.waByte}}), 0, 1);
        EXPECT_EQ(Row(1001).name, "Level");
        EXPECT_EQ(Row(1001).display, "25:75");
        EXPECT_EQ(Row(1002).name, "Control Source");
        EXPECT_EQ(Row(1002).minimum, 0);
        EXPECT_EQ(Row(1002).maximum, 31);
        EXPECT_EQ(Row(1002).display, FormatUnit_TEMPO(4));
        EXPECT_EQ(Row(1003).name, "Control Amount");
        EXPECT_EQ(Row(1003).value, c.value);
        EXPECT_EQ(Row(1003).display, std::to_string(c.value));
        EXPECT_EQ(Row(1003).minimum, -100);
    }
    // Type 28's level is the signed "-Wet~Wet" balance in byte 14.
    Fill(ModeProgramEdit, Block(28, {{14, 256 - 25}}), 0, 28);
    const ParameterListRow* level = nullptr;
    for (int e = 1000; e <= 1023; ++e)
        if (Row(e).name == "Level") level = &Row(e);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->value, -25);
    // The sign stays on the first number only; the second is 100 less the magnitude, 100 - 25 =
    // 75.
    EXPECT_EQ(level->display, "-25:75");
}

TEST_F(EffectRowsTest, AShorterTypeBlanksTheRowsTheLongerOneLeft) {
    // The test needs a type that fills all 24 entries, otherwise the shorter type would have too
    // few old rows to blank.
    ASSERT_EQ(EffectDescriptors().RowsOf(6).size(), 24u);
    Fill(ModeCombinationEdit, DefaultEffectBlock(6), 0, 6);
    EXPECT_EQ(ListOfCurrentMode(state)->Header(11)->lastRow, 1023);
    EXPECT_NE(Row(1023).name, "");

    Fill(ModeCombinationEdit, DefaultEffectBlock(1), 0, 1);
    // Type 1 has four rows, so the group ends at 1000 + 4 - 1 = 1003 and entries 1004 to 1023 must
    // lose their old names but keep the page.
    EXPECT_EQ(ListOfCurrentMode(state)->Header(11)->lastRow, 1003);
    for (int e = 1004; e <= 1023; ++e) {
        EXPECT_EQ(Row(e).name, "") << e;
        EXPECT_EQ(Row(e).page, 13) << e;
    }
}

TEST_F(EffectRowsTest, TheSameBlockGivesTheSameRowsInEveryListButThePage) {
    const Bytes block = DefaultEffectBlock(28);
    Fill(ModeProgramEdit, block, 5, 28);
    Fill(ModeCombinationEdit, block, 5, 28);
    Fill(ModeSequencer, block, 5, 28);
    for (int e = 1500; e <= 1523; ++e) {
        // Each mode's list keeps its rows while another mode is selected, so all three can be
        // filled first and compared afterwards.
        const ParameterListRow p = RowOf(ModeProgramEdit, e);
        for (auto [mode, page] : {std::pair{ModeCombinationEdit, 15}, std::pair{ModeSequencer, 57}}) {
            const ParameterListRow& r = RowOf(mode, e);
            EXPECT_EQ(r.name, p.name) << e;
            EXPECT_EQ(r.minimum, p.minimum) << e;
            EXPECT_EQ(r.maximum, p.maximum) << e;
            EXPECT_EQ(r.parameter, p.parameter) << e;
            EXPECT_EQ(r.value, p.value) << e;
            EXPECT_EQ(r.display, p.display) << e;
            EXPECT_EQ(r.page, page) << e;
        }
        EXPECT_EQ(p.page, 33);
    }
}

TEST_F(EffectRowsTest, APlayModeWritesNothing) {
    for (int mode : {ModeProgramPlay, ModeCombinationPlay}) {
        Fill(mode, DefaultEffectBlock(6), 0, 6);
        // The sizes are read from all three lists directly, so a write to any of them would show,
        // whichever mode is selected.
        EXPECT_EQ(state.paramLists.ProgramParameterList.Size(), 0u);
        EXPECT_EQ(state.paramLists.CombinationParameterList.Size(), 0u);
        EXPECT_EQ(state.paramLists.SequencerParameterList.Size(), 0u);
    }
}

TEST_F(EffectRowsTest, EveryDescriptorMakesARowAndOnlyAnUnknownUnitReadsQuestionMark) {
    int rows = 0;
    for (int type = 1; type <= HighestEffectTypeNumber; ++type) {
        const auto descriptors = EffectDescriptors().RowsOf(type);
        Fill(ModeProgramEdit, DefaultEffectBlock(type), 0, type);
        // The last row is 1000 + count - 1, hence 999 plus the number of descriptors.
        EXPECT_EQ(ListOfCurrentMode(state)->Header(10)->lastRow,
                  999 + static_cast<int>(descriptors.size()))
            << type;
        for (size_t k = 0; k < descriptors.size(); ++k, ++rows) {
            const ParameterListRow& r = Row(1000 + static_cast<int>(k));
            EXPECT_FALSE(r.name.empty()) << type << " " << k;
            EXPECT_EQ(r.parameter, descriptors[k].controlIndex);
            // Comparing two truth values checks both directions: the unknown unit must read " ?",
            // and no other unit may.
            EXPECT_EQ(r.display == " ?", descriptors[k].unitCode == "CMPWAH")
                << type << " " << descriptors[k].label << " " << descriptors[k].unitCode;
        }
    }
    // The checks above take their expectations from the descriptor table itself, so only this
    // fixed total notices a descriptor lost from it or added to it.
    EXPECT_EQ(rows, 1682);
}

TEST_F(EffectRowsTest, AnInsertSlotTheModelLacksGetsRowsThatAreNeverSent) {
    Fill(ModeProgramEdit, DefaultEffectBlock(1), 2, 1);
    EXPECT_EQ(ListOfCurrentMode(state)->Header(14)->lastRow, 1203);
    EXPECT_EQ(Row(1200).name, "AMP Simulator");
    // The row is named and counted as in any other slot; only the empty parameter number shows
    // that it has no address to send to.
    EXPECT_FALSE(Row(1200).parameter.has_value());
}

}  // namespace
}  // namespace qorvane
