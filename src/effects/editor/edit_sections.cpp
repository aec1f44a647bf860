/*
 * Finds the byte string of one effect section in whichever item a mode works on. EditSectionOfMode
 * checks the slot, picks the edit buffer by mode and leaves the choice of section to a helper that
 * knows that buffer's layout; combinations and songs share one helper. The pointer it returns
 * leads into the edit buffer itself, so a write through it changes the edited item. The remaining
 * functions tell which modes have effect switches, editable effects or control channels.
 */
#include "effects/editor/edit_sections.h"

#include "app/app_state.h"
#include "effects/codec/effect_blocks.h"

namespace qorvane {

namespace {

Bytes* ProgramSection(ProgramEditBuffer& buffer, EditSection section, int slot) {
    switch (section) {
        case EditSection::EffectSlot:
            // Insert slots lie side by side from SlotInsertFx, but the two master effects have
            // places of their own: slot 5 gives SlotMasterFx1, slot 6 SlotMasterFx2. Any other
            // high number would also land on SlotMasterFx2, so the caller checks the range first.
            if (slot < FirstMasterEffectSlot) return &buffer[SlotInsertFx + slot];
            return &buffer[slot == FirstMasterEffectSlot ? SlotMasterFx1 : SlotMasterFx2];
        case EditSection::MasterEffectCommon:
            return &buffer[SlotMasterEffectCommon];
        case EditSection::MasterEq:
            return &buffer[SlotMasterEq];
        case EditSection::Common:
            return &buffer[SlotCommon];
    }
    return nullptr;
}

Bytes* CombinationSection(CombinationEditBuffer& buffer, EditSection section, int slot) {
    switch (section) {
        case EditSection::EffectSlot:
            return &buffer.effectSlots[static_cast<size_t>(slot)];
        case EditSection::MasterEffectCommon:
            return &buffer.masterEffectCommon;
        case EditSection::MasterEq:
            return &buffer.masterEq;
        case EditSection::Common:
            return &buffer.common;
    }
    return nullptr;
}

}  // namespace

Bytes* EditSectionOfMode(AppState& state, int mode, EditSection section, int slot) {
    // Must come before the helpers, which index by slot unchecked. The other sections ignore the
    // slot.
    if (section == EditSection::EffectSlot && (slot < 0 || slot >= EffectSlotCount)) return nullptr;
    switch (mode) {
        case ModeProgramPlay:
        case ModeProgramEdit:
            return ProgramSection(state.program.EditBuffer, section, slot);
        case ModeCombinationPlay:
        case ModeCombinationEdit:
            return CombinationSection(state.combination.EditBuffer, section, slot);
        case ModeSequencer:
            return CombinationSection(state.song.EditBuffer, section, slot);
        default:
            return nullptr;
    }
}

const Bytes* EditSectionOfMode(const AppState& state, int mode, EditSection section, int slot) {
    // The cast only reuses the lookup above, which takes addresses and writes nothing.
    return EditSectionOfMode(const_cast<AppState&>(state), mode, section, slot);
}

std::array<int, 7>* EffectSwitchesOfMode(AppState& state, int mode) {
    switch (mode) {
        case ModeProgramEdit:
            return &state.program.EffectSwitches;
        case ModeCombinationEdit:
        case ModeSequencer:
            return &state.effects.CombinationEffectSwitches;
        default:
            return nullptr;
    }
}

bool IsEffectEditMode(int mode) {
    return mode == ModeProgramEdit || mode == ModeCombinationEdit || mode == ModeSequencer;
}

bool HasEffectControlChannels(int mode) {
    return mode == ModeCombinationEdit || mode == ModeSequencer;
}

}  // namespace qorvane
