/*
 * Builds two windows for incoming data: one that starts and follows a bulk receive job, and a
 * small notice that only waits. The job itself lives in `state_.bulk.receive`: the check box
 * writes its option there, the button and the answer timer hand the state to the engine, and
 * `Refresh` copies status, progress and option back to the widgets.
 */
#include "core/ui/receive_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/core_state.h"
#include "core/link/bulk_receive.h"
#include "core/ui/transfer_window_helpers.h"
#include "core/ui/widgets/panel_3d.h"

namespace qorvane {

M_REC::M_REC(CoreState& state, QWidget* parent)
    : TransferProgressFrame(state, QStringLiteral("M_REC"), parent) {
    setWindowTitle(QStringLiteral("Receive"));
    setWindowModality(Qt::ApplicationModal);

    BuildJobRows(QStringLiteral("Small Dumps"));
    // Set before the signal is connected, so this default does not reach the job state; `Refresh`
    // at the end replaces it with the stored option.
    DumpType->setChecked(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(PBar, 0, 0, 1, 2);
    layout->addWidget(Stat, 1, 0, 1, 2);
    layout->addWidget(DumpType, 2, 0);
    layout->addWidget(StartCom, 2, 1, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(380);
    Stat->setMinimumWidth(360);

    connect(DumpType, &QCheckBox::toggled, this,
            [this](bool on) { state_.bulk.receive.SmallDumps = on; });
    // The job code is read at the click, so a code set after the window was built is the one that
    // starts.
    connect(StartCom, &QPushButton::clicked, this,
            [this] { Start_Receive(state_, state_.bulk.receive.ReceiveJobCode); });
    StartAnswerTimer(ReceiveTimeOutTick);
    Refresh();
}

// Setting the box can fire its `toggled` handler, which only stores back the value just read.
void M_REC::Refresh() {
    const ReceiveJobState& r = state_.bulk.receive;
    ShowJob(r.Stat, r.PBar);
    DumpType->setChecked(r.SmallDumps);
}

// Runs inside `done`, which has already set the closing flag, so a `Dismiss` coming back from this
// call does nothing.
void M_REC::EndJob() {
    CloseReceiveWindow(state_);
}

REC_SM::REC_SM(QWidget* parent) : QDialog(parent, FixedDialogFlags) {
    setObjectName(QStringLiteral("REC_SM"));
    // Its own title: with none the window manager names the window after the program.
    setWindowTitle(QStringLiteral("Receive Sequence Data"));
    setWindowModality(Qt::ApplicationModal);
    setAutoFillBackground(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(0x00, 0x00, 0x40));
    setPalette(dark);

    auto* label = new QLabel(QStringLiteral("Receiving..."), this);
    QFont bold = label->font();
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    label->setFont(bold);
    label->setStyleSheet(QStringLiteral("color: red;"));
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->setContentsMargins(24, 14, 24, 14);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Wide enough that a window manager's title bar, with its buttons, shows its title whole.
    label->setMinimumWidth(200);
}

void REC_SM::keyPressEvent(QKeyEvent* event) {
    if (IsCloseKey(*event))
        close();
    else
        QDialog::keyPressEvent(event);
}

}  // namespace qorvane
