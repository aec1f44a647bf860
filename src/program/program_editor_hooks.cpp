/*
 * Fills three hooks with lambdas that capture nothing and take the state at each call; a temporary
 * ProgramEditorControl is enough per change because it only refers to that state.
 */
#include "program/program_editor_hooks.h"

#include "core/app_state.h"
#include "program/program_edit_buffer.h"
#include "program/program_editor_control.h"

namespace qorvane {

void ConnectProgramEditor(AppState& state) {
    state.hooks.UpdateProgramVU = [](AppState& s, const Bytes& body) {
        ProgramEditorControl(s).UpdateProgramVU(body);
    };
    state.hooks.LoadProgramSections = [](AppState& s, const Bytes& record) {
        LoadProgramSections(s, record);
    };
    state.hooks.BuildProgramRecord = [](AppState& s) { return BuildProgramRecord(s); };
}

}  // namespace qorvane
