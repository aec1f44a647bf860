#pragma once
// The message window `Mesx` (a text and "OK") and the confirm window `MsOK` (a text, "OK",
// optionally "Cancel" and "Do not show this again"): the only ways the system talks to the
// user. InstallMessageWindows fills the engine's message hooks with them. Enter and Space press
// the button that has the focus (the focus starts on "OK", the default, which Enter presses
// while no button has the focus); Esc and the close box answer "Cancel".
#include <QDialog>
#include <functional>

#include "core/shell/messages.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace qorvane {

struct CoreState;

class Mesx : public QDialog {
    Q_OBJECT
  public:
    explicit Mesx(const QString& text, QWidget* parent = nullptr);

    QLabel* Label = nullptr;
    QPushButton* cmdOK = nullptr;

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

class MsOK : public QDialog {
    Q_OBJECT
  public:
    MsOK(const QString& text, bool showCancel, bool showCheckBox, QWidget* parent = nullptr);

    // -1 after "OK", 0 after "Cancel" or Esc (also while "Cancel" is hidden) and after the
    // window manager closed it.
    int YesNoAnswer() const { return result() == Accepted ? -1 : 0; }
    // 0 when the check box carries its check mark, -1 when it does not.
    int ConfirmAskAgain() const;

    QLabel* label = nullptr;
    QCheckBox* DoNotSh = nullptr;
    QPushButton* cmdCancel = nullptr;  // cmdOK(0)
    QPushButton* cmdOK = nullptr;      // cmdOK(1), the default button

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// The texts of the engine join lines with CR LF; a label breaks lines at LF alone.
QString MessageText(const std::string& text);

// The confirm window as a question of three answers (`form`, not Confirm): the first answer
// (cmdOK, the default, with the focus), the second (on the left, apart) and "Cancel" (also Esc
// and the close box), which keeps everything as it is. The pointer is an arrow while it asks,
// also under a busy pointer. Returns -1 for the first answer, 1 for the second, 0 for Cancel.
int AskThreeAnswers(const std::string& text, QuestionForm form, QWidget* parent);

// The question whether to save work that would otherwise be lost: "Save", "Don't Save" (named
// cmdDontSave) and "Cancel".
SaveAnswer AskToSave(const std::string& text, QWidget* parent);

// Fills the ShowMessage and AskConfirmation hooks (the questions of three answers through
// AskThreeAnswers: the save question, and the exit's "Retry", "Exit Anyway" (named
// cmdExitAnyway) and "Cancel" about files it could not write).
// `owner` gives the window the message windows belong to (none while the main window is not
// loaded).
void InstallMessageWindows(CoreState& state, std::function<QWidget*()> owner);

}  // namespace qorvane
