/*
 * Lets the user pick a bank and a location, edit the name and send the item being edited there.
 * The constructor builds the widgets and wires their signals; the first show event runs Activate,
 * which fills them from the state and picks the opening bank. A bank button leads to ChooseBank,
 * which refills the location list, and a selected row leads to ChooseRow and, for programs,
 * ShowProgramUsers. targetBank_ and the list's selection together form the target, which is read
 * only when the write is asked for. The mode must be set before construction, since the number of
 * bank buttons depends on it.
 */
#include "core/ui/write_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/core_state.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_helpers.h"
#include "core/write_to_instrument.h"

namespace qorvane {

namespace {

// Measures given in the larger unit are divided by this to get pixels, so a spacing of 30 becomes
// 2.
constexpr int kTwipsPerPixel = 15;

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

WRITE_Edit::WRITE_Edit(CoreState& state, QWidget* owner)
    // A fixed tool window: a title, no control box, no minimise or maximise button.
    : QDialog(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::CustomizeWindowHint),
      state_(state) {
    setObjectName(QStringLiteral("WRITE_Edit"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Select New Location:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    // One bank button per internal bank of the mode, side by side.
    auto* banks = new QHBoxLayout;
    banks->setSpacing(30 / kTwipsPerPixel);
    // The count is taken once, so the buttons do not follow a later change of mode. A mode without
    // a write still gets one button.
    for (int b = 0; b < WriteBankCount(state_); ++b) {
        auto* button = new Panel3D(Text(WriteBankLetter(b)), this);
        button->setObjectName(QStringLiteral("SSbnk_%1").arg(b));
        button->setMinimumSize(44, 26);
        button->setCursor(Qt::PointingHandCursor);
        // b is captured by value because the loop variable no longer exists when the click
        // arrives.
        connect(button, &Panel3D::Click, this, [this, b] { ChooseBank(b); });
        SSbnk.push_back(button);
        banks->addWidget(button);
    }
    banks->addStretch(1);

    Combo1 = new QListWidget(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setUniformItemSizes(true);
    Combo1->setMinimumWidth(ShowNameList(*Combo1, 5));  // "A000 " and the name
    // A location counts as chosen only when it is selected: the list makes its first row
    // current when it takes the focus, and Enter would then overwrite it unasked.
    connect(Combo1, &QListWidget::itemSelectionChanged, this,
            [this] { ChooseRow(TargetNumber()); });

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setMinimumWidth(200);

    scnam = new QLineEdit(this);
    scnam->setObjectName(QStringLiteral("scnam"));
    scnam->setMaxLength(16);
    scnam->setToolTip(QStringLiteral("Rename"));

    SSComb = new Panel3D(QStringLiteral("Used in Combinations:"), this);
    SSComb->setObjectName(QStringLiteral("SSComb"));
    SSComb->setCursor(Qt::PointingHandCursor);
    connect(SSComb, &Panel3D::Click, this, &WRITE_Edit::ShowProgramUsers);
    InCmb = new QLabel(this);
    InCmb->setObjectName(QStringLiteral("InCmb"));
    InCmb->setToolTip(QStringLiteral("Category"));
    InCmb->setMinimumWidth(28);
    InCmb->setAlignment(Qt::AlignCenter);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumWidth(ShowNameList(*List1, 5));

    UCSChek = new QCheckBox(QStringLiteral("Update Cubase Script"), this);
    UCSChek->setObjectName(QStringLiteral("UCSChek"));
    UCSChek->setToolTip(QStringLiteral("Automatic Script update - To set path use PatchView"));
    // The setting changes at once, so Cancel does not take it back. The signal also fires when
    // Activate ticks the box, which then stores the 1 it was just set from.
    connect(UCSChek, &QCheckBox::toggled, this,
            [this](bool on) { state_.settings.UpdateScriptSwitch = on ? 1 : 0; });

    Command1 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("&Write"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    // As the default button it also answers Enter in the name field; with no row selected the
    // write then returns without effect.
    Command2->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command2, &QPushButton::clicked, this, &WRITE_Edit::WriteToInstrument);

    auto* left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addLayout(banks);
    left->addWidget(Combo1, 1);

    auto* users = new QHBoxLayout;
    users->addWidget(SSComb, 1);
    users->addWidget(InCmb);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* right = new QVBoxLayout;
    right->addWidget(Label2);
    right->addWidget(scnam);
    right->addLayout(users);
    right->addWidget(List1, 1);
    right->addWidget(UCSChek);
    right->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(12);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    // 7455 / 15 + 60 by 4545 / 15 + 40 gives a fixed window of 557 by 343 pixels.
    setFixedSize(7455 / kTwipsPerPixel + 60, 4545 / kTwipsPerPixel + 40);
}

bool WRITE_Edit::ProgramModes() const {
    return IsProgramWriteMode(state_.CurrentMode);
}

// Reads the name and the opening bank when the window appears, not when it is built. In a mode
// without a write it returns before the list is filled, and showEvent closes the window.
bool WRITE_Edit::Activate() {
    UCSChek->setChecked(state_.settings.UpdateScriptSwitch == 1);
    bool programs = ProgramModes();
    if (!programs && !IsCombinationWriteMode(state_.CurrentMode)) return false;
    SSComb->setVisible(programs);
    InCmb->setVisible(programs);
    List1->setVisible(programs);
    scnam->setText(NameText(EditedItemName(state_)));
    ChooseBank(InitialWriteBank(state_));
    for (Panel3D* button : SSbnk) button->show();
    // The title keeps the name as it was on opening; typing in the name field does not change it.
    setWindowTitle(QStringLiteral("Write ") + scnam->text());
    return true;
}

// Makes a bank the target and starts the choice of location over, so the write has no effect until
// a row is selected again. A bank without a button is ignored and the former target stays.
void WRITE_Edit::ChooseBank(int bank) {
    if (bank < 0 || bank >= static_cast<int>(SSbnk.size())) return;
    for (int b = 0; b < static_cast<int>(SSbnk.size()); ++b) {
        Panel3D* button = SSbnk[static_cast<size_t>(b)];
        bool chosen = b == bank;
        button->setFrameShadow(chosen ? QFrame::Sunken : QFrame::Raised);
        button->setStyleSheet(chosen ? QStringLiteral("color: #c62828; font-weight: bold;")
                                     : QStringLiteral("color: black;"));
    }
    targetBank_ = bank;
    Combo1->hide();
    // Signals stay blocked while the rows are replaced, so a selection change caused by the refill
    // is not taken for a choice by the user.
    Combo1->blockSignals(true);
    Combo1->clear();
    for (const std::string& row : WriteLocationRows(state_, bank)) Combo1->addItem(NameText(row));
    Combo1->setCurrentRow(-1);
    Combo1->blockSignals(false);
    Combo1->show();
    // These still describe the row chosen before. With the list's signals blocked nothing else
    // would empty them.
    Label2->clear();
    List1->clear();
    InCmb->clear();
}

// The row index serves as the location number because the rows are added in order from 0. Sorting
// or filtering the list would break that.
int WRITE_Edit::TargetNumber() const {
    const QList<QListWidgetItem*> chosen = Combo1->selectedItems();
    return chosen.isEmpty() ? -1 : Combo1->row(chosen.front());
}

// The row must exist in Combo1, since its item is used without a check; -1, which reports an empty
// selection, is dropped first.
void WRITE_Edit::ChooseRow(int row) {
    if (row < 0) return;
    Label2->setText(QStringLiteral("  >>> ") + Combo1->item(row)->text());
    if (ProgramModes()) ShowProgramUsers();
}

// Also runs on a click on SSComb, which can come before any row is chosen. The count in InCmb is
// the number of rows listed, so it reads 0 when no combination is found.
void WRITE_Edit::ShowProgramUsers() {
    int number = TargetNumber();
    if (number < 0) return;
    List1->hide();
    List1->clear();
    std::vector<std::string> rows = ProgramUsersRows(state_, targetBank_, number);
    for (const std::string& row : rows) List1->addItem(NameText(row));
    InCmb->setText(QString::number(rows.size()));
    List1->show();
}

void WRITE_Edit::WriteToInstrument() {
    if (TargetNumber() < 0) return;
    // The namespace is spelled out because the plain name would find this member function instead.
    // The window closes only on success; otherwise it stays open with the choice intact.
    if (qorvane::WriteToInstrument(state_, targetBank_, TargetNumber(),
                                   scnam->text().toStdString()))
        accept();
}

// A window can be shown more than once, and activating again would reset the bank, the row and the
// typed name, so only the first event does it. The rejection goes through a zero timer so that it
// runs after this event has been handled.
void WRITE_Edit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_) return;
    activated_ = true;
    // A mode without a write closes the window as soon as it appears.
    if (!Activate()) QTimer::singleShot(0, this, &QDialog::reject);
}

}  // namespace qorvane
