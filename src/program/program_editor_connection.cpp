#include "program/program_editor_connection.h"

#include "core/app_state.h"
#include "program/program_edit_buffer.h"
#include "program/program_editor_control.h"
#include "program/program_notify.h"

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
    // The write window's new name, and a category chosen from the shared category menu: only the
    // edit buffer changes (the category also on the Program window's panel); nothing is sent.
    h.SetProgramEditName = [](AppState& s, const Bytes& name) {
        ProgramEditorControl(s).PP_Name_Par(name);
    };
    h.SetProgramCategory = [](AppState& s, int category) {
        if (category < 0 || category > 15) return;
        SetByte(s.program.EditBuffer[SlotCommon], 3, category);
        NotifyCaption(s, ProgramView::ProgramWindow, "Cat", -1,
                      s.ProgramCategoryNames[static_cast<size_t>(category)]);
    };
}

}  // namespace qorvane
