#pragma once
// What the effect editor keeps for the whole run beside the windows themselves. One instance
// lives in AppState as `effects`; the open flags of the effects windows are
// `AppState::EffectWindowFlags`.
#include <array>

namespace qorvane {

struct EffectEditorState {
    // One flag (0 or 1) per insert slot: the chain bit as its window last showed or toggled it.
    std::array<int, 5> InsertChainFlags{};
    // The effect switches (0 or 1 per EffectSlot) that the Combination and Song editors share,
    // as they last applied them; the effects window turns them over in Combination edit and
    // Sequencer. (The Program editor keeps its own set.)
    std::array<int, 7> CombinationEffectSwitches{};
};

}  // namespace qorvane
