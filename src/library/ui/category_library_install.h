#pragma once
// Makes the program and combination libraries reachable: `ShowProgramLibrary` (the Program
// window's librarian command) and `ShowCombinationLibrary` (the Combination window's) create
// `Lib_PRG` and `Lib_CMB` at their first use, owned by the main window and registered with the
// window shell so that the exit unloads them and the mode switch hides them by name; the shared
// category menu opened from their grids (tag "l") refiles their current row.

namespace qorvane {

struct AppState;
class Lib_CMB;
class Lib_PRG;
class WindowShell;

// Fills `ShowProgramLibrary`, `LibraryProgramChangeCategory`, `ShowCombinationLibrary` and
// `LibraryCombinationChangeCategory`.
void InstallProgramLibrary(AppState& state, WindowShell& shell);
void InstallCombinationLibrary(AppState& state, WindowShell& shell);

// The window, created (hidden) now when it does not exist yet.
Lib_PRG* ProgramLibraryWindow(AppState& state, WindowShell& shell);
Lib_CMB* CombinationLibraryWindow(AppState& state, WindowShell& shell);

}  // namespace qorvane
