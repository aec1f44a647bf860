#pragma once
// Calls from the Program editor into the name tables, value formatters and the effect codec.
// Those live in their own subsystems; until the editor calls them directly, it reaches them
// through these functions, which give the empty text (or do nothing) while unset.
#include <functional>
#include <string>
#include <string_view>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

struct ProgramSeams {
    // A name table entry or a formatted value, by the table's or formatter's name:
    // ("AltModSourceNames", index, 0), ("FormatPanValue", value, 0),
    // ("MultisampleNames", number, bank code). The empty text for anything it does not know.
    std::function<std::string(std::string_view name, int value, int bank)> Text;
    // The default block of an effect type (empty for a type it does not know).
    std::function<Bytes(int type)> DefaultEffectBlock;
    // Writes one effect parameter into the slot's block, changed in place.
    std::function<void(AppState& state, Bytes& block, int slot, int parameter, int hi, int lo)>
        ApplyEffectEdit;
};

}  // namespace qorvane
