#pragma once
// Makes the RIV Ezidivi reachable: `ShowPcgWindow` (the "&RIV Ezidivi" entries and Ctrl+W of the
// main, Program and Combination windows) creates `Cnt_PCG` at its first use, owned by the main
// window and registered with the window shell so that the exit unloads it, and shows it.

namespace qorvane {

struct AppState;
class Cnt_PCG;
class WindowShell;

// Fills `ShowPcgWindow`.
void InstallRivEzidivi(AppState& state, WindowShell& shell);

// The window, created (hidden) now when it does not exist yet.
Cnt_PCG* RivEzidiviWindow(AppState& state, WindowShell& shell);

}  // namespace qorvane
