/*
 * Decodes an effect slot's block into rows of the current mode's parameter list, and maintains the
 * group header that says which rows belong to the slot. A fill blanks the slot's rows, writes one
 * row per descriptor of the effect type, then stores the header. The steps share the cursor in
 * `state.paramLists.effectRows`, so the reset has to come first and the header last, when the
 * cursor tells how far the rows reach.
 */
#include "paramlist/effect_parameter_rows.h"

#include <optional>

#include "app/app_state.h"
#include "core/link/effect_addressing.h"
#include "effects/codec/effect_decoder.h"
#include "effects/codec/effect_value_formatters.h"
#include "paramlist/parameter_list.h"

namespace qorvane {

namespace {

bool IsEffectSlot(int slot) {
    return slot >= 0 && slot < EffectSlotCount;
}

std::string SlotTitle(int slot) {
    if (slot < FirstMasterEffectSlot) return "INSERT FX " + std::to_string(slot + 1);
    return "MASTER FX " + std::to_string(slot - FirstMasterEffectSlot + 1);
}

// Where a slot's group header stands: the Program list puts each insert effect's group after
// its parameters group; the Combination and Sequencer lists have their own block of groups.
int HeaderEntry(int mode, int slot) {
    // The result is the group's entry in the list. Slot 2 gives 14 in the Program list and 15 in
    // the others; slots 5 and 6 have fixed places.
    const bool program = mode == ModeProgramEdit;
    if (slot == 5) return program ? 4 : 5;
    if (slot == 6) return program ? 6 : 7;
    return (program ? 10 : 11) + 2 * slot;
}

// The display text of a wet/dry level by the format its unit code names.
std::string LevelText(const std::string& unitCode, int value) {
    if (unitCode == "D~W") return FormatUnit_DRYWET(value);
    if (unitCode == "-Wet~Wet") return FormatSignedDryWet(value);
    return std::to_string(value);
}

}  // namespace

ParameterList* ListOfCurrentMode(AppState& state) {
    switch (state.CurrentMode) {
        case ModeProgramEdit:
            return &state.paramLists.ProgramParameterList;
        case ModeCombinationEdit:
            return &state.paramLists.CombinationParameterList;
        case ModeSequencer:
            return &state.paramLists.SequencerParameterList;
        default:
            return nullptr;
    }
}

void ResetEffectParameterRows(AppState& state, int slot) {
    EffectRowCursor& cursor = state.paramLists.effectRows;
    // Set before the list is looked up, so the cursor is right even in a mode that has no list.
    cursor = {slot, FirstEffectRowOf(slot)};
    ParameterList* list = ListOfCurrentMode(state);
    if (!list) return;
    // A slot that has no parameter page in this mode on this model keeps page 0: its rows carry
    // no parameter numbers, so they are never sent.
    const int page = EffectParameterPage(state.model.ModelCode, state.CurrentMode, slot).value_or(0);
    // Slot 2 takes rows 1200 to 1223. All 24 are blanked, so that a type with few parameters
    // leaves no rows of a longer one behind.
    for (int k = 0; k < EffectRowsPerSlot; ++k)
        list->Put(cursor.row + k, ParameterListRow{{}, 0, 0, page, std::nullopt, 0, {}});
}

void WriteEffectParamListRow(AppState& state, std::string_view block,
                             const EffectParamDescriptor& descriptor) {
    EffectRowCursor& cursor = state.paramLists.effectRows;
    // Advanced before the early return below, so the cursor counts descriptors whether or not a
    // row is written.
    const int entry = cursor.row++;
    ParameterList* list = ListOfCurrentMode(state);
    ParameterListRow* row = list ? list->Row(entry) : nullptr;
    if (!row) return;

    const EffectRowView v = DecodeEffectParamRow(block, descriptor);
    row->minimum = v.minimum;
    row->maximum = v.maximum;
    row->value = v.value;
    const bool addressed =
        EffectParameterPage(state.model.ModelCode, state.CurrentMode, cursor.slot).has_value();
    // `ChangeOfRow` yields nothing for a row without a parameter number, so an unaddressed row is
    // displayed but never transmitted.
    row->parameter = addressed ? std::optional<int>(v.controlIndex) : std::nullopt;
    switch (v.kind) {
        case EffectRowKind::WetDryBalance:
            row->name = "Level";
            row->display = LevelText(v.unitCode, v.value);
            break;
        case EffectRowKind::WetDrySource:
            row->name = "Control Source";
            row->display = FormatUnit_TEMPO(v.value);
            break;
        case EffectRowKind::WetDryAmount:
            row->name = "Control Amount";
            row->display = std::to_string(v.value);
            break;
        case EffectRowKind::Plain:
            row->name = v.label;
            row->display = FormatEffectValue(v.unitCode, v.value);
            break;
    }
}

void FillEffectParameterRows(AppState& state, std::string_view block, int slot, int type) {
    // An invalid slot leaves both the cursor and the list untouched; `ResetEffectParameterRows`
    // makes no such check itself.
    if (!IsEffectSlot(slot)) return;
    ResetEffectParameterRows(state, slot);
    for (const EffectParamDescriptor& d : EffectDescriptors().RowsOf(type))
        WriteEffectParamListRow(state, block, d);
    EffectRowCursor& cursor = state.paramLists.effectRows;
    // The cursor stands one past the last row. Slot 1 with five descriptors runs from 1100 to 1105
    // and steps back to 1104. With no descriptors it ends at 1099, below the first row, which the
    // transmit takes as a group already done.
    --cursor.row;
    ParameterList* list = ListOfCurrentMode(state);
    if (!list) return;
    list->Put(HeaderEntry(state.CurrentMode, slot),
              GroupHeaderRow{SlotTitle(slot), FirstEffectRowOf(slot), cursor.row});
}

}  // namespace qorvane
