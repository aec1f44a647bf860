/*
 * Moves arpeggio patterns between the pattern library and the current user pattern, in both
 * directions only when a user pattern is current. Sending also updates the editor's PatternStore,
 * so the editor and the dump hold the same record.
 */
#include "library/pattern_library.h"

#include "app/app_state.h"
#include "core/link/sysex_senders.h"
#include "core/model/kit_pattern_names.h"
#include "core/shared_helpers.h"
#include "core/shell/messages.h"
#include "drums_arp/arpeggiator_window.h"
#include "library/flat_library.h"

namespace qorvane {

bool SendPatternToUserSlot(AppState& state, const Bytes& record) {
    if (static_cast<long>(record.size()) != state.model.PatternRecordSize) return false;
    if (!CurrentArpPatternIsUser(state)) {
        ShowMessage(state, "Current pattern is not a User Pattern!" + state.NewLine +
                               "Select User Pattern first.");
        return false;
    }
    const int pattern = state.selection.CurrentPattern;
    int& ask = state.library.AskBeforeReplacingPattern;
    if (ask == -1) {
        // Cleared first, so an answer left from an earlier question cannot count as consent; only
        // -1 is a yes.
        state.shell.YesNoAnswer = 0;
        AskConfirmation(
            state,
            "User Pattern " + Utf8Name(ArpPatternName(state, pattern)) + " will be replaced!", true,
            true, true);
        if (state.shell.YesNoAnswer != -1) return false;
        // Reached only after a yes, so ticking the box and then declining does not switch the
        // question off.
        if (state.shell.ConfirmAskAgain == 0) ask = 0;
    }
    // The dump counts user patterns from 0, so FirstUserPattern itself goes out as 0, while
    // PatternStore below is indexed by the full pattern number.
    SendArpPatternDump(state, record, pattern - state.model.FirstUserPattern, true);
    state.EditorMemory.PatternStore[static_cast<size_t>(pattern)] = record;
    return true;
}

int AddCurrentPattern(AppState& state, int currentRow) {
    if (!CurrentArpPatternIsUser(state)) {
        AskConfirmation(state, "Current pattern is not a User Pattern!", true, false, false);
        return currentRow;
    }
    const Bytes record =
        state.EditorMemory.PatternStore[static_cast<size_t>(state.selection.CurrentPattern)];
    return InsertLibraryEntry(state, state.library.PatternLibrary, record, currentRow);
}

void LoadPatternLibraryWindow(AppState& state) {
    // Tested before the load, so calling this for a window already loaded keeps the user's choice.
    if (!state.library.PatternLibrary.WindowLoaded) state.library.AskBeforeReplacingPattern = -1;
    LoadFlatLibraryWindow(state, state.library.PatternLibrary);
}

}  // namespace qorvane
