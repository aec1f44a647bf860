#pragma once
// Makes the Patch View reachable: `ShowPatchView` (the main window's and the mode windows'
// "P&atch Viewer") creates `PatchView` when it is not loaded, owned by the main window and
// registered with the window shell as "PatchView" (the exit unloads it), and shows it in its
// normal size.

namespace qorvane {

struct AppState;
class PatchView;
class WindowShell;

void InstallPatchView(AppState& state, WindowShell& shell);

// The window, created now when it is not loaded.
PatchView* PatchViewWindow(AppState& state, WindowShell& shell);

}  // namespace qorvane
