/*
 * Moves single drum key sounds between the current kit and the flat drum sound library. Sending
 * pastes the key part of an entry into the current key; adding builds a labelled entry from that
 * key and inserts it.
 */
#include "library/drum_sound_library.h"

#include "app/app_state.h"
#include "core/shell/messages.h"
#include "drums_arp/drum_kit_editor.h"
#include "drums_arp/drum_kit_record.h"
#include "library/flat_library.h"

namespace qorvane {

bool SendDrumSound(AppState& state, const Bytes& entry) {
    if (!IsUserDrumKit(state, state.selection.CurrentDrumKit)) {
        ShowMessage(state, "Current Drum Kit is ROM Drumkit!" + state.NewLine +
                               "Select User Drum Kit first.");
        return false;
    }
    // An entry too short to hold a key is refused silently; the label behind the key is not
    // needed.
    if (static_cast<int>(entry.size()) < DrumKeySize) return false;
    PasteDrumKey(state, GetSpan(entry, 1, DrumKeySize));
    return true;
}

int AddCurrentDrumSound(AppState& state, int currentRow) {
    const Bytes key =
        DrumKeyRecordOf(state, state.selection.CurrentDrumKit, state.drums.CurrentDrumKey);
    // Without a key record nothing is inserted and the row stays current.
    if (key.empty()) return currentRow;
    return InsertLibraryEntry(state, state.library.DrumSoundLibrary,
                              MakeDrumSoundRecord(state, key), currentRow);
}

}  // namespace qorvane
