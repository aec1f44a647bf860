#pragma once
// Makes the phantom banks reachable: `ShowProgramPhantomBanks` (the Program window's "Phantom"
// entry and button) and `ShowCombinationPhantomBanks` (the Combination window's) create
// `Phan_PRG` and `Phan_CMB` at their first use, owned by the main window and registered with the
// window shell, so the mode switch hides them by name and the exit unloads them; the shared
// category menus opened from their grids (tag "p") set the category of their current row.

namespace qorvane {

struct AppState;
class PhantomBanksWindow;
class WindowShell;
enum class PhantomKind;

// Fills `ShowProgramPhantomBanks`, `ShowCombinationPhantomBanks`,
// `PhantomProgramChangeCategory` and `PhantomCombinationChangeCategory`.
void InstallPhantomBanks(AppState& state, WindowShell& shell);

// The window of a kind, created (hidden) now when it does not exist yet.
PhantomBanksWindow* PhantomBanksWindowOf(AppState& state, WindowShell& shell, PhantomKind kind);

}  // namespace qorvane
