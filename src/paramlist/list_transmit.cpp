#include "paramlist/list_transmit.h"

#include <string>
#include <utility>

#include "app/app_state.h"
#include "core/link/sysex_senders.h"
#include "core/link/timed_transmit.h"
#include "core/shell/status_bar.h"
#include "paramlist/mode_lists.h"
#include "paramlist/parameter_list.h"
#include "paramlist/parameter_list_table.h"
#include "sequencer/song_editor.h"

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

// The rows that send an effect type: MFX 1 and 2, then IFX 1..5.
bool IsEffectTypeRow(int entry) {
    for (int row : {148, 152, 170, 178, 185, 192, 199})
        if (entry == row) return true;
    return false;
}

// The item being edited, whole, as its editor builds it; empty before one was loaded.
Bytes EditedRecord(AppState& state, int mode) {
    switch (mode) {
        case ModeProgramEdit:
            return state.hooks.BuildProgramRecord ? state.hooks.BuildProgramRecord(state) : Bytes();
        case ModeCombinationEdit:
            return state.hooks.BuildCombinationRecord ? state.hooks.BuildCombinationRecord(state)
                                                      : Bytes();
        case ModeSequencer:
            return BuildSongRecord(state);
        default:
            return {};
    }
}

// The effect bytes at which the song being edited now differs from the song that was sent, by
// slot and byte of the slot ("IFX bytes 13, 15; MFX 2 byte 14"); empty when none does.
std::string SongBytesAtDefaults(const AppState& state, const Bytes& sent, const Bytes& now) {
    const CombinationSectionTable& t = state.model.SongSections;
    const std::pair<const char*, Section> slots[] = {
        {"IFX", t.insertFx[0]}, {"MFX 1", t.masterFx1}, {"MFX 2", t.masterFx2}};
    std::string text;
    for (const auto& [name, slot] : slots) {
        std::string bytes;
        int count = 0;
        for (long b = slot.start; b <= slot.end(); ++b) {
            if (GetByte(sent, b) == GetByte(now, b)) continue;
            bytes += (count++ ? ", " : " ") + std::to_string(b - slot.start + 1);
        }
        if (count == 0) continue;
        text += (text.empty() ? "" : "; ") + std::string(name) + (count == 1 ? " byte" : " bytes") +
                bytes;
    }
    return text;
}

// A sent effect type made the instrument and the editor load the type's default block, and
// the rows carry only the parameters of the type, the switch, the routing and the control
// channels: the insert chain bit (outside program edit), bytes 19-20 of the block and the bytes
// no row of the type names would stay at the defaults. So a program or combination goes once
// more whole, as it was, through the current-item dump, whose loopback puts it back into the
// editor. A song has no such dump and no message for those bytes: the editor, which took every
// change the instrument took, shows where the instrument keeps the type's defaults; the job's
// last line names those bytes, and the editor takes the song back as it was.
void RestoreAfterEffectTypes(AppState& state, int mode) {
    ListTransmitState& t = state.bulk.ListTransmit;
    if (!t.EffectTypeSent || t.RecordBefore.empty()) return;
    t.EffectTypeSent = false;
    const Bytes record = t.RecordBefore;
    switch (mode) {
        case ModeProgramEdit:
            SendCurrentProgramDump(state, record);
            break;
        case ModeCombinationEdit:
            SendCurrentCombiDump(state, record);
            break;
        case ModeSequencer:
            if (const std::string kept = SongBytesAtDefaults(state, record, BuildSongRecord(state));
                !kept.empty())
                SetStatusText(state, StatusPanel::A,
                              "Song sent; the instrument keeps its effect defaults at " + kept +
                                  ": no message carries them.");
            LoadSongSections(state, record);
            break;
        default:
            break;
    }
}

void Step(AppState& state, const ModeList& m) {
    if (!state.bulk.listWindow.WindowOpen) return;
    ListTransmitState& t = state.bulk.ListTransmit;
    for (;;) {
        if (t.CurrentRow > t.LastRow) {
            const int next = NextGroup(m, t);
            if (next < 0) {
                CloseListTransmitWindow(state);
                RestoreAfterEffectTypes(state, m.mode);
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
        if (IsEffectTypeRow(entry)) t.EffectTypeSent = true;
        ++state.bulk.listWindow.Progress.Value;
        WindowChanged(state);
        return;
    }
}

void Start(AppState& state, int mode) {
    const std::optional<ModeList> m = ModeListOf(state, mode);
    if (!m || !state.bulk.listWindow.WindowOpen) return;
    state.bulk.ListTransmit.RecordBefore = EditedRecord(state, mode);
    state.bulk.ListTransmit.EffectTypeSent = false;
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
