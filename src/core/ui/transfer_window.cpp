/*
 * Shows the progress of a transmission and waits for the exchange to end. `Start` points the
 * state's two transfer hooks at this window and arms the no-answer timer; the hooks then finish or
 * abort it. A timeout, or a user who stops waiting, is passed on to `EndPendingWrites`.
 * `exchangeWindow` names the window that owns the hooks, and `closing_` keeps a close from running
 * twice.
 */
#include "core/ui/transfer_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/core_state.h"
#include "core/link/receive_dispatcher.h"

namespace qorvane {

TRM_Z::TRM_Z(CoreState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("TRM_Z"));
    setWindowTitle(QStringLiteral("Transmitting..."));
    setWindowModality(Qt::ApplicationModal);
    // 3270 x 450 twips.
    setFixedSize(218, 56);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    bar_->setTextVisible(true);
    layout->addWidget(bar_);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(NoAnswerMilliseconds);
    connect(timer_, &QTimer::timeout, this, &TRM_Z::GiveUp);
}

namespace {
// The window the exchange's hooks close: the one that started last (each bank window has its
// own, and only the one shown may answer).
TRM_Z* exchangeWindow = nullptr;
}  // namespace

// The hooks hold a bare `this`, so they are cleared with the window that set them; a window that
// was not the last to start leaves the other's hooks alone.
TRM_Z::~TRM_Z() {
    if (exchangeWindow != this) return;
    exchangeWindow = nullptr;
    state_.hooks.CloseTransferWindow = nullptr;
    state_.hooks.AbortTransferWindow = nullptr;
}

void TRM_Z::Start(int percent) {
    exchangeWindow = this;
    state_.hooks.CloseTransferWindow = [this](CoreState&) { Finish(); };
    state_.hooks.AbortTransferWindow = [this](CoreState&) { Abort(); };
    bar_->setRange(0, 100);
    bar_->setValue(percent);
    closing_ = false;
    timer_->start();
    open();
}

void TRM_Z::ShowProgress(int value, int maximum) {
    bar_->setRange(0, maximum);
    bar_->setValue(value);
    if (isVisible() && !closing_) return;
    closing_ = false;
    open();
}

void TRM_Z::Finish() {
    bar_->setValue(100);
    CloseQuietly();
}

void TRM_Z::Abort() {
    CloseQuietly();
}

void TRM_Z::GiveUp() {
    EndPendingWrites(state_, PendingWriteEnd::NoAnswer);
}

// Calls `QDialog::done` directly, since `reject` is overridden here and would try to end the
// writes once more.
void TRM_Z::CloseQuietly() {
    timer_->stop();
    if (closing_) return;
    closing_ = true;
    QDialog::done(Accepted);
}

void TRM_Z::reject() {
    // Esc and the close button: the user stops waiting.
    if (closing_) return;
    // Ending a bundle send is tried first; only when that returns false are the pending writes
    // ended, and when that returns false too the window closes itself.
    if (EndBundleSend(state_, PendingWriteEnd::Stopped)) return;
    if (!EndPendingWrites(state_, PendingWriteEnd::Stopped)) CloseQuietly();
}

void TRM_Z::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Typed characters are swallowed.
    event->accept();
}

}  // namespace qorvane
