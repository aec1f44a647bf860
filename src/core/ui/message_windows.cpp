#include "core/ui/message_windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/core_state.h"

namespace qorvane {

namespace {

constexpr int kTwipsPerPixel = 15;
const QString kTitle = QStringLiteral("DU Sondrel");

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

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
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == box || !w->isVisible() || !w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            continue;
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        return;
    }
}

void BringToFront(QDialog* box) {
    CentreOnScreen(box);
    box->raise();
    box->activateWindow();
}

}  // namespace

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

void Mesx::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) QApplication::beep();
    QDialog::changeEvent(event);
}

void Mesx::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    BringToFront(this);
}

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
    cmdOK->setFocus();
    StayAboveWindowsOnTop(this);
}

int MsOK::ConfirmAskAgain() const {
    return DoNotSh->isChecked() ? 0 : -1;
}

void MsOK::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) QApplication::beep();
    QDialog::changeEvent(event);
}

void MsOK::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    BringToFront(this);
}

SaveAnswer AskToSave(const std::string& text, QWidget* parent) {
    // "Don't Save" ends the box with a result of its own: Esc and the close box reject it, and
    // a rejected box is Cancel.
    constexpr int kDontSave = 2;
    MsOK window(MessageText(text), true, false, parent);
    window.setWindowFlag(Qt::WindowCloseButtonHint, true);
    window.cmdOK->setText(QStringLiteral("Save"));
    auto* dontSave = new QPushButton(QStringLiteral("Don't Save"), &window);
    dontSave->setObjectName(QStringLiteral("cmdDontSave"));
    QObject::connect(dontSave, &QPushButton::clicked, &window,
                     [&window] { window.done(kDontSave); });
    // Apart from Cancel and Save, on the left of the row, where the unused check box sits; Tab
    // goes through the row from the left.
    if (auto* row = qobject_cast<QBoxLayout*>(window.layout()->itemAt(1)->layout()))
        row->insertWidget(1, dontSave);
    QWidget::setTabOrder(dontSave, window.cmdCancel);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = window.exec();
    QApplication::restoreOverrideCursor();
    if (result == QDialog::Accepted) return SaveAnswer::Save;
    return result == kDontSave ? SaveAnswer::DontSave : SaveAnswer::Cancel;
}

void InstallMessageWindows(CoreState& state, std::function<QWidget*()> owner) {
    state.hooks.ShowMessage = [owner](CoreState&, const std::string& text) {
        Mesx window(MessageText(text), owner ? owner() : nullptr);
        window.exec();
    };
    state.hooks.AskConfirmation = [owner](CoreState& s, const std::string& text, bool modal,
                                          bool showCancel, bool showCheckBox, bool saveQuestion) {
        QWidget* parent = owner ? owner() : nullptr;
        if (saveQuestion) {
            const SaveAnswer answer = AskToSave(text, parent);
            s.shell.YesNoAnswer =
                answer == SaveAnswer::Save ? -1 : (answer == SaveAnswer::DontSave ? 1 : 0);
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
        auto* window = new MsOK(MessageText(text), showCancel, showCheckBox, parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        CoreState* answerTo = &s;
        QObject::connect(window, &QDialog::finished, window, [answerTo, window](int) {
            answerTo->shell.YesNoAnswer = window->YesNoAnswer();
            answerTo->shell.ConfirmAskAgain = window->ConfirmAskAgain();
        });
        window->show();
    };
}

}  // namespace qorvane
