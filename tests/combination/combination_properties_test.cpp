// The combination summary of the properties window, the Arranger and the library: what each
// control shows, and which entries open nothing.
#include <gtest/gtest.h>

#include "combination/combination_program_users.h"
#include "combination/combination_properties.h"
#include "combination/combination_summary.h"
#include "combination/combination_test_state.h"

using namespace qorvane;
using namespace qorvane::testing;

namespace {

constexpr int FirstTimbre = 129;

// Each pair is (bank, program), in the order the labels show them. The record stores them the
// other way round, program first. Timbres beyond the list keep their initial bytes.
Bytes CombinationOn(const AppState& state, const std::string& name,
                    const std::vector<std::pair<int, int>>& timbres) {
    Bytes record = MakeInitialCombination();
    // The name field is exactly 16 characters, so shorter names are padded with spaces and longer
    // ones are cut.
    PutSpan(record, 1, (name + std::string(16, ' ')).substr(0, 16));
    SetByte(record, state.model.CombinationCategoryByte, 5);
    for (size_t t = 0; t < timbres.size(); ++t) {
        const long at = FirstTimbre + 28 * static_cast<long>(t);
        SetByte(record, at, timbres[t].second);
        SetByte(record, at + 1, timbres[t].first);
    }
    return record;
}

}  // namespace

TEST(CombinationProperties, EachTimbreShowsItsProgramAndWhetherItPlays) {
    AppState state;
    PrepareCombinationState(state);
    StoreProgram(state, 0, 5, "Grand Piano", 2);
    StoreProgram(state, 1, 10, "Warm Pad", 7);
    Bytes record = CombinationOn(state, "Layered", {{0, 5}, {1, 10}});
    // The status sits in the upper three bits of the timbre's third byte, so 1 * 32 sets status 1
    // and leaves channel 0 below it.
    SetByte(record, FirstTimbre + 28 + 2, 1 * 32);  // timbre 2's status: not playing
    Dirodu_Combi_Class combination;
    const auto p = FillCombinationProperties(state, combination, record);
    // The result may be empty, so it is checked before anything is read through it.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->CMBLab[0], " A:005  Grand Piano     ");
    EXPECT_EQ(p->CHProgram[0], " PrgCat2");
    // A playing timbre has a brighter label than category, while a silent one shows both in the
    // same dark green.
    EXPECT_EQ(p->CMBLabColour[0], 0x00FF00);
    EXPECT_EQ(p->CHProgramColour[0], 0x00C000);
    EXPECT_EQ(p->CMBLab[1], " B:010  Warm Pad        ");
    EXPECT_EQ(p->CMBLabColour[1], 0x008000);
    EXPECT_EQ(p->CHProgramColour[1], 0x008000);
    EXPECT_EQ(p->CmbPname, "Layered         ");
    EXPECT_EQ(p->CmbPCat, "CmbCat5");
    EXPECT_EQ(p->insertCount, 1);
    // Searching backwards from position 0 succeeds only at the very start, so this tests the
    // beginning of the text without fixing the pattern number.
    EXPECT_EQ(p->ParV98.rfind(" ArpPatternName(", 0), 0u);
    EXPECT_EQ(p->bpm, combination.ArpBpm());
    EXPECT_EQ(combination.Name, "Layered         ");
}

TEST(CombinationProperties, OnlyAWholeRecordIsSummarised) {
    AppState state;
    PrepareCombinationState(state);
    Dirodu_Combi_Class combination;
    ASSERT_TRUE(FillCombinationProperties(state, combination, CombinationOn(state, "Kept", {})));
    // One byte short of 352 is refused before the combination is touched, so it still holds the
    // earlier name.
    EXPECT_FALSE(FillCombinationProperties(state, combination,
                                           CombinationOn(state, "Short", {}).substr(0, 351)));
    EXPECT_EQ(combination.Name, "Kept            ");

    SynthMemory& memory = state.EditorMemory;
    memory.CurrentCombinationRecord = CombinationOn(state, "Current", {});
    memory.CombinationStore[0][17] = CombinationOn(state, "Stored", {});
    memory.CombinationStore[0][18] = Bytes(200, '\0');
    // Bank -1 stands for the current combination, and the entry number is then not a store
    // position.
    EXPECT_EQ(CombinationPropertiesData(state, memory, -1, 0), &memory.CurrentCombinationRecord);
    EXPECT_EQ(CombinationPropertiesData(state, memory, 0, 17), &memory.CombinationStore[0][17]);
    EXPECT_EQ(CombinationPropertiesData(state, memory, 0, 16), nullptr);  // empty entry
    EXPECT_EQ(CombinationPropertiesData(state, memory, 0, 18), nullptr);  // a damaged one
    // A bank or entry number beyond the store gives null, as an empty or damaged entry does, so
    // callers need a single check.
    EXPECT_EQ(CombinationPropertiesData(state, memory, 21, 0), nullptr);
    EXPECT_EQ(CombinationPropertiesData(state, memory, 0, 129), nullptr);
}

TEST(CombinationProperties, ACombinationUsingAProgramIsListedWithItsTimbres) {
    AppState state;
    PrepareCombinationState(state);
    // Timbre 2 differs in the program and timbre 3 in the bank. Only 1 and 4 match both, and the
    // list counts timbres from 1.
    state.EditorMemory.CombinationStore[0][17] =
        CombinationOn(state, "Two Hands", {{0, 5}, {0, 6}, {1, 5}, {0, 5}});
    EXPECT_EQ(FindCombinationsUsingProgram(state, state.EditorMemory, 0, 5),
              std::vector<std::string>{"000 017 Two Hands        Chn . 1 . 4"});
}
