/*
 * Takes a value chosen in the window, sends it and brings the table back in line. A set-value
 * checks its mode, sends the change that `ChangeOfRow` works out, finds the row's group and
 * rewrites that group from the mode's edit buffer, so the table shows what the buffer holds and
 * not what was asked for. `RefreshParameterListWindow` has to run first in the current mode, since
 * it records the `ListMode` that set-values are checked against.
 */
#include "paramlist/parameter_list_window.h"

#include <optional>

#include "app/app_state.h"
#include "core/link/sysex_senders.h"
#include "core/refresh_guard.h"
#include "paramlist/mode_lists.h"
#include "paramlist/parameter_list.h"
#include "paramlist/parameter_list_table.h"
#include "paramlist/program_parameter_list.h"
#include "paramlist/timbre_editor_lists.h"

namespace qorvane {

namespace {

// The group a row belongs to: the group whose rows hold it.
std::optional<int> GroupOfRow(const ModeList& m, int entry) {
    // Both bounds belong to the group, and the first match in walking order wins. An empty group,
    // whose last row lies below its first, can't match.
    for (int g : ListGroups(m)) {
        const GroupHeaderRow* h = m.list->Header(g);
        if (h && entry >= h->firstRow && entry <= h->lastRow) return g;
    }
    return std::nullopt;
}

void RefillProgramGroup(AppState& state, int group) {
    const ProgramEditBuffer& b = state.program.EditBuffer;
    switch (group) {
        case 0:
            return FillProgramArpSettingsRows(state, b[SlotArpSettings]);
        case 1:
            return FillProgramArpRows(state, b[SlotArp]);
        case 2:
            return FillProgramCommonRows(state, b[SlotCommon]);
        case 3:
        // A row of group 3 or 4 refills the same things, the routing rows and then master effect
        // 1; groups 5 and 6 do so for master effect 2.
        case 4:
            FillProgramMfxRoutingRows(state, b[SlotMasterEffectCommon]);
            return FillProgramMfx1Rows(state, b[SlotMasterFx1]);
        case 5:
        case 6:
            FillProgramMfxRoutingRows(state, b[SlotMasterEffectCommon]);
            return FillProgramMfx2Rows(state, b[SlotMasterFx2]);
        case 7:
            return FillProgramMfxRoutingRows(state, b[SlotMasterEffectCommon]);
        case 8:
            return FillProgramEqRows(state, b[SlotMasterEq]);
        default:
            // Groups 9 .. 18: the parameters and effect groups of insert slots 0 .. 4.
            if (group >= 9 && group <= 18) {
                // Two groups share a slot, and the integer division pairs them: 9 and 10 give slot
                // 0, 13 and 14 give slot 2, 17 and 18 give slot 4.
                const int slot = (group - 9) / 2;
                FillProgramIfxRows(state, b[SlotInsertFx + slot], slot);
            }
            return;
    }
}

// The Combination and Sequencer lists number their groups alike, so one switch serves both.
// `fills` decides which list is written, and the caller must pass the edit buffer of the same
// mode.
void RefillTimbreEditorGroup(TimbreEditorListFills fills, const CombinationEditBuffer& b,
                             int group) {
    switch (group) {
        case 0:
            return fills.ArpSettingsRows(b.arpCommon);
        case 1:
            return fills.ArpARows(b.arpA);
        case 2:
            return fills.ArpBRows(b.arpB);
        case 3:
            return fills.CommonRows(b.common);
        case 4:
        case 5:
            fills.MfxRoutingRows(b.masterEffectCommon);
            return fills.Mfx1Rows(b.effectSlots[FirstMasterEffectSlot]);
        case 6:
        case 7:
            fills.MfxRoutingRows(b.masterEffectCommon);
            return fills.Mfx2Rows(b.effectSlots[FirstMasterEffectSlot + 1]);
        case 8:
            return fills.MfxRoutingRows(b.masterEffectCommon);
        case 9:
            return fills.EqRows(b.masterEq);
        case 10:
        case 11:
            return fills.IfxRows(b.effectSlots[0]);
        default: {
            // Group 53 is part 3. Groups 12 to 49 give a negative part and do nothing, and the
            // upper test keeps the index inside `timbres`.
            const int part = group - FirstTrackGroup;
            if (part >= 0 && part < static_cast<int>(b.timbres.size()))
                fills.PartRows(part, b.timbres[static_cast<size_t>(part)]);
            return;
        }
    }
}

// Rewrites the rows of a group from the edit buffer.
void RefillGroup(AppState& state, const ModeList& m, int group) {
    // The guard lives until the function returns, so it covers the fills called in the return
    // statements too.
    RefreshGuard guard(state);
    switch (m.mode) {
        case ModeProgramEdit:
            return RefillProgramGroup(state, group);
        case ModeCombinationEdit:
            return RefillTimbreEditorGroup(TimbreEditorListFills::Combination(state),
                                           state.combination.EditBuffer, group);
        case ModeSequencer:
            return RefillTimbreEditorGroup(TimbreEditorListFills::Sequencer(state),
                                           state.song.EditBuffer, group);
        default:
            return;
    }
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than `end`.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool SetListValue(AppState& state, int mode, int entry, int value) {
    const std::optional<ModeList> m = ModeListOf(state, mode);
    // The entry number only has a meaning in the list shown, so a request for another list, or one
    // made after the mode has changed, ends here before anything is sent.
    if (!m || state.paramLists.window.ListMode != mode || state.CurrentMode != mode) return false;
    const ParameterListRow* row = m->list->Row(entry);
    if (!row) return false;
    // Copied because `row` points into the list and the refill below can rebuild effect rows,
    // while the name is still needed for the result.
    const std::string name = row->name;
    // A row that sends nothing is still refilled below, which puts the buffer's value back in the
    // table.
    if (const std::optional<RowChange> change = ChangeOfRow(state, *m->list, entry, value))
        SendParameterValue(state, mode, change->page, change->parameter, change->value);
    if (const std::optional<int> group = GroupOfRow(*m, entry)) RefillGroup(state, *m, *group);
    return EndsWith(name, "Effect Type");
}

}  // namespace

std::string ParameterListCaption(int mode) {
    switch (mode) {
        case ModeProgramEdit:
            return "Program Parameter List";
        case ModeCombinationEdit:
            return "Combination Parameter List";
        case ModeSequencer:
            return "Sequence Parameter List";
        default:
            return "Parameter List";
    }
}

void RefreshParameterListWindow(AppState& state) {
    const std::optional<ModeList> m = ModeListOf(state, state.CurrentMode);
    // The -1 stored outside the three edit modes makes `SetShownListValue` and the set-value of
    // each list return false.
    state.paramLists.window.ListMode = m ? m->mode : -1;
    if (m) BuildAndFillModeList(state, *m);
}

bool SetProgramListValue(AppState& state, int entry, int value) {
    return SetListValue(state, ModeProgramEdit, entry, value);
}

bool SetCombinationListValue(AppState& state, int entry, int value) {
    return SetListValue(state, ModeCombinationEdit, entry, value);
}

bool SetSequencerListValue(AppState& state, int entry, int value) {
    return SetListValue(state, ModeSequencer, entry, value);
}

bool SetShownListValue(AppState& state, int entry, int value) {
    // Chosen by the list shown and not by `CurrentMode`; when the two differ, `SetListValue`
    // refuses the change.
    switch (state.paramLists.window.ListMode) {
        case ModeProgramEdit:
            return SetProgramListValue(state, entry, value);
        case ModeCombinationEdit:
            return SetCombinationListValue(state, entry, value);
        case ModeSequencer:
            return SetSequencerListValue(state, entry, value);
        default:
            return false;
    }
}

}  // namespace qorvane
