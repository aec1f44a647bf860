/*
 * Puts the engine's messages and questions on screen and writes the user's answers into the shell
 * state. InstallMessageWindows sets two hooks: one runs Mesx for a plain message, the other asks
 * through MsOK, either directly or by way of AskThreeAnswers, which rebuilds an MsOK into a
 * question with a third button. After a modal question the answer is in the state when the hook
 * returns; a box that is not modal writes it when it finishes. Both window classes place
 * themselves above other windows that stay on top, centre when shown and beep when activated.
 */
#include "core/ui/message_windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "core/core_state.h"
#include "core/ui/window_activation.h"

namespace qorvane {

namespace {

// A twip is 1/1440 inch, so 15 to the pixel means 96 pixels to the inch: a label of 5070 twips is
// 338 pixels wide.
constexpr int kTwipsPerPixel = 15;
const QString kTitle = QStringLiteral("DU Sondrel");

// Works with the frame, title bar included, because move() places the frame's corner. The
// available area leaves out task bars. With no screen the window stays where it is.
void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

// Plain text keeps a "<" in a message from being read as markup. The width is fixed and the height
// only a minimum, so a long text wraps and grows downwards.
QLabel* MakeLabel(const QString& text, int widthTwips, int heightTwips, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFixedWidth(widthTwips / kTwipsPerPixel);
    label->setMinimumHeight(heightTwips / kTwipsPerPixel);
    return label;
}

// A box shown while a window that stays on top is up (the splash during start-up) opens above
// it: under it nobody could see what the program waits for.
void StayAboveWindowsOnTop(QDialog* box) {
    // The constructors call this before the box is shown, since changing the flags of a visible
    // window hides it. One such window is enough, so the search ends at the first.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == box || !w->isVisible() || !w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            continue;
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        return;
    }
}

// A word wider than the label (a file's path, which has no blank to break at) widens it, within
// the screen, so that the word is never cut.
void FitLongestWord(QLabel* label) {
    // A path 500 pixels wide on a screen of 1920 gives min(508, 1440), so a label of 336 becomes
    // 508. A word of 100 pixels leaves it at 336, the minimum that MakeLabel set.
    const QFontMetrics metrics = label->fontMetrics();
    int widest = 0;
    for (const QString& word : label->text().split(QRegularExpression(QStringLiteral("\\s+"))))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    QScreen* screen = label->screen() ? label->screen() : QGuiApplication::primaryScreen();
    const int most = screen ? screen->availableGeometry().width() * 3 / 4 : widest;
    // A little room for the label's own margin.
    label->setFixedWidth(std::max(label->minimumWidth(), std::min(widest + 8, most)));
}

// Called from showEvent, when the layout has given the box its size; centring earlier would use
// the wrong one.
void BringToFront(QDialog* box) {
    CentreOnScreen(box);
    box->raise();
    box->activateWindow();
}

}  // namespace

// The pairs are replaced first: otherwise the CR of each CR LF would become a break of its own and
// every line end would count twice.
QString MessageText(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

Mesx::Mesx(const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("Mesx"));
    setWindowTitle(kTitle);
    setModal(true);
    Label = MakeLabel(text, 5070, 780, this);
    Label->setObjectName(QStringLiteral("Label"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setMinimumWidth(90);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label, 1);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    // The window keeps its size; a long text makes it taller, never narrower.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumSize(5235 / kTwipsPerPixel, 1410 / kTwipsPerPixel);
    StayAboveWindowsOnTop(this);
}

// The beep hangs on activation rather than on opening, and the event still goes on to QDialog.
void Mesx::changeEvent(QEvent* event) {
    if (ActivationOf(this, event) == Activation::Activated) QApplication::beep();
    QDialog::changeEvent(event);
}

void Mesx::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    BringToFront(this);
}

// Cancel and the check box are built in every case and merely hidden, so the other methods can use
// them without a null test. A hidden check box stays unticked, and ConfirmAskAgain then gives -1.
MsOK::MsOK(const QString& text, bool showCancel, bool showCheckBox, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("MsOK"));
    setWindowTitle(kTitle);
    label = MakeLabel(text, 5040, 975, this);
    label->setObjectName(QStringLiteral("label"));
    DoNotSh = new QCheckBox(QStringLiteral("Do not show this again"), this);
    DoNotSh->setObjectName(QStringLiteral("DoNotSh"));
    DoNotSh->setVisible(showCheckBox);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setVisible(showCancel);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DoNotSh);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumSize(5475 / kTwipsPerPixel, 1530 / kTwipsPerPixel);
    // The check box and Cancel come earlier in the tab order, so OK is given the focus explicitly;
    // Space presses whatever has it.
    cmdOK->setFocus();
    StayAboveWindowsOnTop(this);
}

int MsOK::ConfirmAskAgain() const {
    return DoNotSh->isChecked() ? 0 : -1;
}

void MsOK::changeEvent(QEvent* event) {
    if (ActivationOf(this, event) == Activation::Activated) QApplication::beep();
    QDialog::changeEvent(event);
}

void MsOK::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    BringToFront(this);
}

int AskThreeAnswers(const std::string& text, QuestionForm form, QWidget* parent) {
    struct Answers {
        const char* first;
        const char* second;
        const char* secondName;
    };
    // Every form but the exit's gets the save wording, so Confirm must not be passed here.
    const Answers answers = form == QuestionForm::UnwrittenFilesAtExit
                                ? Answers{"Retry", "Exit Anyway", "cmdExitAnyway"}
                                : Answers{"Save", "Don't Save", "cmdDontSave"};
    // The second answer ends the box with a result of its own: Esc and the close box reject
    // it, and a rejected box is Cancel.
    constexpr int kSecond = 2;
    MsOK window(MessageText(text), true, false, parent);
    // MsOK's constructor leaves the close button out. Here closing has a meaning, Cancel, so it is
    // added before the box is shown.
    window.setWindowFlag(Qt::WindowCloseButtonHint, true);
    // The exit's question names files by their whole paths.
    if (form == QuestionForm::UnwrittenFilesAtExit) FitLongestWord(window.label);
    window.cmdOK->setText(QString::fromLatin1(answers.first));
    // Index 1 of the row below lies between the hidden check box and the stretch. This and
    // itemAt(1) depend on the order in which MsOK's constructor fills its layouts.
    auto* other = new QPushButton(QString::fromLatin1(answers.second), &window);
    other->setObjectName(QString::fromLatin1(answers.secondName));
    QObject::connect(other, &QPushButton::clicked, &window, [&window] { window.done(kSecond); });
    // Apart from Cancel and the first answer, on the left of the row, where the unused check
    // box sits; Tab goes through the row from the left.
    if (auto* row = qobject_cast<QBoxLayout*>(window.layout()->itemAt(1)->layout()))
        row->insertWidget(1, other);
    // Created last, the new button stands behind OK in the tab chain. Moving Cancel behind it
    // gives OK, second answer, Cancel, which as a ring is the row's order from the left.
    QWidget::setTabOrder(other, window.cmdCancel);
    // Override cursors form a stack, so each one set needs its restore once exec returns.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = window.exec();
    QApplication::restoreOverrideCursor();
    if (result == QDialog::Accepted) return -1;
    return result == kSecond ? 1 : 0;
}

SaveAnswer AskToSave(const std::string& text, QWidget* parent) {
    return SaveAnswerOf(AskThreeAnswers(text, QuestionForm::Save, parent));
}

// The owner is asked anew for each message, so a main window created after this call is still
// found. An empty function gives boxes without a parent.
void InstallMessageWindows(CoreState& state, std::function<QWidget*()> owner) {
    state.hooks.ShowMessage = [owner](CoreState&, const std::string& text) {
        Mesx window(MessageText(text), owner ? owner() : nullptr);
        window.exec();
    };
    state.hooks.AskConfirmation = [owner](CoreState& s, const std::string& text, bool modal,
                                          bool showCancel, bool showCheckBox, QuestionForm form) {
        QWidget* parent = owner ? owner() : nullptr;
        // A question of three answers ignores the modal, Cancel and check box arguments; it shows
        // no check box, hence the fixed -1.
        if (form != QuestionForm::Confirm) {
            s.shell.YesNoAnswer = AskThreeAnswers(text, form, parent);
            s.shell.ConfirmAskAgain = -1;
            return;
        }
        if (modal) {
            MsOK window(MessageText(text), showCancel, showCheckBox, parent);
            window.exec();
            s.shell.YesNoAnswer = window.YesNoAnswer();
            s.shell.ConfirmAskAgain = window.ConfirmAskAgain();
            return;
        }
        // The hook returns while this box is still open, so the caller cannot read the answer
        // straight away. The box lives on the heap and deletes itself once closed.
        auto* window = new MsOK(MessageText(text), showCancel, showCheckBox, parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // The lambda runs after this call has ended, so the state must outlive the box.
        CoreState* answerTo = &s;
        QObject::connect(window, &QDialog::finished, window, [answerTo, window](int) {
            answerTo->shell.YesNoAnswer = window->YesNoAnswer();
            answerTo->shell.ConfirmAskAgain = window->ConfirmAskAgain();
        });
        window->show();
    };
}

}  // namespace qorvane
