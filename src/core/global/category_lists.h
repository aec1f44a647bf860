#pragma once
// Every program (or combination) of `EditorMemory` that belongs to one category, across all
// banks, as the rows of a category list: the bank windows and libraries show it instead of one
// bank.
#include <string>
#include <vector>

namespace qorvane {

struct AppState;

// One row of a category list: position ("A000", "GM005", "x-A017"), name, category name and the
// bank index within its store.
struct CategoryListRow {
    std::string position;
    std::string name;
    std::string categoryName;
    int bank = 0;
};

// The programs of category 0..15 in bank and number order: the internal banks, the GM bank,
// then the expansion banks. A slot whose record does not reach the category byte belongs to no
// category. A category outside 0..15 lists nothing.
std::vector<CategoryListRow> ProgramCategoryRows(const AppState& state, int category);
// The same over the internal and expansion combination banks.
std::vector<CategoryListRow> CombinationCategoryRows(const AppState& state, int category);

}  // namespace qorvane
