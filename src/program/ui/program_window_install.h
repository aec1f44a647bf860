#pragma once
// Makes the Program mode window reachable: the mode switch shows it through `ShowProgramModeWindow`
// (program play and edit), which creates it at its first use, owned by the main window and
// registered with the window shell, so that the exit unloads it.

namespace qorvane {

struct AppState;
class BANKS_Prg;
class WindowShell;

// Fills `ShowProgramModeWindow`; the shell's `HideWindow` hides it by its registered name.
void InstallProgramWindow(AppState& state, WindowShell& shell);

// The window, created now when it does not exist yet.
BANKS_Prg* ProgramWindow(AppState& state, WindowShell& shell);

}  // namespace qorvane
