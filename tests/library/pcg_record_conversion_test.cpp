/*
 * Checks that records read from a PCG image or pasted into it are fitted to the layout of the
 * model in use, both when the image already has that layout and when its records are wider. A test
 * describes an image with PcgFileBuilder, and the fixture's Open loads it into the shared state
 * while keeping the original bytes and the position of each block. SelectedPcgBank chooses the
 * bank that the get and paste calls work on, so a test that needs another bank sets it first.
 * Expected values are spans cut from the original bytes, with positions counted from 1.
 */
#include "library/pcg_record_conversion.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/model/initial_records.h"
#include "library/pcg_file.h"
#include "support/pcg_builder.h"
#include "support/random_bytes.h"

namespace qorvane {
namespace {

struct PcgConversion : ::testing::Test {
    PcgConversion() { SetUpModel(state, "99"); }
    // Build fills `at` with the start of each block in the order of the file:
    // Programs(2).Combinations(1) puts the program banks at at[0] and at[1] and the combination
    // bank at at[2]. The returned bytes are the file as built, so a later paste into the image can
    // be measured against them.
    Bytes Open(PcgFileBuilder b) {
        Bytes file = b.Build(&at);
        EXPECT_TRUE(OpenPcgImage(state, file));
        return file;
    }
    AppState state;
    std::vector<long> at;
};

TEST_F(PcgConversion, RecordsOfThisModelsProductPassUnchanged) {
    PcgFileBuilder b;
    b.Programs(2).Combinations(1);
    Bytes file = Open(b);
    state.library.SelectedPcgBank = 1;
    EXPECT_EQ(GetPcgProgram(state, 127), GetSpan(file, at[1] + 127 * 444, 444));
    state.library.SelectedPcgBank = 0;
    EXPECT_EQ(GetPcgCombination(state, 3), GetSpan(file, at[2] + 3 * 352, 352));
    Bytes program = RandomBytes(444, 9);
    ASSERT_TRUE(PastePcgProgram(state, 0, program));
    EXPECT_EQ(GetPcgProgram(state, 0), program);
    EXPECT_EQ(state.library.PcgImage.FileData.size(), file.size());
    // Only slots 0-127 of a bank in the image, and only records of a known layout.
    EXPECT_FALSE(PastePcgProgram(state, 128, program));
    EXPECT_FALSE(PastePcgProgram(state, 0, RandomBytes(443, 1)));
    state.library.SelectedPcgBank = 2;
    EXPECT_FALSE(PastePcgProgram(state, 0, program));
    EXPECT_TRUE(GetPcgProgram(state, 0).empty());
}

TEST_F(PcgConversion, TheFiveInsertLayoutIsNarrowedOutAndWidenedIn) {
    PcgFileBuilder b;
    b.product = 80;
    b.Programs(1).Combinations(1);
    Bytes file = Open(b);
    Bytes stored = GetSpan(file, at[0], 540);
    // The wide record has 96 extra bytes at 41-136. Bytes 1-40 and 137-540 remain, 40 + 404 = 444;
    // the combination below loses the same stretch, 448 - 96 = 352.
    EXPECT_EQ(GetPcgProgram(state, 0), GetSpan(stored, 1, 40) + GetTail(stored, 137));
    Bytes combination = GetSpan(file, at[1] + 448, 448);
    EXPECT_EQ(GetPcgCombination(state, 1), GetSpan(combination, 1, 40) + GetTail(combination, 137));
    EXPECT_EQ(NarrowCombinationRecord(combination), GetPcgCombination(state, 1));

    Bytes program = RandomBytes(444, 3);
    ASSERT_TRUE(PastePcgProgram(state, 5, program));
    const Bytes& now = state.library.PcgImage.FileData;
    ASSERT_EQ(now.size(), file.size());
    const long slot = at[0] + 5 * 540;
    Bytes blocks;
    for (int i = 0; i < 4; ++i) blocks += MakeInitialIfxBlock();
    // The pasted record has nothing to put in the 96 extra bytes, so four initial blocks of 24
    // bytes fill them.
    EXPECT_EQ(GetSpan(now, slot, 540), GetSpan(program, 1, 40) + blocks + GetTail(program, 41));
    // No other byte of the file changed.
    EXPECT_EQ(GetSpan(now, 1, slot - 1), GetSpan(file, 1, slot - 1));
    EXPECT_EQ(GetTail(now, slot + 540), GetTail(file, slot + 540));
}

TEST_F(PcgConversion, BanksAndBlocksAreFittedToTheModel) {
    Bytes wide = RandomBytes(69120, 4);
    Bytes narrow = ConvertPcgProgramBank(wide, 56832);
    ASSERT_EQ(narrow.size(), 56832u);
    EXPECT_EQ(GetSpan(narrow, 445, 444), GetSpan(wide, 541, 40) + GetSpan(wide, 541 + 136, 404));
    EXPECT_EQ(ConvertPcgProgramBank(narrow, 69120).size(), 69120u);
    EXPECT_EQ(ConvertPcgProgramBank(narrow, 56832), narrow);
    // 60,000 bytes are not 128 records of 444 or of 540, so the result is empty instead of a
    // partly converted bank.
    EXPECT_TRUE(ConvertPcgProgramBank(narrow, 60000).empty());
    EXPECT_EQ(ConvertPcgCombinationBank(RandomBytes(57344, 5), 45056).size(), 45056u);

    Bytes patterns = FitPcgPatternBlock(state, RandomBytes(320 * 10, 6));
    ASSERT_EQ(patterns.size(), 69120u);
    // The block grows to 69,120 / 320 = 216 patterns. Ten were given, so the 11th, at byte 3,201,
    // is the first one filled in.
    EXPECT_EQ(GetSpan(patterns, 1 + 10 * 320, 320), MakeInitialPattern());
    Bytes kits = FitPcgDrumKitBlock(state, RandomBytes(4112 * 64, 7));
    EXPECT_EQ(kits, GetSpan(RandomBytes(4112 * 64, 7), 1, 98688));
    EXPECT_EQ(FitPcgGlobal(state, RandomBytes(870, 8)), GetSpan(RandomBytes(870, 8), 1, 850));
}

TEST_F(PcgConversion, ACombinationTakesItsProgramsFromTheSameImage) {
    PcgFileBuilder b;
    b.Programs(4).Combinations(1).Kits(2).Patterns(3);
    Bytes file = Open(b);
    state.library.SelectedPcgBank = 0;
    Bytes combination = GetPcgCombination(state, 0);
    for (int k = 0; k < 8; ++k) {
        SetByte(combination, 129 + 28 * k, 10 + k);  // program number
        SetByte(combination, 130 + 28 * k, k % 4);   // bank
    }
    SetByte(combination, 130 + 28 * 3, 5);  // timbre 3: bank F, not in the image
    Bytes bundle = AttachPcgPrograms(state, combination);
    EXPECT_EQ(state.library.SelectedPcgBank, 0);
    const long each = 9 + 1 + 444 + 9 + 1;
    ASSERT_EQ(bundle.size(), 352u + 8 * each);
    for (int k = 0; k < 8; ++k) {
        // The count constructor is needed because timbre 0 has a zero byte here, which a C string
        // would drop.
        Bytes tag = "p_r_o_g_" + Bytes(1, static_cast<char>(k));
        long start = 353 + k * each;
        EXPECT_EQ(GetSpan(bundle, start, 10), tag + ">");
        EXPECT_EQ(GetSpan(bundle, start + 454, 10), "<" + tag);
        Bytes program = GetSpan(bundle, start + 10, 444);
        // Timbre 6 asks for program 16 of bank 2, found at at[2] + 16 * 444. Timbre 3 names a
        // missing bank and gets the initial program.
        Bytes expected = k == 3 ? MakeInitialProgram()
                                : GetSpan(file, at[static_cast<size_t>(k % 4)] + (10 + k) * 444, 444);
        EXPECT_EQ(program, expected) << k;
    }
    EXPECT_EQ(GatherPcgDrumKits(state), GetSpan(file, at[5], 2 * 4112));
    EXPECT_EQ(GatherPcgPatterns(state), GetSpan(file, at[6], 3 * 320));
}

TEST_F(PcgConversion, AProgramBanksFirstRecordSuggestsItsSize) {
    Bytes record(444, '\0');
    EXPECT_EQ(PcgProgramRecordSize(state, Bytes()), -1);
    EXPECT_EQ(PcgProgramRecordSize(state, record), 444);
    SetByte(record, 205, 3);
    EXPECT_EQ(PcgProgramRecordSize(state, record), 604);
}

}  // namespace
}  // namespace qorvane
