// The Program parameter list: what the build writes (from its data file), what the fills read
// out of the Program sections, and that a fill never disturbs what it does not own.
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/model/name_tables.h"
#include "effects/codec/effect_blocks.h"
#include "paramlist/program_parameter_list.h"

namespace qorvane {
namespace {

// Every test starts from a Program list that is built but not yet filled, with the program as the
// current mode. A test then hands raw section bytes to one fill, or puts whole sections into the
// edit buffer for the full fill, and reads back each row's value and display text. Because `list`
// is a reference into `state`, `state` has to stay declared before it.
struct ProgramListTest : ::testing::Test {
    AppState state;
    ParameterList& list = state.paramLists.ProgramParameterList;

    ProgramListTest() {
        // The name tables come before any fill, since a fill takes display text from them: row 170
        // shows the entry of EffectTypeNames that its type number picks.
        BuildProgramNameTables(state.names);
        BuildEffectTypeNames(state.names);
        state.CurrentMode = ModeProgramEdit;
        BuildProgramParameterList(state);
    }
    // A missing row fails the test with its number, yet hands back a blank static row, so the
    // checks that follow don't dereference null.
    const ParameterListRow& RowAt(int entry) {
        const ParameterListRow* r = list.Row(entry);
        EXPECT_NE(r, nullptr) << "row " << entry;
        static const ParameterListRow none;
        return r ? *r : none;
    }
};

TEST_F(ProgramListTest, BuildWritesTheGroupsAndRowsWithTheirAddresses) {
    // A parameter of std::nullopt means the row must exist but carry no parameter number, which
    // differs from carrying 0.
    struct Case {
        int entry;
        const char* name;
        int minimum, maximum, page;
        std::optional<int> parameter;
    };
    // Track rows sit at 2000 + 100 * t + k with t counted from 0, so 2320 is row 20 of track 4 and
    // 2748 is the last of the 49 rows of track 8.
    const Case cases[] = {
        {100, "TEMPO", 40, 240, 28, 0},
        {104, "PATTERN NO", 0, 511, 29, 0},
        {107, "GATE", 0, 100, 29, 3},
        {109, "SWING", -100, 100, 29, 5},
        {133, "MOSS BUS SELECT", 0, 7, 0, std::nullopt},
        {139, "SW 1 ON/OFF", 0, 1, 0, 14},
        {160, "Mst.EQ Ctrl.Channel", 0, 16, 32, 12},
        {161, "Master EQ Low Gain", -24, 24, 35, 0},
        {169, "Master EQ High DMod", 0, 31, 35, 8},
        {171, "Control Channel", 0, 17, 30, 6},
        {173, "CHAIN", 0, 1, 30, 30},
        {177, "Send 2 Level", 0, 127, 30, 5},
        // IFX 2 on this one-insert-effect model: its five-insert numbers would hit IFX 1.
        {178, "Effect Type", 0, 102, 30, std::nullopt},
        {216, "VALVE SEND 2 LEVEL", 0, 127, 0, std::nullopt},
        {2300, "Bank", 0, 20, 4, 0},
        {2301, "Program", 0, 127, 4, 0},
        {2320, "Detune", -1200, 1200, 4, 11},
        {2748, "Other Control Filter", 0, 1, 8, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const ParameterListRow& r = RowAt(c.entry);
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.minimum, c.minimum);
        EXPECT_EQ(r.maximum, c.maximum);
        EXPECT_EQ(r.page, c.page);
        EXPECT_EQ(r.parameter, c.parameter);
        EXPECT_EQ(r.value, 0);
        EXPECT_EQ(r.display, "");
    }
    for (int e = 161; e <= 169; ++e) EXPECT_EQ(RowAt(e).page, 35) << e;

    // These entries lie just outside the runs: 20 and 49 bound the gap before the track headers at
    // 50 to 57, 58 follows them, and 2049 follows track 1's last row, 2048. 1000 and 1500 are
    // effect rows, which exist only after a fill.
    for (int e : {20, 49, 58, 99, 118, 131, 217, 999, 1000, 1500, 2049}) EXPECT_FALSE(list.Has(e)) << e;

    const GroupHeaderRow* track4 = list.Header(53);
    ASSERT_NE(track4, nullptr);
    EXPECT_EQ(track4->title, "TRACK 4");
    EXPECT_EQ(track4->firstRow, 2300);
    EXPECT_EQ(track4->lastRow, 2348);
    // Each insert effect takes two headers, its parameters and then its effect rows, so IFX 3 is
    // at 9 + 2 * 2 = 13. Its seven rows follow the seven of IFX 2, which start at 178.
    const GroupHeaderRow* ifx3 = list.Header(13);
    ASSERT_NE(ifx3, nullptr);
    EXPECT_EQ(ifx3->title, "IFX 3 PARAMETERS");
    EXPECT_EQ(ifx3->firstRow, 185);
    EXPECT_EQ(ifx3->lastRow, 191);
}

TEST_F(ProgramListTest, EffectGroupsStayEmptyUntilTheirSlotIsFilled) {
    // Each pair is a header entry and its first row. A last row of 0 lies below the first, so a
    // loop from first to last visits nothing.
    const std::pair<int, int> groups[] = {{4, 1500}, {6, 1600}, {10, 1000}, {12, 1100},
                                          {14, 1200}, {16, 1300}, {18, 1400}};
    for (auto [entry, first] : groups) {
        const GroupHeaderRow* g = list.Header(entry);
        ASSERT_NE(g, nullptr) << entry;
        EXPECT_EQ(g->firstRow, first);
        EXPECT_EQ(g->lastRow, 0);
    }
}

TEST_F(ProgramListTest, ASecondBuildLeavesFilledValuesAndEffectRowsAlone) {
    Bytes mfx1 = DefaultEffectBlock(1);
    FillProgramMfx1Rows(state, mfx1);
    // Kept as a copy, so the later check compares with the row as it was before the second build.
    const ParameterListRow before = RowAt(1500);
    list.SetValue(109, -10, "-10");

    BuildProgramParameterList(state);

    EXPECT_EQ(RowAt(109).value, -10);
    EXPECT_EQ(RowAt(1500).name, before.name);
    // The fill raised the last row from 0 to 1503, four effect rows for type 1, and the second
    // build must not reset it.
    EXPECT_EQ(list.Header(4)->lastRow, 1503);
}

TEST_F(ProgramListTest, FillsDecodeTheProgramSections) {
    // Byte positions count from 1, so position 10 is the last byte of a ten-byte section.
    Bytes arp(10, '\0');
    SetByte(arp, 1, 3);        // pattern 3
    SetByte(arp, 2, 0x16);     // octave 2 (shown 3), resolution bits 2-4: 5
    SetByte(arp, 3, 101);      // gate STEP
    // The byte is signed: 246 - 256 = -10.
    SetByte(arp, 5, 246);      // swing -10
    // 0x05 sets bits 0 and 2, so rows 110 and 112 read ON while row 111, between them, reads OFF.
    SetByte(arp, 6, 0x05);     // sort and key sync on
    SetByte(arp, 7, 60);
    FillProgramArpRows(state, arp);
    EXPECT_EQ(RowAt(104).display, "P03 ALT2");
    EXPECT_EQ(RowAt(105).value, 2);
    EXPECT_EQ(RowAt(105).display, "3");
    EXPECT_EQ(RowAt(106).value, 5);
    EXPECT_EQ(RowAt(106).display, "4");
    EXPECT_EQ(RowAt(107).display, "STEP");
    EXPECT_EQ(RowAt(109).value, -10);
    EXPECT_EQ(RowAt(109).display, "-10");
    EXPECT_EQ(RowAt(110).display, "ON");
    EXPECT_EQ(RowAt(111).display, "OFF");
    EXPECT_EQ(RowAt(112).display, "ON");
    EXPECT_EQ(RowAt(114).display, "C4");

    Bytes settings(4, '\0');
    SetByte(settings, 3, 120);
    SetByte(settings, 4, 0x01);
    FillProgramArpSettingsRows(state, settings);
    EXPECT_EQ(RowAt(100).value, 120);
    EXPECT_EQ(RowAt(100).display, "120 bmp");
    EXPECT_EQ(RowAt(101).display, "ON");

    Bytes eq(10, '\0');
    // 249 - 256 = -7, and each step is half a dB. The row keeps the raw -7 as its value; only the
    // display is in dB.
    SetByte(eq, 1, 249);  // -7: -3.5 dB
    SetByte(eq, 5, 2);
    SetByte(eq, 7, 10);
    SetByte(eq, 10, 16);
    FillProgramEqRows(state, eq);
    EXPECT_EQ(RowAt(161).value, -7);
    EXPECT_EQ(RowAt(161).display, "-3.5 dB ");
    EXPECT_EQ(RowAt(162).display, "0.0 dB ");
    EXPECT_EQ(RowAt(165).display, "500 Hz ");
    EXPECT_EQ(RowAt(167).display, "1.5");
    EXPECT_EQ(RowAt(160).display, " Global Channel");

    // Set before the fill, which looks the category's name up when it writes row 132.
    state.ProgramCategoryNames[3] = "Keyboard";
    Bytes common(12, '\0');
    // The low four bits hold the category and the bits above them the bus: 0x23 gives 3 and 2.
    SetByte(common, 3, 0x23);              // category 3, MOSS bus 2 (shown 3)
    SetByte(common, 7, 0x80 | 0x40 | 2);   // SW 1: on, momentary, assign 2
    SetByte(common, 10, 0x80);             // realtime controls C
    FillProgramCommonRows(state, common);
    EXPECT_EQ(RowAt(132).display, "Keyboard");
    EXPECT_EQ(RowAt(133).value, 2);
    EXPECT_EQ(RowAt(133).display, "3");
    EXPECT_EQ(RowAt(137).value, 2);
    EXPECT_EQ(RowAt(138).display, "MOMENT");
    EXPECT_EQ(RowAt(139).display, "ON");
    EXPECT_EQ(RowAt(143).display, "C");
}

TEST_F(ProgramListTest, InsertAndMasterEffectFillsWriteTheirRowsAndTheSlotsEffectRows) {
    Bytes ifx = DefaultEffectBlock(1);
    // Four bytes follow the effect block: 64 shows as CNT in row 174, 90 goes to row 176 and 7 to
    // row 177.
    ifx += MakeBytes({64, 2, 90, 7});
    SetInsertChain(ifx, true);
    FillProgramIfxRows(state, ifx, 0);
    EXPECT_EQ(RowAt(170).value, 1);
    EXPECT_EQ(RowAt(170).display, NameAt(state.names.EffectTypeNames, 1));
    EXPECT_NE(RowAt(170).display, "");
    EXPECT_EQ(RowAt(171).value, GlobalControlChannel);
    EXPECT_EQ(RowAt(172).display, "ON");
    EXPECT_EQ(RowAt(173).display, "ON");
    EXPECT_EQ(RowAt(174).display, "CNT");
    EXPECT_EQ(RowAt(176).value, 90);
    EXPECT_EQ(RowAt(177).display, "7");
    EXPECT_EQ(list.Header(10)->lastRow, 1003);
    EXPECT_EQ(RowAt(1000).page, 31);

    FillProgramMfx2Rows(state, DefaultEffectBlock(0));
    EXPECT_EQ(RowAt(152).value, 0);
    // Type 0 leaves an empty range that ends one before its first row, 1600 - 1, unlike the 0 of a
    // slot that was never filled. Row 1600 itself must still exist.
    EXPECT_EQ(list.Header(6)->lastRow, 1599);
    EXPECT_EQ(RowAt(1600).page, 34);
}

TEST_F(ProgramListTest, AnEmptySectionChangesNothing) {
    // Values planted by hand, so that a fill writing zeros or blanks from an empty section would
    // show.
    list.SetValue(100, 77, "77 bmp");
    list.SetValue(170, 5, "x");
    FillProgramParameterList(state);  // nothing loaded: every section is empty
    EXPECT_EQ(RowAt(100).value, 77);
    EXPECT_EQ(RowAt(170).display, "x");
    EXPECT_EQ(list.Header(10)->lastRow, 0);
    EXPECT_FALSE(list.Has(1000));
    EXPECT_FALSE(state.RefreshInProgress);
}

TEST_F(ProgramListTest, WholeFillReadsEverySectionOfTheEditBuffer) {
    ProgramEditBuffer& b = state.program.EditBuffer;
    // The three effect slots get different types, 2, 3 and 4, so a section read into the wrong
    // rows would fail the checks on 148, 152 and 170.
    b[SlotInsertFx] = DefaultEffectBlock(2) + Bytes(4, '\0');
    b[SlotMasterFx1] = DefaultEffectBlock(3);
    b[SlotMasterFx2] = DefaultEffectBlock(4);
    b[SlotMasterEffectCommon] = MakeBytes({100, 90, 0x0D, 64});
    b[SlotMasterEq] = Bytes(10, '\0');
    // The tempo is the third byte, so row 100 must read 140.
    b[SlotArpSettings] = MakeBytes({0, 0, 140, 1});
    b[SlotArp] = Bytes(10, '\0');
    b[SlotCommon] = Bytes(12, '\0');
    FillProgramParameterList(state);
    EXPECT_FALSE(state.RefreshInProgress);
    EXPECT_EQ(RowAt(100).value, 140);
    EXPECT_EQ(RowAt(150).value, 100);
    EXPECT_EQ(RowAt(154).value, 90);
    EXPECT_EQ(RowAt(156).display, "L ONLY");
    EXPECT_EQ(RowAt(158).display, "ON");
    EXPECT_EQ(RowAt(148).value, 3);
    EXPECT_EQ(RowAt(152).value, 4);
    EXPECT_EQ(RowAt(170).value, 2);
    EXPECT_GT(list.Header(4)->lastRow, 1500);
    EXPECT_GT(list.Header(6)->lastRow, 1600);
    EXPECT_GT(list.Header(10)->lastRow, 1000);
    // IFX 2..5 do not exist on this model: their groups stay as built.
    EXPECT_EQ(list.Header(12)->lastRow, 0);
}

}  // namespace
}  // namespace qorvane
