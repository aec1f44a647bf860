#pragma once
// Connects the Combination editor to the instrument link: the changes routed in combination edit
// mode go to the page dispatcher, a received or looped-back current combination loads into the
// edit buffer, the senders build the record being edited from it, the write window and the
// category menu rename and recategorise it, the program properties find the combinations
// that play a program, the song's zones are kept for its zone windows, and the shared mixer
// menus send through the combination's `ChangeMix`.
namespace qorvane {

struct AppState;

void ConnectCombinationEditor(AppState& state);

}  // namespace qorvane
