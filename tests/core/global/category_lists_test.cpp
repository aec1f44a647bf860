/*
 * Checks the rows that list programs and combinations by category. Records get a category worked
 * out from their bank and number, the row functions are asked for the categories 0 to 15, and the
 * position text of a row is turned back into bank and number to find the record it must agree
 * with. The model has to be set up first, because it gives the bank counts and the category byte,
 * and the applied global record supplies the category names.
 */
#include "core/global/category_lists.h"

#include <gtest/gtest.h>

#include <set>

#include "app/app_state.h"
#include "core/model/initial_records.h"

namespace qorvane {
namespace {

// Every program and combination of the internal banks (and the programs of the GM bank when
// `withGm`) gets a category from its position; the high bits of the byte vary too, since only
// the low four count.
AppState StateWithCategories(bool withGm) {
    AppState state;
    SetUpModel(state, "99");
    ApplyGlobalRecord(state, MakeInitialGlobal());
    auto fill = [](Bytes& record, Bytes base, long byte, int b, int n) {
        record = base;
        PutSpan(record, 1, PadName("P" + std::to_string(b) + "-" + std::to_string(n)));
        // Bank 1, number 5 gives (5 + 15) % 16 = 4 plus 16 * 1, so the byte is 20 and the category
        // 4. As 3 and 16 share no factor, the 128 numbers of a bank spread evenly, eight to a
        // category.
        SetByte(record, byte, (b * 5 + n * 3) % 16 + 16 * (n % 4));
    };
    int programBanks = state.model.ProgramBankCount + (withGm ? 1 : 0);
    for (int b = 0; b < programBanks; ++b)
        for (int n = 0; n < 128; ++n)
            fill(state.EditorMemory.ProgramStore[b][n], MakeInitialProgram(),
                 state.model.ProgramCategoryByte, b, n);
    for (int b = 0; b < state.model.CombinationBankCount; ++b)
        for (int n = 0; n < 128; ++n)
            fill(state.EditorMemory.CombinationStore[b][n], MakeInitialCombination(),
                 state.model.CombinationCategoryByte, b, n);
    return state;
}

TEST(CategoryLists, EveryProgramIsListedOnceUnderItsOwnCategoryInBankOrder) {
    AppState state = StateWithCategories(true);
    // The set outlives the category loop, so an item listed under two categories is caught too.
    std::set<std::string> seen;
    for (int c = 0; c < 16; ++c) {
        std::vector<CategoryListRow> rows = ProgramCategoryRows(state, c);
        std::string previous;
        for (const CategoryListRow& row : rows) {
            // With start 0, rfind can match at the front alone, so this is a prefix test.
            bool gm = row.position.rfind("GM", 0) == 0;
            int b = gm ? state.model.GmBank() : row.position[0] - 'A';
            int n = std::stoi(row.position.substr(gm ? 2 : 1));
            EXPECT_EQ(row.bank, b);
            const Bytes& record = state.EditorMemory.ProgramStore[b][n];
            EXPECT_EQ(GetByte(record, 111) % 16, c) << row.position;
            EXPECT_EQ(row.name, GetSpan(record, 1, 16));
            EXPECT_EQ(row.categoryName, state.ProgramCategoryNames[c]);
            // Letters before "GM" and numbers ascending: the text order of bank index and number.
            std::string key = (gm ? "Z" : "") + row.position;
            // `previous` starts empty, which sorts before the first key, so the first row passes
            // as well.
            EXPECT_LT(previous, key);
            previous = key;
            EXPECT_TRUE(seen.insert(row.position).second) << row.position;
        }
    }
    // Four internal banks and the GM bank make 640 places; with repeats ruled out, this size shows
    // that none is missing.
    EXPECT_EQ(seen.size(), 5u * 128u);
}

TEST(CategoryLists, EveryCombinationIsListedOnceUnderItsOwnCategory) {
    AppState state = StateWithCategories(false);
    std::set<std::string> seen;
    for (int c = 0; c < 16; ++c) {
        for (const CategoryListRow& row : CombinationCategoryRows(state, c)) {
            int b = row.position[0] - 'A';
            int n = std::stoi(row.position.substr(1));
            EXPECT_EQ(GetByte(state.EditorMemory.CombinationStore[b][n], 119) % 16, c);
            EXPECT_EQ(row.categoryName, state.CombinationCategoryNames[c]);
            EXPECT_EQ(row.bank, b);
            EXPECT_TRUE(seen.insert(row.position).second);
        }
    }
    EXPECT_EQ(seen.size(), 3u * 128u);
}

TEST(CategoryLists, PositionsNamesAndTheEmptyGmBank) {
    AppState state = StateWithCategories(false);
    // An empty GM bank, and a GM slot too short to reach the category byte.
    state.EditorMemory.ProgramStore[state.model.GmBank()][0] = Bytes(110, '\x03');
    Bytes& b005 = state.EditorMemory.ProgramStore[1][5];
    // 33h is 51, and 51 % 16 = 3, so B005 leaves the category 4 it was filled with and must turn
    // up in list 3.
    SetByte(b005, 111, 0x33);

    std::vector<CategoryListRow> rows = ProgramCategoryRows(state, 3);
    ASSERT_FALSE(rows.empty());
    bool found = false;
    for (const CategoryListRow& row : rows) {
        EXPECT_EQ(row.position.rfind("GM", 0), std::string::npos);
        if (row.position == "B005") {
            found = true;
            EXPECT_EQ(row.name, PadName("P1-5"));
            EXPECT_EQ(row.categoryName, "Strings         ");
            EXPECT_EQ(row.bank, 1);
        }
    }
    EXPECT_TRUE(found);
}

TEST(CategoryLists, ACategoryThatNoItemHasListsNothing) {
    AppState state;
    SetUpModel(state, "99");
    for (int n = 0; n < 128; ++n) state.EditorMemory.ProgramStore[0][n] = MakeInitialProgram();
    // Taken from the record itself, so the test holds for whatever category an initial program
    // carries. Just bank 0 is filled, hence 128 rows.
    int category = GetByte(MakeInitialProgram(), 111) % 16;
    EXPECT_EQ(ProgramCategoryRows(state, category).size(), 128u);
    EXPECT_TRUE(ProgramCategoryRows(state, (category + 1) % 16).empty());
    EXPECT_TRUE(ProgramCategoryRows(state, 16).empty());
    EXPECT_TRUE(CombinationCategoryRows(state, -1).empty());
}

}  // namespace
}  // namespace qorvane
