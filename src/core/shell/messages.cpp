#include "core/shell/messages.h"

#include "core/app_state.h"

namespace qorvane {

void ShowMessage(AppState& state, const std::string& text) {
    Hooks::Call(state.hooks.ShowMessage, state, text);
}

void AskConfirmation(AppState& state, const std::string& text, bool modal, bool showCancel,
                     bool showCheckBox) {
    if (!state.hooks.AskConfirmation) {
        // Nobody can be asked: doing nothing is the safe answer.
        state.shell.YesNoAnswer = 0;
        state.shell.ConfirmAskAgain = -1;
        return;
    }
    state.hooks.AskConfirmation(state, text, modal, showCancel, showCheckBox);
}

}  // namespace qorvane
