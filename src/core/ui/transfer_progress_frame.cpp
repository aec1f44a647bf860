/*
 * Holds what the bulk transfer windows share: the widgets of a job, the display of its progress,
 * the answer timer and the way out. Closing by the user and `Dismiss` both go through `done`,
 * which calls the derived window's `EndJob` before the dialog closes. `BuildJobRows` must run
 * before `ShowJob`, which uses the widgets made there.
 */
#include "core/ui/transfer_progress_frame.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "core/ui/transfer_window_helpers.h"
#include "core/ui/widgets/panel_3d.h"

namespace qorvane {

namespace {
constexpr int kAnswerTickMs = 100;
}  // namespace

TransferProgressFrame::TransferProgressFrame(CoreState& state, const QString& name, QWidget* parent)
    : QDialog(parent, FixedDialogFlags), state_(state) {
    setObjectName(name);
}

void TransferProgressFrame::Dismiss() {
    if (!closing_) done(QDialog::Rejected);
}

// The flag goes up before `EndJob`, so that a `Dismiss` called while the job is being closed
// returns without entering `done` again.
void TransferProgressFrame::done(int result) {
    closing_ = true;
    EndJob();
    QDialog::done(result);
}

QProgressBar* TransferProgressFrame::AddProgressBar(const QString& name) {
    auto* bar = new QProgressBar(this);
    bar->setObjectName(name);
    bar->setTextVisible(false);
    return bar;
}

void TransferProgressFrame::BuildJobRows(const QString& dumpCaption) {
    PBar = AddProgressBar(QStringLiteral("PBar"));
    Stat = new Panel3D(QString(), this);
    Stat->setObjectName(QStringLiteral("Stat"));
    Stat->setFrameShadow(QFrame::Sunken);
    Stat->setMinimumHeight(24);
    DumpType = new QCheckBox(dumpCaption, this);
    DumpType->setObjectName(QStringLiteral("DumpType"));
    StartCom = new QPushButton(QStringLiteral("Start"), this);
    StartCom->setObjectName(QStringLiteral("StartCom"));
}

void TransferProgressFrame::ShowJob(const std::string& status, const ProgressState& progress) {
    Stat->SetCaption(StatusCaption(status));
    ShowProgress(PBar, progress);
}

// `tick` gets the nominal 100 ms, not a measured time. The timer is the window's child and goes
// with it.
void TransferProgressFrame::StartAnswerTimer(std::function<void(CoreState&, int)> tick) {
    auto* answerTimer = new QTimer(this);
    answerTimer->setObjectName(QStringLiteral("AnswerTimer"));
    connect(answerTimer, &QTimer::timeout, this,
            [this, tick = std::move(tick)] { tick(state_, kAnswerTickMs); });
    answerTimer->start(kAnswerTickMs);
}

}  // namespace qorvane
