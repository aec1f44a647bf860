#pragma once
// The system with the Program editor joined to a simulated instrument, in program edit mode,
// with the instrument's program being edited received into the editor: the starting point of
// the journeys of the editor's pages and menus.
#include <tuple>
#include <vector>

#include "app/app_state.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/model/name_tables.h"
#include "program/program_descriptors.h"
#include "program/program_edit_buffer.h"
#include "program/program_editor_connection.h"
#include "support/link_rig.h"

namespace qorvane {

struct ProgramEditRig : LinkRig {
    explicit ProgramEditRig(uint32_t seed = 2718) {
        BuildProgramNameTables(state.names);
        BuildProgramDescriptorTables(state);
        ConnectProgramEditor(state);
        state.hooks.ArpPatternName = [](const CoreState&, int p) {
            return "ArpPatternName(" + std::to_string(p) + ")";
        };
        state.hooks.DrumKitName = [](const CoreState&, int k) {
            return "DrumKitName(" + std::to_string(k) + ")";
        };
        state.CurrentMode = ModeProgramEdit;
        InMode(ModeProgramEdit);
        instrument.FillMemory(seed);
    }

    // The instrument's program being edited, received into the editor.
    void ReceiveCurrentProgram() {
        SendDumpRequest(state, RequestCode::CurrentProgram, 0, 0);
        Pump();
        transport.ClearSent();
    }
    // Puts a program of our own on the instrument and receives it.
    void EditProgram(const Bytes& record) {
        instrument.memory.currentProgram = record;
        ReceiveCurrentProgram();
    }

    const Bytes& Theirs() const { return instrument.memory.currentProgram; }
    Bytes Ours() const { return BuildProgramRecord(state); }
    // Every program parameter change sent since the last ClearSent, as (page, parameter, value).
    using SentChange = std::tuple<int, int, int>;
    std::vector<SentChange> SentChanges() const {
        std::vector<SentChange> out;
        for (const Bytes& m : transport.Sent()) {
            if (m.size() != 13 || GetByte(m, 5) != 0x41 || GetByte(m, 6) != ModeProgramEdit)
                continue;
            int v = GetByte(m, 11) * 128 + GetByte(m, 12);
            if (v >= 8192) v -= 16384;
            out.emplace_back(GetByte(m, 8), GetByte(m, 10), v);
        }
        return out;
    }
    // The parameter change that sending (page, parameter, value) in program edit puts on the wire.
    Bytes Change(int page, int parameter, int value) const {
        return BuildParameterChange(state.model.SysExHeader, ModeProgramEdit, page, parameter,
                                    SplitParamValue(value));
    }
};

}  // namespace qorvane
