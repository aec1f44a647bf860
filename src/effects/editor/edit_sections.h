#pragma once
// The windows that the edit modes share (the effects windows, the master EQ) show the item being
// edited in the mode in force: the program in the Program modes, the combination in the
// Combination modes, the song in Sequencer mode. They reach its sections through this one
// accessor, so each editor joins them by adding its own case here.
#include <array>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

enum class EditSection {
    EffectSlot,          // the string of an EffectSlot (an insert slot with its routing bytes)
    MasterEffectCommon,  // the master effect chain section
    MasterEq,            // the master EQ section
    Common,              // the common section
};

// The section of the edit buffer that `mode` works on; `slot` is the EffectSlot of an
// EffectSlot section. Null for a mode without an edit buffer, an editor not built, or a slot
// outside 0..6; a section the item does not have (an insert slot this model lacks, nothing
// loaded yet) is the empty string.
Bytes* EditSectionOfMode(AppState& state, int mode, EditSection section, int slot = 0);
const Bytes* EditSectionOfMode(const AppState& state, int mode, EditSection section, int slot = 0);

// The effect switches of the editor that `mode` edits with (the Program set in Program edit;
// the Combination and Song set in Combination edit and Sequencer); null in any other mode.
std::array<int, 7>* EffectSwitchesOfMode(AppState& state, int mode);

// The three modes whose effects can be edited: Program edit, Combination edit, Sequencer.
bool IsEffectEditMode(int mode);
// Combination edit and Sequencer, where the effects have control channels.
bool HasEffectControlChannels(int mode);

}  // namespace qorvane
