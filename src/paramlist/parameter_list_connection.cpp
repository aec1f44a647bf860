#include "paramlist/parameter_list_connection.h"

#include "app/app_state.h"
#include "paramlist/list_transmit.h"
#include "paramlist/program_parameter_list.h"
#include "paramlist/timbre_editor_lists.h"

namespace qorvane {

void ConnectParameterLists(AppState& state) {
    state.hooks.BuildProgramParameterList = [](AppState& s) { BuildProgramParameterList(s); };
    state.hooks.BuildCombinationParameterList = [](AppState& s) {
        BuildCombinationParameterList(s);
    };
    state.hooks.BuildSequencerParameterList = [](AppState& s) { BuildSequencerParameterList(s); };
    state.hooks.StartProgramTransmit = [](AppState& s) { StartProgramTransmit(s); };
    state.hooks.TransmitProgramStep = [](AppState& s) { TransmitProgramStep(s); };
    state.hooks.StartCombinationTransmit = [](AppState& s) { StartCombinationTransmit(s); };
    state.hooks.TransmitCombinationStep = [](AppState& s) { TransmitCombinationStep(s); };
    state.hooks.StartSequencerTransmit = [](AppState& s) { StartSequencerTransmit(s); };
    state.hooks.TransmitSequencerStep = [](AppState& s) { TransmitSequencerStep(s); };
}

}  // namespace qorvane
