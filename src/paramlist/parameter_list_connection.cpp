#include "paramlist/parameter_list_connection.h"

#include "core/app_state.h"
#include "paramlist/program_parameter_list.h"

namespace qorvane {

void ConnectParameterLists(AppState& state) {
    state.hooks.BuildProgramParameterList = [](AppState& s) { BuildProgramParameterList(s); };
}

}  // namespace qorvane
