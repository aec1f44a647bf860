/*
 * Shows the label of the drum kit transfer and supplies the short delay before the transfer step.
 * The engine keeps the text and a timer flag in the shared state; Refresh copies both to the
 * widgets, and the timer's timeout calls back into the engine. Closing the window by key or by
 * Dismiss ends in closeEvent, which tells the engine.
 */
#include "core/ui/drum_kit_transfer_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/core_state.h"
#include "core/link/timed_transmit.h"
#include "core/ui/transfer_window_helpers.h"

namespace qorvane {

RPQ::RPQ(CoreState& state, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), state_(state) {
    setObjectName(QStringLiteral("RPQ"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);

    Label = new QLabel(this);
    Label->setObjectName(QStringLiteral("Label"));
    Label->setAlignment(Qt::AlignCenter);
    Label->setMinimumWidth(260);
    CloseP = new QPushButton(QStringLiteral("x"), this);
    CloseP->setObjectName(QStringLiteral("CloseP"));
    CloseP->setToolTip(QStringLiteral("Close"));
    CloseP->setFixedSize(18, 18);
    CloseP->setFocusPolicy(Qt::NoFocus);
    pbar = new QProgressBar(this);
    pbar->setObjectName(QStringLiteral("pbar"));
    pbar->hide();

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* inner = new QHBoxLayout(frame);
    inner->addWidget(Label, 1);
    inner->addWidget(CloseP, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    layout->addWidget(pbar);
    // Keeps the window at its layout's size hint, so it grows and shrinks with the label's text.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SendTimer = new QTimer(this);
    SendTimer->setObjectName(QStringLiteral("SendTimer"));
    SendTimer->setSingleShot(true);
    SendTimer->setInterval(10);

    // This only hides the window: closeEvent does not run, so the timer and the engine's transfer
    // state are left alone and the object stays for a later Present.
    connect(CloseP, &QPushButton::clicked, this, &QWidget::hide);
    connect(SendTimer, &QTimer::timeout, this, [this] { DrumKitTransferTick(state_); });
}

void RPQ::Present() {
    show();
    CentreOnScreen(this);
    raise();
}

void RPQ::Refresh() {
    const DrumKitTransferState& t = state_.bulk.drumKitTransfer;
    Label->setText(QString::fromStdString(t.Label));
    // A timer already running is not started again, so repeated refreshes do not push the 10 ms
    // tick back.
    if (t.SendTimer && !SendTimer->isActive())
        SendTimer->start();
    else if (!t.SendTimer)
        SendTimer->stop();
}

void RPQ::Dismiss() {
    // close() sends a close event even to a hidden window, so the engine is told after CloseP as
    // well.
    close();
}

void RPQ::keyPressEvent(QKeyEvent* event) {
    if (IsCloseKey(*event))
        close();
    else
        QWidget::keyPressEvent(event);
}

void RPQ::closeEvent(QCloseEvent* event) {
    // Stopped first, so that no tick follows once the transfer has been closed.
    SendTimer->stop();
    CloseDrumKitTransfer(state_);
    QWidget::closeEvent(event);
}

}  // namespace qorvane
