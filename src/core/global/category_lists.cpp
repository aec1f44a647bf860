/*
 * Builds list rows from the program and combination stores of `EditorMemory`, either one category
 * gathered across the banks or one bank whole. The category functions look up the category name
 * once and let `AddBank` append the matching slots bank by bank, so the order of their bank loops
 * is the order of the rows. The bank functions go through `WholeBank`, which filters nothing. Both
 * paths only read the state.
 */
#include "core/global/category_lists.h"

#include <algorithm>

#include "core/core_state.h"
#include "core/shared_helpers.h"

namespace qorvane {

namespace {

std::string Letter(int offset) {
    return std::string(1, static_cast<char>('A' + offset));
}

// Adds the slots 0..127 of `bank` whose category byte, mod 16, is the category.
void AddBank(std::vector<CategoryListRow>& rows, const std::vector<std::vector<Bytes>>& store,
             int bank, const std::string& prefix, long categoryByte, int category,
             const std::string& categoryName) {
    // A bank the store does not have adds no rows, so callers can loop by the model's bank counts
    // alone.
    if (bank < 0 || bank >= static_cast<int>(store.size())) return;
    const std::vector<Bytes>& slots = store[static_cast<size_t>(bank)];
    for (int n = 0; n < 128 && n < static_cast<int>(slots.size()); ++n) {
        const Bytes& record = slots[static_cast<size_t>(n)];
        // Byte positions count from 1, so a record exactly `categoryByte` long still has its
        // category byte.
        if (static_cast<long>(record.size()) < categoryByte) continue;
        // Only the low four bits count: a byte of 35 gives category 3.
        if (GetByte(record, categoryByte) % 16 != category) continue;
        rows.push_back({prefix + ThreeDigits(n), GetProgramName(record), categoryName, bank, n});
    }
}

// The position prefix of a program bank: its letter for an internal bank, "GM" for the GM
// bank, "x-" and the letter of an expansion bank after it.
std::string ProgramBankPrefix(const ModelSetup& m, int bank) {
    if (bank < m.ProgramBankCount) return Letter(bank);
    if (bank == m.GmBank()) return "GM";
    // The GM bank takes the index after the internal banks, hence the extra 1: with 4 internal
    // banks, bank 5 gives 5 - 4 - 1 = 0, "x-A".
    return "x-" + Letter(bank - m.ProgramBankCount - 1);
}

// Every slot 0..127 of `bank` with its name and the name of its category (byte, mod 16).
template <typename Names>
std::vector<CategoryListRow> WholeBank(const std::vector<std::vector<Bytes>>& store, int bank,
                                       const std::string& prefix, long categoryByte,
                                       const Names& categoryNames) {
    std::vector<CategoryListRow> rows;
    if (bank < 0 || bank >= static_cast<int>(store.size())) return rows;
    const std::vector<Bytes>& slots = store[static_cast<size_t>(bank)];
    for (int n = 0; n < 128 && n < static_cast<int>(slots.size()); ++n) {
        const Bytes& record = slots[static_cast<size_t>(n)];
        // The remainder stays within 0..15, which keeps the index into the category names in
        // range.
        const int category = GetByte(record, categoryByte) % 16;
        rows.push_back({prefix + ThreeDigits(n), GetProgramName(record),
                        categoryNames[static_cast<size_t>(category)], bank, n});
    }
    return rows;
}

}  // namespace

std::vector<CategoryListRow> ProgramCategoryRows(const CoreState& state, int category) {
    std::vector<CategoryListRow> rows;
    if (category < 0 || category > 15) return rows;
    const ModelSetup& m = state.model;
    const auto& store = state.EditorMemory.ProgramStore;
    const std::string& name = state.ProgramCategoryNames[static_cast<size_t>(category)];
    const long byte = m.ProgramCategoryByte;
    // The end is inclusive because the GM bank takes one index: 4 internal and 2 expansion banks
    // run from 0 to 6. A negative expansion count is taken as 0, so that it cannot cut off the GM
    // bank.
    for (int b = 0; b <= m.ProgramBankCount + std::max(0, m.ExbBankCount); ++b)
        AddBank(rows, store, b, ProgramBankPrefix(m, b), byte, category, name);
    return rows;
}

std::vector<CategoryListRow> ProgramBankRows(const CoreState& state, int bank) {
    return WholeBank(state.EditorMemory.ProgramStore, bank, ProgramBankPrefix(state.model, bank),
                     state.model.ProgramCategoryByte, state.ProgramCategoryNames);
}

std::vector<CategoryListRow> CombinationCategoryRows(const CoreState& state, int category) {
    std::vector<CategoryListRow> rows;
    if (category < 0 || category > 15) return rows;
    const ModelSetup& m = state.model;
    const auto& store = state.EditorMemory.CombinationStore;
    const std::string& name = state.CombinationCategoryNames[static_cast<size_t>(category)];
    const long byte = m.CombinationCategoryByte;
    for (int b = 0; b < m.CombinationBankCount; ++b)
        AddBank(rows, store, b, Letter(b), byte, category, name);
    // Combinations have no GM bank, so expansion bank x sits directly at `CombinationBankCount` +
    // x.
    for (int x = 0; x < m.ExbBankCount; ++x)
        AddBank(rows, store, m.CombinationBankCount + x, "x-" + Letter(x), byte, category, name);
    return rows;
}

std::vector<CategoryListRow> CombinationBankRows(const CoreState& state, int bank) {
    // Expansion banks follow the internal ones: "x-" and their letter.
    const int internal = state.model.CombinationBankCount;
    const std::string prefix = bank < internal ? Letter(bank) : "x-" + Letter(bank - internal);
    return WholeBank(state.EditorMemory.CombinationStore, bank, prefix,
                     state.model.CombinationCategoryByte, state.CombinationCategoryNames);
}

}  // namespace qorvane
