#pragma once
// Calls from the Program editor into the effect codec, which lives in its own subsystem; until
// the editor calls it directly, it reaches it through these functions, which give the empty
// text or block (or do nothing) while unset.
#include <functional>
#include <string>
#include <string_view>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

struct ProgramSeams {
    // The chain output text of a MasterEffectCommon's bits 0-1.
    std::function<std::string(int value)> FormatChainOutput;
    // The default block of an effect type (empty for a type it does not know).
    std::function<Bytes(int type)> DefaultEffectBlock;
    // Writes one effect parameter into the slot's block, changed in place.
    std::function<void(AppState& state, Bytes& block, int slot, int parameter, int hi, int lo)>
        ApplyEffectEdit;
};

}  // namespace qorvane
