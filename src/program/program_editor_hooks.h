#pragma once
// Joins the Program editor to the instrument link: received and looped-back changes and whole
// programs reach the edit buffer, and the link builds the program being edited from it.

namespace qorvane {

struct AppState;

// Fills the hooks `UpdateProgramVU`, `LoadProgramSections` and `BuildProgramRecord`.
void ConnectProgramEditor(AppState& state);

}  // namespace qorvane
