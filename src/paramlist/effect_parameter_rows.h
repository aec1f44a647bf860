#pragma once
// The effect rows of the parameter lists: under each effect slot's group, one row per parameter
// of the type in the slot, decoded from the slot's block by the codec's own descriptor table
// (the rows the effects window shows, in its order). The rows are rebuilt with the slot's group
// header whenever a list fill reaches an effect section; they go to the list of the
// `CurrentMode`, and outside program edit, combination edit and the sequencer nowhere.
#include <string>
#include <string_view>

#include "effects/codec/effect_descriptors.h"

namespace qorvane {

struct AppState;
class ParameterList;

inline constexpr int FirstEffectRow = 1000;
inline constexpr int EffectRowStride = 100;
inline constexpr int EffectRowsPerSlot = 24;

inline int FirstEffectRowOf(int slot) {
    return FirstEffectRow + EffectRowStride * slot;
}

// The list of the `CurrentMode`: Program in program edit, Combination in combination edit,
// Sequencer in the sequencer; nullptr in any other mode.
ParameterList* ListOfCurrentMode(AppState& state);

// Rebuilds a slot's rows and its group header in the list of the `CurrentMode` from the slot's
// block and the type in it: 24 blank rows, one row per descriptor of the type, then the header
// with the last row written (the first row - 1 for a type without descriptors).
void FillEffectParameterRows(AppState& state, std::string_view block, int slot, int type);

// Points the cursor at the slot's first row and writes its 24 blank rows (empty name, 0..0,
// the slot's page, no parameter, no value).
void ResetEffectParameterRows(AppState& state, int slot);

// Writes the row of one descriptor, of any number of fields, at the cursor and advances it (the
// cursor advances in every mode; a row is written only in the three edit modes). The wet/dry
// rows become "Level", "Control Source" and "Control Amount".
void WriteEffectParamListRow(AppState& state, std::string_view block,
                             const EffectParamDescriptor& descriptor);

}  // namespace qorvane
