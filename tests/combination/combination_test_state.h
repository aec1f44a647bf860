#pragma once
// A state ready for the Combination editor's engine: the model set up, the name tables built,
// category names that say their number, the editor connected to the link.
#include <string>

#include "app/app_state.h"
#include "combination/combination_editor_connection.h"
#include "core/model/initial_records.h"
#include "core/model/name_tables.h"

namespace qorvane::testing {

inline void PrepareCombinationState(AppState& state) {
    SetUpModel(state, "99");
    BuildProgramNameTables(state.names);
    for (int c = 0; c < 16; ++c) {
        state.ProgramCategoryNames[static_cast<size_t>(c)] = "PrgCat" + std::to_string(c);
        state.CombinationCategoryNames[static_cast<size_t>(c)] = "CmbCat" + std::to_string(c);
    }
    ConnectCombinationEditor(state);
    state.hooks.ArpPatternName = [](const CoreState&, int p) {
        return "ArpPatternName(" + std::to_string(p) + ")";
    };
}

// A program named `name` with category `category` in store cell (bank, number).
inline void StoreProgram(AppState& state, int bank, int number, const std::string& name,
                         int category) {
    Bytes record = MakeInitialProgram();
    PutSpan(record, 1, (name + std::string(16, ' ')).substr(0, 16));
    SetByte(record, state.model.ProgramCategoryByte, category);
    state.EditorMemory.ProgramStore[static_cast<size_t>(bank)][static_cast<size_t>(number)] =
        record;
}

}  // namespace qorvane::testing
