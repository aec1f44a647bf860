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
    state.hooks.AskConfirmation(state, text, modal, showCancel, showCheckBox,
                                QuestionForm::Confirm);
}

namespace {

// A modal question of three answers: -1 the first, 1 the second, 0 Cancel, also when nobody can
// be asked.
int AskOfThree(CoreState& state, const std::string& text, QuestionForm form) {
    state.shell.YesNoAnswer = 0;
    state.shell.ConfirmAskAgain = -1;
    if (state.hooks.AskConfirmation)
        state.hooks.AskConfirmation(state, text, true, true, false, form);
    return state.shell.YesNoAnswer;
}

UnwrittenFilesAnswer UnwrittenFilesAnswerOf(int answer) {
    if (answer == -1) return UnwrittenFilesAnswer::Retry;
    return answer == 1 ? UnwrittenFilesAnswer::ExitAnyway : UnwrittenFilesAnswer::Cancel;
}

}  // namespace

SaveAnswer SaveAnswerOf(int answer) {
    if (answer == -1) return SaveAnswer::Save;
    return answer == 1 ? SaveAnswer::DontSave : SaveAnswer::Cancel;
}

SaveAnswer AskSaveQuestion(CoreState& state, const std::string& text) {
    return SaveAnswerOf(AskOfThree(state, text, QuestionForm::Save));
}

UnwrittenFilesAnswer AskAboutUnwrittenFiles(CoreState& state, const std::string& text) {
    return UnwrittenFilesAnswerOf(AskOfThree(state, text, QuestionForm::UnwrittenFilesAtExit));
}

}  // namespace qorvane
