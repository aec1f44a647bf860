#pragma once
// The system with the Combination editor joined to a simulated instrument, in combination edit
// mode, with the instrument's combination being edited received into the editor: the starting
// point of the journeys of the combination windows.
#include <tuple>
#include <vector>

#include "app/app_state.h"
#include "combination/combination_edit_buffer.h"
#include "combination/combination_editor_connection.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/model/name_tables.h"
#include "support/link_rig.h"

namespace qorvane {

struct CombinationEditRig : LinkRig {
    explicit CombinationEditRig(uint32_t seed = 1618) {
        BuildProgramNameTables(state.names);
        ConnectCombinationEditor(state);
        state.hooks.ArpPatternName = [](const CoreState&, int p) {
            return "ArpPatternName(" + std::to_string(p) + ")";
        };
        state.CurrentMode = ModeCombinationEdit;
        InMode(ModeCombinationEdit);
        instrument.FillMemory(seed);
    }

    // The instrument's combination being edited, received into the editor.
    void ReceiveCurrentCombination() {
        SendDumpRequest(state, RequestCode::CurrentCombi, 0, 0);
        Pump();
        transport.ClearSent();
    }
    // Puts a combination of our own on the instrument and receives it.
    void EditCombination(const Bytes& record) {
        instrument.memory.currentCombination = record;
        ReceiveCurrentCombination();
    }

    const Bytes& Theirs() const { return instrument.memory.currentCombination; }
    Bytes Ours() const { return BuildCombinationRecord(state); }
    // The parameter change that sending (page, parameter, value) in combination edit puts on
    // the wire.
    Bytes Change(int page, int parameter, int value) const {
        return BuildParameterChange(state.model.SysExHeader, ModeCombinationEdit, page, parameter,
                                    SplitParamValue(value));
    }
};

}  // namespace qorvane
