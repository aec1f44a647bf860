#include "paramlist/list_transmit.h"

#include "core/app_state.h"
#include "core/link/sysex_senders.h"
#include "core/link/timed_transmit.h"
#include "paramlist/mode_lists.h"
#include "paramlist/parameter_list.h"
#include "paramlist/parameter_list_table.h"

namespace qorvane {

namespace {

void WindowChanged(AppState& state) {
    if (state.bulk.listWindow.WindowOpen)
        Hooks::Call(state.hooks.ListTransmitWindowChanged, state);
}

// The group after the current one, or -1 when the transmit ends there.
int NextGroup(const ModeList& m, const ListTransmitState& t) {
    if (t.GroupFlag == 0) return -1;
    if (t.CurrentGroup == m.lastFirstBlockGroup)
        return m.lastGroup >= FirstTrackGroup ? FirstTrackGroup : -1;
    if (t.CurrentGroup >= m.lastGroup) return -1;
    return t.CurrentGroup + 1;
}

// Caption, rows and progress of the current group; a group without rows leaves the progress
// bar alone, and the next step finds it done.
void StartGroup(AppState& state, const ModeList& m) {
    ListTransmitState& t = state.bulk.ListTransmit;
    ListTransmitWindowState& w = state.bulk.listWindow;
    const GroupHeaderRow* group = m.list->Header(t.CurrentGroup);
    w.Caption = "Transmiting " + (group ? group->title : std::string());
    t.FirstRow = group ? group->firstRow : 1;
    t.LastRow = group ? group->lastRow : 0;
    t.CurrentRow = t.FirstRow;
    if (t.LastRow >= t.FirstRow) w.Progress = {t.LastRow - t.FirstRow + 1, 0};
}

void Step(AppState& state, const ModeList& m) {
    if (!state.bulk.listWindow.WindowOpen) return;
    ListTransmitState& t = state.bulk.ListTransmit;
    for (;;) {
        if (t.CurrentRow > t.LastRow) {
            const int next = NextGroup(m, t);
            if (next < 0) {
                CloseListTransmitWindow(state);
                return;
            }
            t.CurrentGroup = next;
            StartGroup(state, m);
            continue;
        }
        const int entry = t.CurrentRow;
        const ParameterListRow* row = m.list->Row(entry);
        // A bank goes out with the program after it, as one change.
        if (row && row->name == "Bank") ++t.CurrentRow;
        ++t.CurrentRow;
        if (!row) continue;
        const std::optional<RowChange> change = ChangeOfRow(state, *m.list, entry, row->value);
        if (!change) continue;
        SendParameterValue(state, m.mode, change->page, change->parameter, change->value);
        ++state.bulk.listWindow.Progress.Value;
        WindowChanged(state);
        return;
    }
}

void Start(AppState& state, int mode) {
    const std::optional<ModeList> m = ModeListOf(state, mode);
    if (!m || !state.bulk.listWindow.WindowOpen) return;
    BuildAndFillModeList(state, *m);
    StartGroup(state, *m);
    Step(state, *m);
    if (state.bulk.listWindow.WindowOpen && !state.link.ListTransmitSyncFlag)
        state.bulk.listWindow.Timer1 = true;
    WindowChanged(state);
}

void StepOf(AppState& state, int mode) {
    if (const std::optional<ModeList> m = ModeListOf(state, mode)) Step(state, *m);
}

}  // namespace

void StartProgramTransmit(AppState& state) {
    Start(state, ModeProgramEdit);
}

void StartCombinationTransmit(AppState& state) {
    Start(state, ModeCombinationEdit);
}

void StartSequencerTransmit(AppState& state) {
    Start(state, ModeSequencer);
}

void TransmitProgramStep(AppState& state) {
    StepOf(state, ModeProgramEdit);
}

void TransmitCombinationStep(AppState& state) {
    StepOf(state, ModeCombinationEdit);
}

void TransmitSequencerStep(AppState& state) {
    StepOf(state, ModeSequencer);
}

}  // namespace qorvane
