/*
 * Checks how a program record becomes the texts and switch states of a summary, and how the
 * combinations that use a program are found and worded. Records are built from the initial program
 * with a few bytes replaced, then passed to Initialize with a bank and number, and the results are
 * read back through the accessors. Several tests call Initialize repeatedly on one summary,
 * because what a later call replaces or leaves alone is part of what is checked. The last test
 * takes another path: it fills a SynthMemory, searches it, and turns the entries found into
 * display lines.
 */
#include "program/program_summary.h"

#include <gtest/gtest.h>

#include "combination/combination_program_users.h"
#include "core/model/initial_records.h"
#include "support/editor_recorder.h"

namespace qorvane {
namespace {

// Googletest makes a new fixture for each test, so a summary carries results from one Initialize
// to the next within a test but not between tests.
class ProgramSummary : public ::testing::Test {
  protected:
    // The sixteen category names contain their own index, so a wrongly decoded category shows up
    // in the text.
    void SetUp() override {
        testing::PrepareProgramState(state);
        for (int c = 0; c < 16; ++c)
            state.ProgramCategoryNames[static_cast<size_t>(c)] = "Category " + std::to_string(c);
    }
    // Takes pairs of position and value. Positions count from 1, as in the record layout where the
    // name fills bytes 1 to 16; bytes not listed keep the initial program's values.
    Bytes Program(const std::vector<std::pair<int, int>>& bytes) {
        Bytes r = MakeInitialProgram();
        for (const auto& [at, value] : bytes) SetByte(r, at, value);
        return r;
    }

    AppState state;
    Dirodu_Prog_Class summary;
};

TEST_F(ProgramSummary, SummarisesARecord) {
    // SINGLE; high multisample 01 05 of the ROM bank; category byte 17h; IFX 1 type 16 on;
    // MFX 1 type 52 off, MFX 2 type 35h on; arpeggiator on at 120 with pattern 300.
    summary.Initialize(state,
                       Program({{109, 0x00},
                                {135, 0x01},
                                {136, 0x05},
                                {137, 0},
                                {111, 0x17},
                                {33, 16},
                                {34, 0x40},
                                {57, 52},
                                {58, 0},
                                {77, 0x35},
                                {78, 0x40},
                                {97, 120},
                                {98, 1},
                                {99, 44},
                                {100, 0x20}}),
                       0, 5);
    EXPECT_EQ(summary.Name, "INITIAL PROGRAM ");
    // The bank appears as a letter here, while BankName below gives the same bank as a plain
    // number.
    EXPECT_EQ(summary.ProgramNum(), "A:005");
    EXPECT_EQ(summary.BankName(), "0");
    // The number spans two bytes, high byte first: 0x01 and 0x05 give 1 x 256 + 5 = 261.
    EXPECT_EQ(summary.qVoiceH(0), " ROM:" + state.names.MultisampleNames[0][261]);
    // The low four bits of byte 111 select the category: 0x17 gives 7.
    EXPECT_EQ(summary.Category(), "Category 7");
    EXPECT_EQ(summary.ProgramCat(), "Category 7");
    EXPECT_EQ(summary.InsertFX(0), state.names.EffectTypeNames[16]);
    // The switch is bit 0x40 of the byte after the effect type: byte 34 for IFX 1, bytes 58 and 78
    // for the two master effects.
    EXPECT_EQ(summary.InsertFXOn(0), 1);
    EXPECT_EQ(summary.MultiFX(0), state.names.EffectTypeNames[52]);
    EXPECT_EQ(summary.MultiFXOn(0), 0);
    EXPECT_EQ(summary.MultiFX(1), state.names.EffectTypeNames[53]);
    EXPECT_EQ(summary.MultiFXOn(1), 1);
    EXPECT_EQ(summary.ArpBpm(), "120 bpm");
    EXPECT_EQ(summary.ArpeggioOn(), 1);
    // Bytes 98 and 99 hold the pattern, high byte first: 1 x 256 + 44 = 300.
    EXPECT_EQ(summary.Arpeggio(), "ArpPatternName(300)");
    EXPECT_EQ(summary.OScMODE, "SINGLE");
}

TEST_F(ProgramSummary, MultisampleTextsFollowTheMode) {
    // Numbers above their bank's highest show the prefix and the number in every mode.
    summary.Initialize(state, Program({{109, 1}, {139, 0x01}, {140, 0xAA}, {141, 0}}), 1, 0);
    // 0x01AA is 426, which has no name in the ROM bank, so the number itself stands in for the
    // name.
    EXPECT_EQ(summary.qVoiceL(0), " ROM:426");
    EXPECT_EQ(summary.OScMODE, "DOUBLE");

    // DRUM: the drum kit as oscillator 1's high text, nothing else.
    summary.Initialize(state,
                       Program({{109, 2},
                                {135, 0},
                                {136, 7},
                                {137, 0},
                                {289, 0},
                                {290, 3},
                                {291, 0},
                                {139, 0},
                                {140, 2}}),
                       1, 0);
    // The bytes that hold oscillator 1's high multisample in the other modes are read as a kit
    // number here. The numbers set at 290 and 140 must leave no text.
    EXPECT_EQ(summary.qVoiceH(0), "DrumKitName(7)");
    EXPECT_EQ(summary.qVoiceL(0), "");
    EXPECT_EQ(summary.qVoiceH(1), "");
    EXPECT_EQ(summary.qVoiceL(1), "");
    EXPECT_EQ(summary.OScMODE, "DRUM");
}

// Every field is filled anew for each program: nothing of the one before stays.
TEST_F(ProgramSummary, NothingOfTheProgramBeforeRemains) {
    summary.Initialize(state, Program({{109, 1}, {135, 0}, {136, 3}, {289, 0}, {290, 9}}), 2, 9);
    // Without this check the empty texts below would prove nothing, as oscillator 2 might never
    // have had one.
    ASSERT_FALSE(summary.qVoiceH(1).empty());
    summary.Initialize(state, Program({{109, 3}, {111, 2}}), -1, 0);  // mode 3: no texts
    EXPECT_EQ(summary.qVoiceH(0), "");
    EXPECT_EQ(summary.qVoiceH(1), "");
    EXPECT_EQ(summary.OScMODE, "");
    EXPECT_EQ(summary.Category(), "Category 2");
    // Bank -1 has no letter, so the colon and the number stand alone.
    EXPECT_EQ(summary.ProgramNum(), ":000");
}

TEST_F(ProgramSummary, AShortRecordLeavesTheSummary) {
    summary.Initialize(state, Program({{111, 4}}), 3, 17);
    // With 110 bytes the record ends just before the category at byte 111. The call must change
    // nothing, not even the location: taking it would show A:001 instead of D:017.
    summary.Initialize(state, Bytes(110, '\x05'), 0, 1);
    EXPECT_EQ(summary.ProgramNum(), "D:017");
    EXPECT_EQ(summary.Category(), "Category 4");
}

TEST_F(ProgramSummary, LocationTexts) {
    struct Case {
        int bank, number;
        const char* text;
    };
    // Banks 0 to 3 are lettered and count from 0. Bank 4 is GM and counts from 1, so number 127
    // reads GM:128. Bank 5 falls back to A, while -1 gives no prefix.
    const Case cases[] = {{0, 5, "A:005"},    {3, 127, "D:127"}, {4, 0, "GM:001"},
                          {4, 127, "GM:128"}, {-1, 0, ":000"},   {5, 3, "A:003"}};
    for (const Case& c : cases) {
        summary.Initialize(state, MakeInitialProgram(), c.bank, c.number);
        EXPECT_EQ(summary.ProgramNum(), c.text) << c.bank;
    }
}

TEST_F(ProgramSummary, ListsTheCombinationsThatUseAProgram) {
    SynthMemory memory;
    // Builds a combination with eight timbres, 28 bytes apart, and stores it. Timbre t keeps its
    // program number at 129 + 28t and the program's bank at 130 + 28t, so timbre 7 uses bytes 325
    // and 326.
    auto combination = [&](int bank, int number, const std::string& name,
                           std::vector<std::pair<int, int>> timbres) {
        Bytes r(352, '\0');
        PutSpan(r, 1, PadName(name));
        for (int t = 0; t < 8; ++t) SetByte(r, 129 + 28 * t, 99);  // nothing on program 0
        for (const auto& [t, program] : timbres) {
            // A program is given as bank x 128 + number: 133 splits into number 5 and bank 1,
            // which is B:005 and must not match A:005.
            SetByte(r, 129 + 28 * t, program % 128);
            SetByte(r, 130 + 28 * t, program / 128);
        }
        memory.CombinationStore[static_cast<size_t>(bank)][static_cast<size_t>(number)] = r;
    };
    // Program A:005 is bank 0, number 5: as 0 x 128 + 5.
    combination(1, 12, "Big Stack", {{0, 5}, {2, 5}, {3, 6}});
    combination(0, 3, "Split", {{7, 5}});
    combination(2, 0, "Other", {{0, 128 + 5}});        // program B:005
    combination(5, 1, "Far Away", {{1, 5}});           // a bank past the internal ones
    memory.CombinationStore[0][4] = Bytes(118, '\0');  // too short to be searched

    const auto entries = FindCombinationsUsingProgram(state, memory, 0, 5);
    // Results come in bank and number order, not in the order stored above: bank 0 was stored
    // second but is listed first.
    ASSERT_EQ(entries.size(), 3u);
    // The name keeps its sixteen padded characters, and timbres are shown counting from 1, so
    // index 7 reads 8.
    EXPECT_EQ(entries[0], "000 003 Split            Chn . 8");
    EXPECT_EQ(entries[1], "001 012 Big Stack        Chn . 1 . 3");
    // Replaces the leading bank and number with a location text: "001 012" becomes B:012, and bank
    // 5 becomes EXB-C. The rest of the entry is unchanged.
    const auto lines = CombinationUserLines(state, entries);
    EXPECT_EQ(lines, (std::vector<std::string>{"A:003 Split            Chn . 8",
                                               "B:012 Big Stack        Chn . 1 . 3",
                                               "EXB-C:001 Far Away         Chn . 2"}));
}

}  // namespace
}  // namespace qorvane
