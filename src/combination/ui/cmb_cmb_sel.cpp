/*
 * Runs a modal picker that turns a bank button and a list row into a combination location. ShowMe
 * stores the caller's mode and loads the starting bank and number; bank clicks go through
 * ChooseBank, which sets bank_ and refills the list, and row changes set number_. Confirm emits
 * the three stored values through Chosen, while Cancel closes with no signal. The mode is passed
 * back unchanged, so a receiver can tell which request is being answered.
 */
#include "combination/ui/cmb_cmb_sel.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/app_state.h"
#include "combination/combination_arranger.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_helpers.h"
#include "core/write_to_instrument.h"

namespace qorvane {

Cmb_Cmb_Sel::Cmb_Cmb_Sel(AppState& state, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::CustomizeWindowHint),
      state_(state) {
    setObjectName(QStringLiteral("Cmb_Cmb_Sel"));
    setWindowTitle(QStringLiteral("Select new Combi location"));
    setWindowModality(Qt::ApplicationModal);

    // One button per combination bank, a button's width plus 30 twips apart. This model has
    // no expansion banks, so no button follows for one.
    auto* banks = new QHBoxLayout;
    banks->setSpacing(2);
    for (int b = 0; b < state_.model.CombinationBankCount; ++b) {
        auto* button =
            new Panel3D(QString::fromStdString(CombinationLocationBank(state_, b)), this);
        button->setObjectName(QStringLiteral("SSbnk_%1").arg(b));
        button->SetTag(QString::number(b));
        button->setMinimumSize(44, 26);
        button->setAlignment(Qt::AlignCenter);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &Panel3D::Click, this, [this, b] { ChooseBank(b); });
        SSbnk.push_back(button);
        banks->addWidget(button);
    }
    banks->addStretch(1);

    Combo1 = new QListWidget(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setUniformItemSizes(true);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    Combo1->setFont(mono);
    Combo1->setMinimumWidth(ShowNameList(*Combo1, 5));  // "A000 " and the name
    // The row is the combination number. A row of -1 means no current item and is ignored, so
    // number_ keeps its last valid value.
    connect(Combo1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) number_ = row;
    });
    connect(Combo1, &QListWidget::itemDoubleClicked, this, &Cmb_Cmb_Sel::Confirm);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &Cmb_Cmb_Sel::Confirm);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(banks);
    layout->addWidget(Combo1, 1);
    layout->addLayout(buttons);
    setFixedSize(300, 420);
}

void Cmb_Cmb_Sel::ShowMe(int mode, int bank, int number) {
    mode_ = mode;
    // The bank comes first because a row can be made current only once the list is filled.
    ChooseBank(bank);
    // Set directly because currentRowChanged stays silent when the row is already current.
    // Out-of-range input is pulled to the nearest end: 200 becomes 127, -1 becomes 0.
    number_ = std::clamp(number, 0, 127);
    Combo1->setCurrentRow(number_);
    Combo1->scrollToItem(Combo1->currentItem(), QAbstractItemView::PositionAtCenter);
    open();
}

void Cmb_Cmb_Sel::ChooseBank(int bank) {
    // A bank with no button falls back to 0, so -1 is shown as the first bank.
    if (bank < 0 || bank >= static_cast<int>(SSbnk.size())) bank = 0;
    for (size_t b = 0; b < SSbnk.size(); ++b) {
        const bool chosen = static_cast<int>(b) == bank;
        SSbnk[b]->setFrameShadow(chosen ? QFrame::Sunken : QFrame::Raised);
        SSbnk[b]->setStyleSheet(chosen ? QStringLiteral("color: #c62828; font-weight: bold;")
                                       : QStringLiteral("color: black;"));
    }
    bank_ = bank;
    // Read before clear() drops it, so that changing bank keeps the position: row 37 in one bank
    // leads to row 37 in the next.
    const int row = Combo1->currentRow();
    // The refill is not a choice by the user, so its row changes are kept from the handler that
    // writes number_.
    Combo1->blockSignals(true);
    Combo1->clear();
    for (const std::string& line : StoredLocationRows(state_, bank, false))
        Combo1->addItem(NameText(line));
    Combo1->setCurrentRow(row);
    Combo1->blockSignals(false);
}

void Cmb_Cmb_Sel::Confirm() {
    emit Chosen(mode_, bank_, number_);
    accept();
}

}  // namespace qorvane
