#pragma once
// Stands in for the message and confirm windows in engine tests: keeps every text the system
// shows and answers its questions from a script, as a user at the keyboard would.
#include <deque>
#include <string>
#include <vector>

#include "core/shell/messages.h"

namespace qorvane {

struct AppState;

struct MessageRecorder {
    struct Question {
        std::string text;
        bool modal = false;
        bool showCancel = false;
        bool showCheckBox = false;
        QuestionForm form = QuestionForm::Confirm;
    };
    struct Answer {
        int yesNo = -1;     // -1 "OK" ("Save", "Retry"), 0 "Cancel" (Esc), 1 "Don't Save"
                            // ("Exit Anyway")
        int askAgain = -1;  // 0 "Do not show this again" ticked
    };
    // The answers to the questions of three answers, by name.
    static constexpr Answer Save{-1, -1};
    static constexpr Answer DontSave{1, -1};
    static constexpr Answer Retry{-1, -1};
    static constexpr Answer ExitAnyway{1, -1};
    static constexpr Answer Cancel{0, -1};

    std::vector<std::string> messages;
    std::vector<Question> questions;
    // Answers given in order; when none is left the user presses "OK".
    std::deque<Answer> answers;

    // Fills the message hooks of the state with this recorder.
    void Install(AppState& state);
};

}  // namespace qorvane
