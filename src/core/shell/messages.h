#pragma once
// The system tells the user everything through two small windows: the message window (a text
// and "OK") and the confirm window (a text, "OK", optionally "Cancel" and "Do not show this
// again"). The engine reaches them through these calls; the windows fill the hooks.
#include <string>

namespace qorvane {

struct CoreState;

// Shows the text with "OK"; returns when the window is closed. Lines are joined with NewLine.
void ShowMessage(CoreState& state, const std::string& text);

// Shows the text like ShowMessage unless the box that `open` marks is still open. A modal box
// runs the event loop, so a report that arrives again while it is open would otherwise stack a
// second box on it; `open` lives with whatever reports.
void ShowMessageOnce(CoreState& state, bool& open, const std::string& text);

// What the confirm window shows: its own "OK" (and "Cancel" and the check box where asked for),
// or one of the modal questions of three answers, each with "Cancel" (also Esc and the close box)
// as the third.
enum class QuestionForm : int {
    Confirm,
    Save,                  // "Save", "Don't Save"
    UnwrittenFilesAtExit,  // "Retry", "Exit Anyway"
};

// Asks a yes/no question. The answer is left in state.shell.YesNoAnswer (-1 "OK", 0 "Cancel")
// and, when the check box was offered, state.shell.ConfirmAskAgain (0 "Do not show this again"
// ticked, -1 not). A modal question returns after the answer; a modeless one at once. With no
// window to ask in, the answer is "Cancel".
void AskConfirmation(CoreState& state, const std::string& text, bool modal, bool showCancel,
                     bool showCheckBox);

// The answers to the question asked before work that no file holds would be lost (at the exit,
// when a library window closes, or before New, Load or a dropped file replaces a changed
// library). Cancel, Esc and the window's close box keep everything as it is: the exit does not
// begin, and the library keeps its entries, its file name and its changes.
enum class SaveAnswer { Save, DontSave, Cancel };

// The answer of a question of three answers as the confirm window leaves it (-1 the first, 1
// the second, anything else Cancel).
SaveAnswer SaveAnswerOf(int answer);

// Asks the modal save question through the confirm window's hook: "Save" (also Enter), "Don't
// Save" and "Cancel" (also Esc and the close box). With no window to ask in, the answer is
// Cancel: nothing is written and nothing is lost.
SaveAnswer AskSaveQuestion(CoreState& state, const std::string& text);

// The answers to the exit's question about files it could not write. Retry writes them again;
// Exit Anyway quits without them; Cancel, Esc and the window's close box go back to the program
// with nothing lost: the exit does not begin.
enum class UnwrittenFilesAnswer { Retry, ExitAnyway, Cancel };

// Asks that question through the confirm window's hook: "Retry" (also Enter), "Exit Anyway" and
// "Cancel". With no window to ask in, the answer is Cancel, as for the save question: nothing is
// lost, and with nobody to answer the exit never goes round writing again without an end.
UnwrittenFilesAnswer AskAboutUnwrittenFiles(CoreState& state, const std::string& text);

}  // namespace qorvane
