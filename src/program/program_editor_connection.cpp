#include "program/program_editor_connection.h"

#include "core/app_state.h"
#include "program/program_edit_buffer.h"
#include "program/program_editor_control.h"

namespace qorvane {

void ConnectProgramEditor(AppState& state) {
    Hooks& h = state.hooks;
    h.UpdateProgramVU = [](AppState& s, const Bytes& body) {
        ProgramEditorControl(s).UpdateProgramVU(body);
    };
    h.LoadProgramSections = [](AppState& s, const Bytes& record) {
        LoadProgramSections(s, record);
    };
    h.BuildProgramRecord = [](AppState& s) { return BuildProgramRecord(s); };
}

}  // namespace qorvane
