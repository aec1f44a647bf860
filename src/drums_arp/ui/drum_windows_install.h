#pragma once
// Makes the drum kit windows reachable: `ShowDrumKitWindow` (the Program editor's drum "EDIT")
// creates the Drum Kits window `BANKS_Drm` at its first use, owned by the main window and
// registered with the window shell, so that the mode switch hides it and the exit unloads it;
// `EnableDrumKitEditor` enables its key editor for a user kit only; `ShowDrumVoiceWindow` (a
// sample label of the key editor) shows the sample chooser `A_Drm_Voice`.

namespace qorvane {

struct AppState;
class BANKS_Drm;
class WindowShell;

void InstallDrumWindows(AppState& state, WindowShell& shell);

// The Drum Kits window, created (hidden) now when it does not exist yet.
BANKS_Drm* DrumKitsWindow(AppState& state, WindowShell& shell);

}  // namespace qorvane
