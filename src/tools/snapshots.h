#pragma once
// Snapshots: copies of the program being edited, kept with one key while the user edits, so that
// earlier states can be heard again, copied to the program clipboard and renamed. They live for
// one run and are never saved. The list is newest first: entry 0 is the latest.
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

// A new snapshot leaves at most this many.
inline constexpr int MaxSnapshots = 127;

struct SnapshotsState {
    std::vector<Bytes> SnapshotList;
    // Set when the Snapshots window is first activated and never cleared: from then on a new
    // snapshot is also put into the window's grid.
    bool SnapshotsGridLive = false;
    // 1 from the window's loading until it is first deactivated: a close then only hides it.
    int SnapshotsWindowHideOnClose = 0;
    // "&Auto Audition": a click on a row sends that snapshot to the instrument.
    bool AutoAudition = true;
};

// Keeps the program being edited as the newest snapshot, removes the oldest beyond
// `MaxSnapshots`, tells the grid when it is live and beeps. Only a whole program is kept: while
// none is loaded nothing is added and there is no beep. True when a snapshot was added.
bool TakeSnapshot(AppState& state);

// Sends snapshot `row` as the current program (which the loopback puts into the editor) when
// "&Auto Audition" is on; nothing for a row that holds no snapshot. True when sent.
bool AuditionSnapshot(AppState& state, int row);

// Empties the list.
void ClearSnapshots(AppState& state);

// Snapshot `row` into slot 0 of the program clipboard. False for a row that holds none.
bool CopySnapshot(AppState& state, int row);

// The program clipboard's slot 0 as the newest snapshot, when the clipboard holds a program.
// Pasting does not trim the list: the next snapshot taken does. True when pasted.
bool PasteSnapshot(AppState& state);

// Gives snapshot `row` the name: its first 16 characters, padded with blanks to 16. The
// snapshot keeps its place. The name written; empty for a row that holds no snapshot.
std::string RenameSnapshot(AppState& state, int row, const std::string& name);

// What the grid shows of snapshot `row`: its name, the first 16 characters.
std::string SnapshotName(const AppState& state, int row);

}  // namespace qorvane
