#pragma once
// Makes the program library reachable: `ShowProgramLibrary` (the Program window's librarian
// command) creates `Lib_PRG` at its first use, owned by the main window and registered with the
// window shell so that the exit unloads it; the mode switch hides it by name; the shared category
// menu opened from its grid (tag "l") refiles its current row.

namespace qorvane {

struct AppState;
class Lib_PRG;
class WindowShell;

// Fills `ShowProgramLibrary`, `LibraryProgramChangeCategory` and `HideWindow` for "Lib_PRG".
void InstallProgramLibrary(AppState& state, WindowShell& shell);

// The window, created (hidden) now when it does not exist yet.
Lib_PRG* ProgramLibraryWindow(AppState& state, WindowShell& shell);

}  // namespace qorvane
