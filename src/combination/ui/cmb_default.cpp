/*
 * Shows the eight test locations held in AppState and starts the audition send. ShowMe must
 * succeed first: StartCombinationAudition prepares the send state that the name, the ticks and the
 * scroll position are read from. A scroll or SetDefault changes the engine's state, and Refresh
 * then rereads it into the labels, so the labels are never a source of values. The ticks live in
 * the check boxes until Send gathers them and passes them to SendAudition.
 */
#include "combination/ui/cmb_default.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "combination/combination_send.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/window_helpers.h"

namespace qorvane {

CmbDefault::CmbDefault(AppState& state, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      state_(state) {
    setObjectName(QStringLiteral("CmbDefault"));
    setWindowTitle(QStringLiteral("Set Combi - Programs Default"));

    CMBLabCMB = new QLabel(this);
    CMBLabCMB->setObjectName(QStringLiteral("CMBLabCMB"));
    CMBLabCMB->setStyleSheet(QStringLiteral(
        "background: black; color: #00ff00; font-family: monospace; font-weight: bold;"
        "padding: 3px 6px;"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    for (int t = 0; t < 8; ++t) {
        const size_t i = static_cast<size_t>(t);
        CMBn[i] = new QLabel(QString::number(t + 1), this);
        CMBn[i]->setObjectName(QStringLiteral("CMBn_%1").arg(t));
        CMBn[i]->setAlignment(Qt::AlignCenter);
        CMBLab[i] = new ClickLabel(QString(), this);
        CMBLab[i]->setObjectName(QStringLiteral("CMBLab_%1").arg(t));
        CMBLab[i]->setMinimumWidth(90);
        CMBLab[i]->setStyleSheet(QStringLiteral(
            "background: black; color: #00ffff; font-family: monospace; padding: 2px;"));
        CMBLab[i]->setToolTip(QStringLiteral("Click to choose the test location"));
        // t is captured by value because the loop is long over when a label is clicked.
        connect(CMBLab[i], &ClickLabel::Click, this, [this, t] { ChooseLocation(t); });
        Check1[i] = new QCheckBox(QStringLiteral("Enable Write"), this);
        Check1[i]->setObjectName(QStringLiteral("Check1_%1").arg(t));
        grid->addWidget(CMBn[i], t, 0);
        grid->addWidget(CMBLab[i], t, 1);
        grid->addWidget(Check1[i], t, 2);
    }

    // 0..120: the first timbre's number, the others following it, so that none passes 127.
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setRange(0, 120);
    // One page moves by a whole set of eight, for example from 112 to 120.
    VScroll1->setPageStep(8);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int value) {
        ScrollDefaults(state_, value);
        Refresh();
    });

    auto* note = new QLabel(
        QStringLiteral("This option sets default locations for Programs associated with the Combi "
                       "for a test or audition purpose. Select locations that you normally do not "
                       "use - those Porgrams will be overwitten each time you audition "
                       "Combinations using this feature. Suggested Locations are for example: "
                       "D:120....D127"),
        this);
    note->setObjectName(QStringLiteral("Label1"));
    note->setWordWrap(true);
    note->setMinimumWidth(170);

    cmdOK[0] = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOK[0]->setObjectName(QStringLiteral("cmdOK_0"));
    cmdOK[1] = new QPushButton(QStringLiteral("SEND"), this);
    cmdOK[1]->setObjectName(QStringLiteral("cmdOK_1"));
    // Push buttons in a dialog react to Enter by default. With that off, Enter goes to
    // keyPressEvent and closes the window without sending, even when SEND has the focus.
    for (QPushButton* button : cmdOK) button->setAutoDefault(false);
    connect(cmdOK[0], &QPushButton::clicked, this, &QDialog::close);
    connect(cmdOK[1], &QPushButton::clicked, this, &CmbDefault::Send);

    auto* timbres = new QHBoxLayout;
    timbres->addLayout(grid);
    timbres->addWidget(VScroll1);
    auto* right = new QVBoxLayout;
    right->addWidget(note);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK[0]);
    buttons->addWidget(cmdOK[1]);
    right->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->addLayout(timbres);
    body->addSpacing(10);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(CMBLabCMB);
    layout->addLayout(body);
    setFixedSize(520, 290);
    // Starts with no opener, so the labels are disabled until one is given. The call walks CMBLab
    // and needs the labels to exist already.
    SetProgramSelectOpener({});
}

bool CmbDefault::ShowMe(const Bytes& bundle) {
    // A refused bundle also closes a window left open by an earlier call, so it does not stay up
    // for the older combination.
    if (!StartCombinationAudition(state_, bundle)) {
        close();
        return false;
    }
    const Dirodu_Combi_Class& combi = state_.combination.send.BundleSendCombination;
    CMBLabCMB->setText(NameText(combi.Name));
    // Each timbre that plays (status INT) starts ticked, as the Arranger's boxes do.
    for (int t = 0; t < 8; ++t) Check1[static_cast<size_t>(t)]->setChecked(combi.StatusOn(t) == 0);
    {
        // Without the blocker, setValue would run ScrollDefaults as if the user had scrolled,
        // changing the locations being shown. It also matters past the bar's range: a first number
        // of 125 puts the bar at 120, while the stored 125 stays as it is.
        const QSignalBlocker quiet(VScroll1);
        VScroll1->setValue(state_.combination.send.DefaultNumber[0]);
    }
    // Needed because the blocked bar did not trigger it.
    Refresh();
    show();
    raise();
    activateWindow();
    return true;
}

void CmbDefault::SetDefault(int t, int bank, int number) {
    // The qualifier reaches the free function; the plain name would find this member. On false the
    // labels are left alone, and the scroll bar keeps its position either way.
    if (qorvane::SetDefault(state_, t, bank, number)) Refresh();
}

void CmbDefault::Refresh() {
    for (int t = 0; t < 8; ++t)
        CMBLab[static_cast<size_t>(t)]->setText(NameText(DefaultLocationText(state_, t)));
}

void CmbDefault::Send() {
    std::array<bool, 8> ticked{};
    // Index t is timbre t, and an unticked one is passed on as false.
    for (size_t t = 0; t < 8; ++t) ticked[t] = Check1[t]->isChecked();
    close();
    SendAudition(state_, ticked);
}

void CmbDefault::SetProgramSelectOpener(std::function<void(int, QWidget*)> opener) {
    openProgramSelect_ = std::move(opener);
    for (ClickLabel* label : CMBLab) {
        // An empty opener turns the labels off; ChooseLocation tests for it as well.
        label->setEnabled(bool(openProgramSelect_));
        label->setCursor(openProgramSelect_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void CmbDefault::ChooseLocation(int t) {
    // The mode carries the timbre: the fourth one, t = 3, opens with 103.
    if (openProgramSelect_) openProgramSelect_(100 + t, this);
}

void CmbDefault::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            close();
            return;
        default:
            // Other keys have gone to the keyboard note player; they are swallowed here.
            event->accept();
    }
}

}  // namespace qorvane
