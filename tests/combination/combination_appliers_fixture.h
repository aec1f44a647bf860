#pragma once
// A received random combination in the editor, and the checks of the applier tests: which
// record bytes a change wrote, and nothing else.
#include <gtest/gtest.h>

#include <map>

#include "app/app_state.h"
#include "combination/combination_edit_buffer.h"
#include "combination/combination_editor_control.h"
#include "combination_test_state.h"
#include "core/link/received_dumps.h"
#include "core/refresh_guard.h"
#include "support/random_bytes.h"

namespace qorvane::testing {

struct CombinationAppliers : ::testing::Test {
    CombinationAppliers() {
        PrepareCombinationState(state);
        ShowCurrentCombination(state, RandomBytes(352, 99));
    }
    // As the router hands it over: RefreshInProgress held.
    void Apply(int page, int parameter, int hi, int lo) {
        RefreshGuard guard(state);
        CombinationEditorControl(state).UpdateCombiVU(
            MakeBytes({ModeCombinationEdit, 0, page, 0, parameter, hi, lo}));
    }
    // The record positions that changed, with their new values.
    std::map<int, int> Changed(const Bytes& before) const {
        const Bytes after = BuildCombinationRecord(state);
        std::map<int, int> out;
        for (int i = 1; i <= static_cast<int>(after.size()); ++i)
            if (GetByte(after, i) != GetByte(before, i)) out[i] = GetByte(after, i);
        return out;
    }
    // The positions whose value the applier sets: changed or already equal.
    void ExpectBytes(const Bytes& before, const std::map<int, int>& expected) {
        const Bytes after = BuildCombinationRecord(state);
        for (auto [pos, value] : expected) EXPECT_EQ(GetByte(after, pos), value) << pos;
        for (auto [pos, value] : Changed(before))
            EXPECT_TRUE(expected.count(pos)) << "byte " << pos << " moved to " << value;
    }
    const std::string& Cell(int row, int column) const {
        return state.combination.PrGrid.Cell(row, column);
    }

    AppState state;
};

// The record position of byte k of timbre t.
inline int T(int t, int k) {
    return 129 + 28 * t + k - 1;
}

}  // namespace qorvane::testing
