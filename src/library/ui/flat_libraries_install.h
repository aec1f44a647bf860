#pragma once
// Makes the pattern and drum sound libraries reachable: `ShowPatternLibrary` (the pattern edit
// window's "&Library") and `ShowDrumSoundLibrary` (the Drum Kits window's) create `PhanArp` and
// `PhanDrm` at their first use, owned by the main window and registered with the window shell
// so that the exit unloads them.

namespace qorvane {

struct AppState;
class PhanArp;
class PhanDrm;
class WindowShell;

// Fills `ShowPatternLibrary` and `ShowDrumSoundLibrary`.
void InstallFlatLibraries(AppState& state, WindowShell& shell);

// The windows, created (hidden) now when they do not exist yet.
PhanArp* PatternLibraryWindow(AppState& state, WindowShell& shell);
PhanDrm* DrumSoundLibraryWindow(AppState& state, WindowShell& shell);

}  // namespace qorvane
