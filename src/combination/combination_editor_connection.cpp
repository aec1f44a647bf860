/*
 * Fills the hooks through which the rest of the program reaches the combination editor. Each hook
 * looks up the buffer, family or control from the state when it is called, so it works on what is
 * loaded then. The last step puts the song's zone keeper on the editor channel.
 */
#include "combination/combination_editor_connection.h"

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "combination/combination_edit_buffer.h"
#include "combination/combination_editor_control.h"
#include "combination/combination_program_users.h"
#include "combination/mix_values.h"
#include "core/editor_notify.h"

namespace qorvane {

void ConnectCombinationEditor(AppState& state) {
    Hooks& h = state.hooks;
    // A temporary control is enough, because its changes land in the state.
    h.UpdateCombiVU = WithAppState(state, [](AppState& s, const Bytes& body) {
        CombinationEditorControl(s).UpdateCombiVU(body);
    });
    h.LoadCombinationSections = WithAppState(
        state, [](AppState& s, const Bytes& record) { LoadCombinationSections(s, record); });
    h.BuildCombinationRecord =
        WithAppState(state, [](AppState& s) { return BuildCombinationRecord(s); });
    h.SetCombinationEditName = WithAppState(state, [](AppState& s, const Bytes& name) {
        CombinationEditorControl(s).CP_Name_Par(name);
    });
    h.SetCombinationCategory = WithAppState(
        state, [](AppState& s, int category) { ChangeCombinationCategory(s, category); });
    h.FindCombinationsUsingProgram =
        WithAppState(state, [](AppState& s, const SynthMemory& memory, int bank, int number) {
            return FindCombinationsUsingProgram(s, memory, bank, number);
        });
    // The shared mixer menus' bus and channel choices in Combination edit.
    h.CmbMixChangeMix = WithAppState(state, [](AppState& s, int kind, int index, int value) {
        ChangeMix(s, CombinationFamily(s), kind, index, value);
    });
    // The observer is a member of the state, so the state must stay at its address while editor
    // notifications can still reach it.
    AddEditorObserver(state, &state.combination.SongZoneKeeper);
}

}  // namespace qorvane
