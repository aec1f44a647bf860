/*
 * Shows and controls the sending of a parameter list, keeping the job's caption, progress and
 * timer switch in CoreState rather than in the widgets. Refresh copies that state to the screen
 * and starts or stops the timer. OK and each timer tick call the list's own operations, while
 * Cancel and Esc both leave through done with a rejected result.
 */
#include "core/ui/list_transmit_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/core_state.h"
#include "core/link/timed_transmit.h"
#include "core/ui/key_codes.h"
#include "core/ui/transfer_window_helpers.h"

namespace qorvane {

namespace {

constexpr int StepMs = 10;

}  // namespace

TRN_SMALL::TRN_SMALL(CoreState& state, QWidget* parent)
    : TransferProgressFrame(state, QStringLiteral("TRN_SMALL"), parent) {
    setWindowModality(Qt::ApplicationModal);

    ProgressBar1 = AddProgressBar(QStringLiteral("ProgressBar1"));
    ProgressBar1->setMinimumWidth(300);
    Check1 = new QCheckBox(QStringLiteral("Sync to Dirodu"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Command1 = new QPushButton(QStringLiteral("Cancel"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("OK"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Check1);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(StepMs);

    // Only a user's click is stored as the new choice: setChecked does not emit clicked, so
    // showing the remembered choice does not write it back.
    Check1->setChecked(state_.bulk.listWindow.ListTransmitSyncChoice);
    connect(Check1, &QCheckBox::clicked, this,
            [this](bool on) { SetListTransmitSyncChoice(state_, on); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { ListTransmitOk(state_, Check1->isChecked()); });
    connect(Command1, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(Timer1, &QTimer::timeout, this, [this] { ListTransmitTick(state_); });
    Refresh();
}

void TRN_SMALL::Refresh() {
    const ListTransmitWindowState& w = state_.bulk.listWindow;
    setWindowTitle(QString::fromStdString(w.Caption));
    ShowProgress(ProgressBar1, w.Progress);
    // A running timer is left alone, because start would restart its interval, and refreshes less
    // than 10 ms apart would keep putting off the next tick.
    if (w.Timer1 && !Timer1->isActive())
        Timer1->start();
    else if (!w.Timer1)
        Timer1->stop();
}

// The timer stops before the window's state is closed, so no further tick is sent for a job that
// has ended.
void TRN_SMALL::EndJob() {
    Timer1->stop();
    CloseListTransmitWindow(state_);
}

void TRN_SMALL::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        done(QDialog::Rejected);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QDialog::keyPressEvent(event);  // the default button
        return;
    }
    event->accept();
}

void TRN_SMALL::keyReleaseEvent(QKeyEvent* event) {
    // A held key also sends repeated releases; only the real one is passed on, and a key without a
    // code is dropped.
    if (int key = VirtualKeyCode(*event); key != 0 && !event->isAutoRepeat())
        Hooks::Call(state_.hooks.KeyboardPlayerKeyUp, state_, key);
    event->accept();
}

}  // namespace qorvane
