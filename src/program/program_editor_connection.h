#pragma once
// Connects the Program editor to the instrument link: the changes routed in program edit mode go
// to the page dispatcher, a received or looped-back current program loads into the edit buffer,
// and the senders build the record being edited from it.
namespace qorvane {

struct AppState;

void ConnectProgramEditor(AppState& state);

}  // namespace qorvane
