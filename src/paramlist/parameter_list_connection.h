#pragma once
// Gives the rest of the system the parameter lists' operations through its hooks.

namespace qorvane {

struct AppState;

// Fills `BuildProgramParameterList`.
void ConnectParameterLists(AppState& state);

}  // namespace qorvane
