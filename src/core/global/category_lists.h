#pragma once
// Every program (or combination) of `EditorMemory` that belongs to one category, across all
// banks, as the rows of a category list: the bank windows and libraries show it instead of one
// bank.
#include <string>
#include <vector>

namespace qorvane {

struct CoreState;

// One row of a category list: position ("A000", "GM005", "x-A017"), name, category name, the
// bank index within its store and the item's number in its bank.
struct CategoryListRow {
    std::string position;
    std::string name;
    std::string categoryName;
    int bank = 0;
    int number = 0;
};

// The programs of category 0..15 in bank and number order: the internal banks, the GM bank,
// then the expansion banks. A slot whose record does not reach the category byte belongs to no
// category. A category outside 0..15 lists nothing.
std::vector<CategoryListRow> ProgramCategoryRows(const CoreState& state, int category);
// The 128 programs of one bank in the same rows (position as above, the name, the name of the
// category byte reduced to 0..15); nothing for a bank the store does not have.
std::vector<CategoryListRow> ProgramBankRows(const CoreState& state, int bank);
// The same over the internal and expansion combination banks.
std::vector<CategoryListRow> CombinationCategoryRows(const CoreState& state, int category);
std::vector<CategoryListRow> CombinationBankRows(const CoreState& state, int bank);

}  // namespace qorvane
