#include "program/program_editor_connection.h"

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/model/kit_pattern_names.h"
#include "program/program_banks.h"
#include "program/program_descriptors.h"
#include "program/program_edit_buffer.h"
#include "program/program_editor_control.h"

namespace qorvane {

void ConnectProgramEditor(AppState& state) {
    Hooks& h = state.hooks;
    h.BuildProgramDescriptorTables =
        WithAppState(state, [](AppState& s) { BuildProgramDescriptorTables(s); });
    h.UpdateProgramVU = WithAppState(state, [](AppState& s, const Bytes& body) {
        ProgramEditorControl(s).UpdateProgramVU(body);
    });
    h.LoadProgramSections = WithAppState(
        state, [](AppState& s, const Bytes& record) { LoadProgramSections(s, record); });
    h.BuildProgramRecord = WithAppState(state, [](AppState& s) { return BuildProgramRecord(s); });
    // The write window's new name, and a category chosen from the shared category menu: only the
    // edit buffer changes (the category also on the Program window's panel); nothing is sent.
    h.SetProgramEditName = WithAppState(
        state, [](AppState& s, const Bytes& name) { ProgramEditorControl(s).PP_Name_Par(name); });
    h.SetProgramCategory =
        WithAppState(state, [](AppState& s, int category) { ChangeProgramCategory(s, category); });
    // The panel names the drum kit of a DRUM program and the arpeggio pattern.
    h.DrumKitName = [](const CoreState& s, int kit) { return DrumKitName(s, kit); };
    h.ArpPatternName = [](const CoreState& s, int pattern) { return ArpPatternName(s, pattern); };
}

}  // namespace qorvane
