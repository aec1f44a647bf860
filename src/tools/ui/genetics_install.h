#pragma once
// Makes the Genetics window reachable: `ShowGenetics` (the Program window's "&PROGRAM GENETICS",
// Ctrl+E) creates `GENE` when it is not loaded, owned by the main window and registered with the
// window shell as "GENE" (the mode switch hides it by that name, the exit unloads it), and shows
// it in the normal window state.

namespace qorvane {

struct AppState;
class GENE;
class WindowShell;

void InstallGenetics(AppState& state, WindowShell& shell);

// The window, created now when it is not loaded.
GENE* GeneticsWindow(AppState& state, WindowShell& shell);

}  // namespace qorvane
