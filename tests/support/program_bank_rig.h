#pragma once
// The system with the Program editor joined to a simulated instrument whose memory is filled
// with varied programs, and the system's copy of the program banks taken from it, in the Program
// play mode: the starting point of the Program window's journeys.
#include "app/app_state.h"
#include "core/model/initial_records.h"
#include "core/model/name_tables.h"
#include "program/program_descriptors.h"
#include "program/program_edit_buffer.h"
#include "program/program_editor_connection.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"

namespace qorvane {

struct ProgramBankRig : LinkRig {
    ProgramBankRig() {
        BuildProgramNameTables(state.names);
        BuildProgramDescriptorTables(state);
        ConnectProgramEditor(state);
        messages.Install(state);
        instrument.FillMemory(1957);
        for (int b = 0; b < 4; ++b) {
            for (int n = 0; n < 128; ++n)
                state.EditorMemory.ProgramStore[b][n] = instrument.memory.programs[b][n];
            state.EditorMemory.ProgramBankPresent[b] = true;
        }
        // Category names as a received global record brings them.
        for (int c = 0; c < 16; ++c)
            state.ProgramCategoryNames[c] = PadName("Category " + std::to_string(c));
        state.CurrentMode = ModeProgramPlay;
        InMode(ModeProgramPlay);
        state.EditorMemory.CurrentProgramRecord = MakeInitialProgram();
        state.RefreshInProgress = true;
        LoadProgramSections(state, state.EditorMemory.CurrentProgramRecord);
        state.RefreshInProgress = false;
        transport.ClearSent();
    }

    Bytes& Ours(int bank, int number) { return state.EditorMemory.ProgramStore[bank][number]; }
    Bytes& Theirs(int bank, int number) { return instrument.memory.programs[bank][number]; }

    MessageRecorder messages;
};

}  // namespace qorvane
