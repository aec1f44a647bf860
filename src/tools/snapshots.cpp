/*
 * Keeps the run's list of program records and moves them between the editor, the instrument and
 * the program clipboard. New records enter at the front, whether taken or pasted, so every
 * insertion moves the existing rows down by one and a row number held from before then names
 * another snapshot. Row numbers are checked before the list is indexed, and records are checked
 * for the model's full size before they enter it.
 */
#include "tools/snapshots.h"

#include "app/app_state.h"
#include "core/global/clipboards.h"
#include "core/link/sysex_senders.h"
#include "core/shared_helpers.h"

namespace qorvane {

namespace {

bool HoldsSnapshot(const AppState& state, int row) {
    return row >= 0 && row < static_cast<int>(state.tools.snapshots.SnapshotList.size());
}

bool IsWholeProgram(const AppState& state, const Bytes& record) {
    return static_cast<long>(record.size()) == state.model.ProgramRecordSize;
}

}  // namespace

bool TakeSnapshot(AppState& state) {
    // Without a builder hook the record is empty and fails the size test below.
    Bytes record = state.hooks.BuildProgramRecord ? state.hooks.BuildProgramRecord(state) : Bytes();
    if (!IsWholeProgram(state, record)) return false;
    SnapshotsState& s = state.tools.snapshots;
    s.SnapshotList.insert(s.SnapshotList.begin(), std::move(record));
    // A paste may have carried the list past the limit; a new snapshot brings it back.
    if (s.SnapshotList.size() > static_cast<size_t>(MaxSnapshots))
        s.SnapshotList.resize(static_cast<size_t>(MaxSnapshots));
    // The grid is told after the list has been trimmed, so it sees the final rows.
    if (s.SnapshotsGridLive) Hooks::Call(state.hooks.SnapshotTaken, state);
    Hooks::Call(state.hooks.Beep, state);
    return true;
}

bool AuditionSnapshot(AppState& state, int row) {
    if (!state.tools.snapshots.AutoAudition || !HoldsSnapshot(state, row)) return false;
    // Sent as a copy: the loopback runs receivers that may change the list under a reference.
    const Bytes record = state.tools.snapshots.SnapshotList[static_cast<size_t>(row)];
    SendCurrentProgramDump(state, record);
    return true;
}

void ClearSnapshots(AppState& state) {
    state.tools.snapshots.SnapshotList.clear();
}

bool CopySnapshot(AppState& state, int row) {
    if (!HoldsSnapshot(state, row)) return false;
    // The result is the clipboard function's own, so a valid row alone does not make it true.
    return CopyProgramToClipboard(state, state.tools.snapshots.SnapshotList[static_cast<size_t>(row)],
                                  0);
}

bool PasteSnapshot(AppState& state) {
    const ProgramClipboardState& clipboard = state.clipboards.ProgramClipboard;
    // The size test also refuses a program whose length does not fit the current model.
    if (clipboard.present == 0 || !IsWholeProgram(state, clipboard.items[0])) return false;
    std::vector<Bytes>& list = state.tools.snapshots.SnapshotList;
    list.insert(list.begin(), clipboard.items[0]);
    return true;
}

std::string RenameSnapshot(AppState& state, int row, const std::string& name) {
    if (!HoldsSnapshot(state, row)) return {};
    // Padding makes the new name cover the whole old one: "Bass" written unpadded over "Grand
    // Piano" would leave "Bassd Piano". A blank name returns 16 blanks, which keeps it distinct
    // from the empty result for a missing row.
    Bytes padded = PadName(name);
    PutSpan(state.tools.snapshots.SnapshotList[static_cast<size_t>(row)], 1, padded);
    return padded;
}

std::string SnapshotName(const AppState& state, int row) {
    if (!HoldsSnapshot(state, row)) return {};
    return GetProgramName(state.tools.snapshots.SnapshotList[static_cast<size_t>(row)]);
}

}  // namespace qorvane
