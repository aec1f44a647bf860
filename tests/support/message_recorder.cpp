/*
 * Routes the system's message and question hooks into recorded lists and returns scripted answers
 * through the state's shell fields.
 */
#include "support/message_recorder.h"

#include "app/app_state.h"

namespace qorvane {

// Both hooks hold this recorder's address, so it must stay in place for as long as the state may
// call them.
void MessageRecorder::Install(AppState& state) {
    state.hooks.ShowMessage = [this](CoreState&, const std::string& text) {
        messages.push_back(text);
    };
    state.hooks.AskConfirmation = [this](CoreState& s, const std::string& text, bool modal,
                                         bool showCancel, bool showCheckBox, QuestionForm form) {
        questions.push_back({text, modal, showCancel, showCheckBox, form});
        Answer answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        s.shell.YesNoAnswer = answer.yesNo;
        s.shell.ConfirmAskAgain = answer.askAgain;
    };
}

}  // namespace qorvane
