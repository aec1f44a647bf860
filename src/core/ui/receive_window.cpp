#include "core/ui/receive_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "core/link/bulk_receive.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/transfer_window_helpers.h"

namespace qorvane {

namespace {
constexpr int kAnswerTickMs = 100;
}  // namespace

M_REC::M_REC(AppState& state, QWidget* parent) : QDialog(parent, FixedDialogFlags), state_(state) {
    setObjectName(QStringLiteral("M_REC"));
    setWindowTitle(QStringLiteral("Receive"));
    setWindowModality(Qt::ApplicationModal);

    PBar = new QProgressBar(this);
    PBar->setObjectName(QStringLiteral("PBar"));
    PBar->setTextVisible(false);
    Stat = new Panel3D(QString(), this);
    Stat->setObjectName(QStringLiteral("Stat"));
    Stat->setFrameShadow(QFrame::Sunken);
    Stat->setMinimumHeight(24);
    DumpType = new QCheckBox(QStringLiteral("Small Dumps"), this);
    DumpType->setObjectName(QStringLiteral("DumpType"));
    DumpType->setChecked(true);
    StartCom = new QPushButton(QStringLiteral("Start"), this);
    StartCom->setObjectName(QStringLiteral("StartCom"));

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
    connect(StartCom, &QPushButton::clicked, this,
            [this] { Start_Receive(state_, state_.bulk.receive.ReceiveJobCode); });
    // Counts the wait for each answer; the engine asks again or stops the job when it is over.
    auto* answerTimer = new QTimer(this);
    answerTimer->setObjectName(QStringLiteral("AnswerTimer"));
    connect(answerTimer, &QTimer::timeout, this,
            [this] { ReceiveTimeOutTick(state_, kAnswerTickMs); });
    answerTimer->start(kAnswerTickMs);
    Refresh();
}

void M_REC::Refresh() {
    const ReceiveJobState& r = state_.bulk.receive;
    Stat->SetCaption(StatusCaption(r.Stat));
    ShowProgress(PBar, r.PBar);
    DumpType->setChecked(r.SmallDumps);
}

void M_REC::Dismiss() {
    if (!closing_) done(QDialog::Rejected);
}

void M_REC::done(int result) {
    closing_ = true;
    CloseReceiveWindow(state_);
    QDialog::done(result);
}

REC_SM::REC_SM(QWidget* parent) : QDialog(parent, FixedDialogFlags) {
    setObjectName(QStringLiteral("REC_SM"));
    setWindowTitle(QString());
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
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            close();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

}  // namespace qorvane
