#pragma once
// The engine of the Parameter List window: which list the table shows, its refresh, the caption
// by mode, and the set-value operations that send a chosen value and refill the row's group.
//
// The table remembers the mode whose list it shows. Row numbers mean different parameters in the
// three lists (173 is "PAN" in one, "CHAIN" in another), so a set-value acts only while the
// `CurrentMode` is the mode of the list shown, and the window, activated in another mode,
// refreshes first.
#include <string>

namespace qorvane {

struct AppState;

struct ParameterListWindowState {
    // Set from the window's load to its unload.
    bool Shown = false;
    // The mode whose list the table shows; -1 while it shows none (a play mode, or not yet).
    int ListMode = -1;
};

// "Program ", "Combination " or "Sequence " for the three edit modes, then "Parameter List".
std::string ParameterListCaption(int mode);

// Builds and fills the list of the `CurrentMode` and makes it the list shown; in any other
// mode no list is shown.
void RefreshParameterListWindow(AppState& state);

// The set-value of each list: sends row `entry` with value `value` ("Bank" and "Program" joined,
// "MOSS BUS SELECT" only with the MOSS board, a row without an address not at all) in the list's
// mode, which the editor takes by loopback, then refills the row's group from the edit buffer.
// Each acts only while its list is the one shown and its mode the `CurrentMode`. True when the
// row names an effect type: the slot's effect rows changed with it, so the whole table must be
// refreshed.
bool SetProgramListValue(AppState& state, int entry, int value);
bool SetCombinationListValue(AppState& state, int entry, int value);
bool SetSequencerListValue(AppState& state, int entry, int value);
// The set-value of the list shown.
bool SetShownListValue(AppState& state, int entry, int value);

}  // namespace qorvane
