#pragma once
// Gives the rest of the system the parameter lists' operations through its hooks.

namespace qorvane {

struct AppState;

// Fills the builders of the three lists and the start and step of their row-by-row transmit.
void ConnectParameterLists(AppState& state);

}  // namespace qorvane
