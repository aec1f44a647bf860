/*
 * Checks how records move between editor memory, in-memory documents and the clipboard form used
 * for copying, and how a product number sets a document's sizes. The fixture sets up a fresh
 * AppState for each test. Programs come in two lengths, 444 and 540 bytes, and the tests paste or
 * copy across that difference in both directions.
 */
#include "library/trm_documents.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/model/initial_records.h"
#include "support/random_bytes.h"

namespace qorvane {
namespace {

struct TrmDocumentsTest : ::testing::Test {
    TrmDocumentsTest() { SetUpModel(state, "99"); }
    AppState state;
};

TEST_F(TrmDocumentsTest, CopyAndPasteBringRecordsToTheLayoutOfWhereTheyGo) {
    SynthMemory& d = state.library.TrmDocuments[1];
    Bytes wide = RandomBytes(540, 1);
    d.ProgramStore[0][3] = wide;
    // Positions count from 1. Keeping 1 to 40 and everything from 137 drops 96 bytes, so 540
    // becomes 444.
    EXPECT_EQ(CopyTrmProgram(state, d, 0, 3), GetSpan(wide, 1, 40) + GetTail(wide, 137));
    Bytes narrow = RandomBytes(444, 2);
    d.ProgramStore[0][4] = narrow;
    EXPECT_EQ(CopyTrmProgram(state, d, 0, 4), narrow);
    d.ProgramStore[0][5] = RandomBytes(500, 3);  // no layout of either family
    EXPECT_TRUE(CopyTrmProgram(state, d, 0, 5).empty());
    EXPECT_TRUE(CopyTrmProgram(state, d, 21, 0).empty());

    // Into a document of the five-insert-effect layout, and back.
    ASSERT_EQ(SetPcgDocumentSizes(d, 80), 80);
    // The sizes set just above decide the stored length: the 444-byte program is widened to 540,
    // with initial effect blocks filling the gap from position 41.
    ASSERT_TRUE(PasteTrmProgram(d, 1, 0, narrow));
    ASSERT_EQ(d.ProgramStore[1][0].size(), 540u);
    EXPECT_EQ(GetSpan(d.ProgramStore[1][0], 41, 24), MakeInitialIfxBlock());
    EXPECT_EQ(CopyTrmProgram(state, d, 1, 0), narrow);
    Bytes combination = RandomBytes(352, 4);
    // Slot 128 is the last one accepted, one past the usual 0 to 127; 129 is refused.
    ASSERT_TRUE(PasteTrmCombination(d, 0, 128, combination));
    EXPECT_EQ(CopyTrmCombination(state, d, 0, 128), combination);
    EXPECT_FALSE(PasteTrmCombination(d, 0, 129, combination));
    EXPECT_FALSE(PasteTrmProgram(d, 0, 0, RandomBytes(443, 5)));
}

TEST_F(TrmDocumentsTest, PcgSizesAreSetOnlyForTheTwoKnownProducts) {
    SynthMemory d = MakeEmptyTrmDocument();
    // An unknown product returns 0 and leaves the sizes as they were in an empty document.
    EXPECT_EQ(SetPcgDocumentSizes(d, 81), 0);
    EXPECT_EQ(d.ProgramBankLength, 0);
    EXPECT_EQ(d.LastUserKit, MakeEmptyTrmDocument().LastUserKit);
    EXPECT_EQ(SetPcgDocumentSizes(d, 80), 80);
    // 128 programs of 540 bytes. The kit block below is 64 kits of 4112 bytes, hence last kit 63;
    // product 99 has 24 kits, 98688 bytes.
    EXPECT_EQ(d.ProgramBankLength, 69120);
    EXPECT_EQ(d.CombinationBankLength, 57344);
    EXPECT_EQ(d.DrumKitBlockLength, 263168);
    EXPECT_EQ(d.LastUserKit, 63);
    EXPECT_EQ(SetPcgDocumentSizes(d, 99), 99);
    EXPECT_EQ(d.ProgramRecordLength, 444);
    EXPECT_EQ(d.DrumKitBlockLength, 98688);
}

TEST_F(TrmDocumentsTest, TakingTheEditorsMemoryMarksEveryPartPresent) {
    state.EditorMemory.ProgramStore[2][7] = RandomBytes(444, 6);
    // Pattern 215 is stored at index 220, because the store keeps five entries ahead of pattern 0.
    state.EditorMemory.PatternStore[5 + 215] = RandomBytes(320, 7);
    SynthMemory& d = state.library.TrmDocuments[0];
    TakeAllEditorBanks(state, d);
    EXPECT_EQ(d.ProgramStore[2][7], state.EditorMemory.ProgramStore[2][7]);
    for (int b = 0; b < 4; ++b) EXPECT_TRUE(d.ProgramBankPresent[b]);
    EXPECT_FALSE(d.ProgramBankPresent[4]);  // the GM bank is the instrument's own
    for (int b = 0; b < 3; ++b) EXPECT_TRUE(d.CombinationBankPresent[b]);
    EXPECT_TRUE(d.DrumKitsPresent && d.PatternsPresent && d.GlobalPresent);

    SynthMemory other = MakeEmptyTrmDocument();
    TakeEditorPatterns(state, state.EditorMemory, other, 215);
    EXPECT_EQ(GetTrmPattern(state, other, 215), state.EditorMemory.PatternStore[5 + 215]);
    // Source bank 2 goes to destination bank 0, so the presence flag must be set for the
    // destination.
    TakeEditorProgramBank(state.EditorMemory, other, 2, 0);
    EXPECT_EQ(other.ProgramStore[0][7], state.EditorMemory.ProgramStore[2][7]);
    EXPECT_TRUE(other.ProgramBankPresent[0]);
    EXPECT_TRUE(GetTrmDrumKit(other, 0).empty());  // no kits in that document
    EXPECT_FALSE(PutTrmDrumKit(other, 0, MakeBlankDrumKit()));
}

}  // namespace
}  // namespace qorvane
