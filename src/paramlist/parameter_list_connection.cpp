#include "paramlist/parameter_list_connection.h"

#include "core/app_state.h"
#include "paramlist/program_parameter_list.h"
#include "paramlist/timbre_editor_lists.h"

namespace qorvane {

void ConnectParameterLists(AppState& state) {
    state.hooks.BuildProgramParameterList = [](AppState& s) { BuildProgramParameterList(s); };
    state.hooks.BuildCombinationParameterList = [](AppState& s) {
        BuildCombinationParameterList(s);
    };
    state.hooks.BuildSequencerParameterList = [](AppState& s) { BuildSequencerParameterList(s); };
}

}  // namespace qorvane
