#pragma once
// Connects the Program editor to the instrument link: the changes routed in program edit mode go
// to the page dispatcher, a received or looped-back current program loads into the edit buffer,
// the senders build the record being edited from it, and the write window and the category menus
// rename and recategorise it.
namespace qorvane {

struct AppState;

void ConnectProgramEditor(AppState& state);

}  // namespace qorvane
