#pragma once
// Makes the windows of the Combination editor reachable: each is created at its first use,
// owned by the main window and registered with the window shell (so the mode switch hides it and
// the exit unloads it), and opened through its hook.
namespace qorvane {

struct AppState;
class BANKS_Cmb;
class Cmb_PrgSel;
class WindowShell;

// Fills ShowCombinationModeWindow (the Combination mode window of both Combination modes, which
// keeps itself loaded once made), ShowCombinationCommonWindow, ShowCombinationFlowWindow,
// ShowCombinationMixerWindow, ShowCombinationProgramSelect and PopupCombinationTimbreMenu
// (Program Select in mode 0 and its channel pop-up), ShowCombinationProperties,
// CombinationPropertiesShown and RefreshCombinationProperties (PROP_CMB), the song's
// ShowSequencerFlowWindow and ShowSequencerMixerWindow, and the song zone windows'
// ShowSequencerKeyZones and ShowSequencerVelocityZones (called once by the start-up wiring).
void InstallCombinationWindows(AppState& state, WindowShell& shell);

// The Combination mode window, created now when it does not exist yet.
BANKS_Cmb* CombinationWindow(AppState& state, WindowShell& shell);

// The one Program Select window, created now (hidden, on bank A) when it does not exist. The
// combination tools show it in their modes, ProgramSelectWindow(state, shell)->ShowMe(mode,
// this), and connect to its SetNewProgramDes or SetDefault signal.
Cmb_PrgSel* ProgramSelectWindow(AppState& state, WindowShell& shell);

}  // namespace qorvane
