#pragma once
// Makes the flat libraries reachable: `ShowPatternLibrary` (the pattern edit window's
// "&Library"), `ShowDrumSoundLibrary` (the Drum Kits window's) and `ShowEffectLibrary` (the
// effects windows') create `PhanArp`, `PhanDrm` and `PhanFX` at their first use, owned by the
// main window and registered with the window shell so that the exit unloads them.

namespace qorvane {

struct AppState;
class PhanArp;
class PhanDrm;
class PhanFX;
class WindowShell;

// Fills `ShowPatternLibrary`, `ShowDrumSoundLibrary` and `ShowEffectLibrary`.
void InstallFlatLibraries(AppState& state, WindowShell& shell);

// The windows, created (hidden) now when they do not exist yet.
PhanArp* PatternLibraryWindow(AppState& state, WindowShell& shell);
PhanDrm* DrumSoundLibraryWindow(AppState& state, WindowShell& shell);
PhanFX* EffectLibraryWindow(AppState& state, WindowShell& shell);

}  // namespace qorvane
