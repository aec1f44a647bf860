/*
 * Binds each list hook to the free function of the same name, so callers can build a list or drive
 * its transmit through `state.hooks` alone.
 */
#include "paramlist/parameter_list_connection.h"

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "paramlist/list_transmit.h"
#include "paramlist/program_parameter_list.h"
#include "paramlist/timbre_editor_lists.h"

namespace qorvane {

void ConnectParameterLists(AppState& state) {
    // The lambda captures nothing: the state reaches it as the argument that `WithAppState` binds,
    // and the same holds for the hooks below.
    state.hooks.BuildProgramParameterList =
        WithAppState(state, [](AppState& s) { BuildProgramParameterList(s); });
    state.hooks.BuildCombinationParameterList =
        WithAppState(state, [](AppState& s) { BuildCombinationParameterList(s); });
    state.hooks.BuildSequencerParameterList =
        WithAppState(state, [](AppState& s) { BuildSequencerParameterList(s); });
    // From here the hooks come in pairs for each mode, one that starts the transmit and one that
    // takes a step of it.
    state.hooks.StartProgramTransmit =
        WithAppState(state, [](AppState& s) { StartProgramTransmit(s); });
    state.hooks.TransmitProgramStep =
        WithAppState(state, [](AppState& s) { TransmitProgramStep(s); });
    state.hooks.StartCombinationTransmit =
        WithAppState(state, [](AppState& s) { StartCombinationTransmit(s); });
    state.hooks.TransmitCombinationStep =
        WithAppState(state, [](AppState& s) { TransmitCombinationStep(s); });
    state.hooks.StartSequencerTransmit =
        WithAppState(state, [](AppState& s) { StartSequencerTransmit(s); });
    state.hooks.TransmitSequencerStep =
        WithAppState(state, [](AppState& s) { TransmitSequencerStep(s); });
}

}  // namespace qorvane
