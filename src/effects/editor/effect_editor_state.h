#pragma once
// What the effect editor keeps for the whole run beside the windows themselves. One instance
// lives in AppState as `effects`; the open flags of the effects windows are
// `AppState::EffectWindowFlags`.
#include <array>

namespace qorvane {

struct EffectEditorState {
    // One flag (0 or 1) per insert slot: the chain bit as its window last showed or toggled it.
    std::array<int, 5> InsertChainFlags{};
};

}  // namespace qorvane
