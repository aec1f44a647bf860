#pragma once
// The system with the Combination editor joined to a simulated instrument whose memory is filled
// with varied combinations, and the system's copy of the combination banks taken from it, in the
// combination play mode: the starting point of the Combination window's journeys.
#include <string>

#include "app/app_state.h"
#include "combination/combination_edit_buffer.h"
#include "combination/combination_editor_connection.h"
#include "core/model/initial_records.h"
#include "core/model/name_tables.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"

namespace qorvane {

struct CombinationBankRig : LinkRig {
    CombinationBankRig() {
        BuildProgramNameTables(state.names);
        ConnectCombinationEditor(state);
        messages.Install(state);
        instrument.FillMemory(2718);
        for (int b = 0; b < 3; ++b) {
            for (int n = 0; n < 128; ++n)
                state.EditorMemory.CombinationStore[b][n] = instrument.memory.combinations[b][n];
            state.EditorMemory.CombinationBankPresent[b] = true;
        }
        // Category names as a received global record brings them.
        for (int c = 0; c < 16; ++c)
            state.CombinationCategoryNames[c] = PadName("Combi Cat " + std::to_string(c));
        state.CurrentMode = ModeCombinationPlay;
        InMode(ModeCombinationPlay);
        instrument.mode = ModeCombinationPlay;
        state.EditorMemory.CurrentCombinationRecord = MakeInitialCombination();
        state.RefreshInProgress = true;
        LoadCombinationSections(state, state.EditorMemory.CurrentCombinationRecord);
        state.RefreshInProgress = false;
        transport.ClearSent();
    }

    Bytes& Ours(int bank, int number) { return state.EditorMemory.CombinationStore[bank][number]; }
    Bytes& Theirs(int bank, int number) { return instrument.memory.combinations[bank][number]; }

    MessageRecorder messages;
};

}  // namespace qorvane
