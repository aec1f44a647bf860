#include "core/shell/messages.h"

#include "core/core_state.h"

namespace qorvane {

void ShowMessage(CoreState& state, const std::string& text) {
    Hooks::Call(state.hooks.ShowMessage, state, text);
}

void ShowMessageOnce(CoreState& state, bool& open, const std::string& text) {
    if (open) return;
    open = true;
    // Cleared also when the box's owner throws: the next report may show again.
    struct Closed {
        bool& open;
        ~Closed() { open = false; }
    } closed{open};
    ShowMessage(state, text);
}

void AskConfirmation(CoreState& state, const std::string& text, bool modal, bool showCancel,
                     bool showCheckBox) {
    if (!state.hooks.AskConfirmation) {
        // Nobody can be asked: doing nothing is the safe answer.
        state.shell.YesNoAnswer = 0;
        state.shell.ConfirmAskAgain = -1;
        return;
    }
    state.hooks.AskConfirmation(state, text, modal, showCancel, showCheckBox, false);
}

SaveAnswer AskSaveQuestion(CoreState& state, const std::string& text) {
    state.shell.YesNoAnswer = 0;
    state.shell.ConfirmAskAgain = -1;
    if (!state.hooks.AskConfirmation) return SaveAnswer::Cancel;
    state.hooks.AskConfirmation(state, text, true, true, false, true);
    if (state.shell.YesNoAnswer == -1) return SaveAnswer::Save;
    return state.shell.YesNoAnswer == 1 ? SaveAnswer::DontSave : SaveAnswer::Cancel;
}

}  // namespace qorvane
