#include "paramlist/program_parameter_list.h"

#include "app/app_state.h"
#include "core/link/effect_addressing.h"
#include "core/refresh_guard.h"
#include "paramlist/effect_parameter_rows.h"
#include "paramlist/list_section_fills.h"
#include "paramlist/parameter_list_table.h"

namespace qorvane {

namespace {

ParameterList& ProgramList(AppState& state) {
    return state.paramLists.ProgramParameterList;
}

// Where the Program sections keep what the Combination sections keep at their start: the tempo
// in byte 3 and the switches in byte 4 of the arpeggio settings, the category in common byte 3.
constexpr ArpSettingsLayout kProgramArpSettings{3, 4};
constexpr int kProgramCategoryByte = 3;

// The parameters group of insert effect `slot`.
int IfxParametersGroup(int slot) {
    return 9 + 2 * slot;
}

bool ModelHasInsertSlot(const AppState& state, int slot) {
    return EffectParameterPage(state.model.ModelCode, ModeProgramEdit, slot).has_value();
}

IfxRowIds ProgramIfxRows(int slot) {
    if (slot == 0) return {170, 171, 172, 173, 174, 175, 176, 177};
    const int f = 178 + 7 * (slot - 1);
    return {f, 0, f + 1, f + 2, f + 3, f + 4, f + 5, f + 6};
}

void FillMfx(AppState& state, const Bytes& block, int which) {
    if (block.empty()) return;
    const int slot = FirstMasterEffectSlot + which;
    FillEffectParameterRows(state, block, slot, GetByte(block, 17) % 128);
    FillMfxRows(state, ProgramList(state), block, which);
}

}  // namespace

void BuildProgramParameterList(AppState& state) {
    ParameterListsState& lists = state.paramLists;
    if (lists.ProgramListBuilt) return;
    lists.ProgramListBuilt = true;
    ParameterList& list = lists.ProgramParameterList;
    WriteParameterListTable(list, "paramlist/program_list.tsv");
    // The rows of IFX 2..5 follow the five-insert-effect layout of page 30. On a model with one
    // insert effect those numbers address IFX 1's switch, pan, bus and sends, so the rows of the
    // slots the model lacks carry none and are never sent.
    for (int slot = 1; slot < FirstMasterEffectSlot; ++slot) {
        if (ModelHasInsertSlot(state, slot)) continue;
        const GroupHeaderRow* group = list.Header(IfxParametersGroup(slot));
        if (!group) continue;
        for (int r = group->firstRow; r <= group->lastRow; ++r)
            if (ParameterListRow* row = list.Row(r)) row->parameter.reset();
    }
}

void FillProgramParameterList(AppState& state) {
    RefreshGuard guard(state);
    const ProgramEditBuffer& buffer = state.program.EditBuffer;
    for (int slot = 0; slot < FirstMasterEffectSlot; ++slot)
        if (slot == 0 || ModelHasInsertSlot(state, slot))
            FillProgramIfxRows(state, buffer[SlotInsertFx + slot], slot);
    FillProgramMfx1Rows(state, buffer[SlotMasterFx1]);
    FillProgramMfx2Rows(state, buffer[SlotMasterFx2]);
    FillProgramMfxRoutingRows(state, buffer[SlotMasterEffectCommon]);
    FillProgramEqRows(state, buffer[SlotMasterEq]);
    FillProgramArpSettingsRows(state, buffer[SlotArpSettings]);
    FillProgramArpRows(state, buffer[SlotArp]);
    FillProgramCommonRows(state, buffer[SlotCommon]);
}

void FillProgramArpSettingsRows(AppState& state, const Bytes& section) {
    FillArpSettingsRows(ProgramList(state), section, kProgramArpSettings);
}

void FillProgramArpRows(AppState& state, const Bytes& section) {
    FillArpRows(state, ProgramList(state), section, 104);
}

void FillProgramCommonRows(AppState& state, const Bytes& section) {
    FillCommonRows(state, ProgramList(state), section, kProgramCategoryByte,
                   state.ProgramCategoryNames);
}

void FillProgramMfx1Rows(AppState& state, const Bytes& block) {
    FillMfx(state, block, 0);
}

void FillProgramMfx2Rows(AppState& state, const Bytes& block) {
    FillMfx(state, block, 1);
}

void FillProgramMfxRoutingRows(AppState& state, const Bytes& section) {
    FillMfxRoutingRows(ProgramList(state), section);
}

void FillProgramEqRows(AppState& state, const Bytes& section) {
    FillEqRows(state, ProgramList(state), section);
}

void FillProgramIfxRows(AppState& state, const Bytes& block, int slot) {
    if (block.empty() || slot < 0 || slot >= FirstMasterEffectSlot) return;
    FillEffectParameterRows(state, block, slot, GetByte(block, 17) % 128);
    FillIfxRows(state, ProgramList(state), block, ProgramIfxRows(slot));
}

}  // namespace qorvane
