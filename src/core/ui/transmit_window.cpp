/*
 * Drives one bulk transmit from a window: the constructor builds the controls, loads the four
 * pauses and wires the timers, and Refresh then mirrors the engine's transmit state. Slider steps
 * go to the engine, which answers with the text to show beside them. The start button hands over
 * to the engine, whose messages go out on the ticks of TimerTrn. Refresh is what starts and stops
 * that timer, so it has to run after a change of the engine's timer state.
 */
#include "core/ui/transmit_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/core_state.h"
#include "core/link/bulk_transmit.h"
#include "core/ui/transfer_window_helpers.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/widgets/slider.h"

namespace qorvane {

M_TRN::M_TRN(CoreState& state, QWidget* parent)
    : TransferProgressFrame(state, QStringLiteral("M_TRN"), parent) {
    setWindowTitle(QStringLiteral("Transmit"));
    setWindowModality(Qt::ApplicationModal);

    BuildJobRows(QStringLiteral("Sync to Dirodu"));
    Stat->setMinimumWidth(400);
    Command1 = new QPushButton(QStringLiteral("Set Intervals"), this);
    Command1->setObjectName(QStringLiteral("Command1"));

    // The rows sit in a widget of their own so that ToggleIntervals can hide or show them
    // together.
    intervals_ = new QWidget(this);
    auto* rows = new QGridLayout(intervals_);
    rows->setContentsMargins(0, 6, 0, 0);
    for (size_t i = 0; i < TransmitIntervalRows.size(); ++i) {
        const TransmitIntervalRow& row = TransmitIntervalRows[i];
        const int r = static_cast<int>(i);
        Label1[i] = new QLabel(QString::fromLatin1(row.label), intervals_);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(r));
        HScroll1[i] = new HSlider(intervals_);
        HScroll1[i]->setObjectName(QStringLiteral("HScroll1_%1").arg(r));
        HScroll1[i]->SetMin(row.minStep);
        HScroll1[i]->SetMax(row.maxStep);
        HScroll1[i]->setPageStep(1);
        HScroll1[i]->SetTag(QString::number(row.kind));
        HScroll1[i]->setMinimumWidth(200);
        Tmpp[i] = new Panel3D(QString(), intervals_);
        Tmpp[i]->setObjectName(QStringLiteral("Tmpp_%1").arg(r));
        Tmpp[i]->setFrameShadow(QFrame::Sunken);
        Tmpp[i]->setMinimumWidth(72);
        DefPan[i] = new Panel3D(QString(), intervals_);
        DefPan[i]->setObjectName(QStringLiteral("DefPan_%1").arg(r));
        DefPan[i]->setToolTip(QStringLiteral("Set interval Default"));
        DefPan[i]->setFixedSize(14, 14);
        rows->addWidget(Label1[i], r, 0);
        rows->addWidget(HScroll1[i], r, 1);
        rows->addWidget(Tmpp[i], r, 2);
        rows->addWidget(DefPan[i], r, 3);

        // The index is captured by value, as the loop variable is gone when the slider moves. One
        // call both hands over the step and returns the caption.
        connect(HScroll1[i], &Slider::Change, this, [this, i, r](int step) {
            Tmpp[i]->SetCaption(QString::fromStdString(SetTransmitIntervalStep(state_, r, step)));
        });
        // Only the slider is set here; the caption and the engine's pause follow through its
        // Change handler.
        connect(DefPan[i], &Panel3D::Click, this,
                [this, i] { HScroll1[i]->SetValue(TransmitIntervalRows[i].defaultStep); });
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DumpType);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(StartCom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PBar);
    layout->addWidget(Stat);
    layout->addLayout(buttons);
    layout->addWidget(intervals_);
    // Ties the window to its layout's size hint, so it shrinks and grows when the interval rows
    // are folded.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    TimerTrn = new QTimer(this);
    TimerTrn->setObjectName(QStringLiteral("TimerTrn"));
    // Just a starting value: Refresh passes the engine's own interval with each start.
    TimerTrn->setInterval(150);

    // Load: each row from the stored pause, or its default, and the pause text and the stored
    // pause as a scroll change sets them.
    for (size_t i = 0; i < HScroll1.size(); ++i) {
        const int r = static_cast<int>(i);
        int step = TransmitIntervalStepOnLoad(state_, r);
        HScroll1[i]->SetValue(step);
        // Set directly as well, so that the caption is filled even if the slider already stood at
        // this step and reported no change.
        Tmpp[i]->SetCaption(QString::fromStdString(SetTransmitIntervalStep(state_, r, step)));
    }

    connect(Command1, &QPushButton::clicked, this, &M_TRN::ToggleIntervals);
    // The check box is read at the click, so a choice made up to then counts.
    connect(StartCom, &QPushButton::clicked, this,
            [this] { StartTransmitCommand(state_, DumpType->isChecked()); });
    connect(TimerTrn, &QTimer::timeout, this, [this] { TransmitPumpTick(state_); });
    StartAnswerTimer(TransmitTimeOutTick);
    // Comes last because it starts or stops TimerTrn, which must exist by then.
    Refresh();
}

void M_TRN::ToggleIntervals() {
    intervals_->setVisible(!intervals_->isVisible());
    // Recomputes the layout at once instead of waiting for the next event loop pass.
    layout()->activate();
}

// Starting a running QTimer restarts it, so each call with the pump enabled begins the full pause
// again. While the port holds the pump the timer stands still, and the pause begins with the first
// call that finds the hold gone.
void M_TRN::Refresh() {
    const TransmitAllState& t = state_.bulk.transmit;
    ShowJob(t.Stat, t.PBar);
    DumpType->setEnabled(t.SyncChoiceEnabled);
    const PumpTimer& timer = t.TimerTrn;
    if (timer.Enabled && !timer.HeldForPort)
        TimerTrn->start(timer.Interval);  // a pause starts from here
    else
        TimerTrn->stop();
}

void M_TRN::EndJob() {
    // Stopped before the engine is told to close, so that no further tick pumps the queue.
    TimerTrn->stop();
    CloseTransmitWindow(state_);
}

}  // namespace qorvane
