/*
 * Shows one controller page of the mixer on 16 sliders and passes the user's moves on to the mixer
 * engine. The values live in the shared state: a slider move goes through MoveMixerSlider, which
 * returns the label text, while page changes, resets and activation end in ShowPage, which copies
 * the state back into the widgets. ShowPage holds a refresh guard, and the slider handler does
 * nothing while a refresh is in progress, so showing values is never mistaken for moving them.
 */
#include "tools/ui/cc_cnt.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "core/refresh_guard.h"
#include "core/shell/keyboard_player.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/window_activation.h"
#include "core/ui/window_helpers.h"
#include "tools/controller_panels.h"
#include "tools/ui/controller_window_parts.h"

namespace qorvane {

CC_Cnt::CC_Cnt(AppState& state, QWidget* owner) : QWidget(owner, Qt::Window), state_(state) {
    setObjectName(QStringLiteral("CC_Cnt"));
    setWindowTitle(QStringLiteral("Controller Mixer"));
    state_.tools.mixer.ControllerMixerShownFlag = 1;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);

    auto* top = new QHBoxLayout;
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    for (const MixerPage& page : MixerPages()) Combo1->addItem(NameText(page.entry));
    // Adding the first item makes Qt select it, so the selection is taken back to none. Both
    // changes happen before the signal is connected below; otherwise opening the window would
    // choose a page and overwrite the one kept in the state.
    Combo1->setCurrentIndex(-1);
    SSCommand1 = new QPushButton(QStringLiteral("Reset"), this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand2 = new QPushButton(QStringLiteral("Reset All"), this);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    top->addWidget(Combo1, 1);
    top->addWidget(SSCommand1);
    top->addWidget(SSCommand2);
    layout->addLayout(top);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    for (int i = 0; i < 16; ++i) {
        QLabel* channel = MakePanelLabel(QString::number(i + 1), this);
        auto* slider = new VSlider(this);
        slider->setObjectName(QStringLiteral("VS_%1").arg(i));
        slider->SetMax(127);
        slider->setMinimumHeight(160);
        auto* value = new ClickLabel(QStringLiteral("0"), this);
        value->setObjectName(QStringLiteral("InsVol_%1").arg(i));
        value->setAlignment(Qt::AlignCenter);
        value->setMinimumWidth(30);
        value->setStyleSheet(
            QStringLiteral("color: #9ff0a8; background: #101318; border: 1px solid #555c68;"
                           "font-family: monospace; padding: 1px;"));
        grid->addWidget(channel, 0, i, Qt::AlignHCenter);
        grid->addWidget(slider, 1, i, Qt::AlignHCenter);
        grid->addWidget(value, 2, i, Qt::AlignHCenter);
        VS[static_cast<size_t>(i)] = slider;
        InsVol[static_cast<size_t>(i)] = value;

        // Only a change made outside a refresh reaches the engine. The slider and its label are
        // captured by value because they are locals of this loop.
        connect(slider, &Slider::Change, this, [this, i, value](int v) {
            if (state_.RefreshInProgress) return;
            value->setText(QString::fromStdString(MoveMixerSlider(state_, i, v)));
        });
        // A click on the number steps the slider through CycleSliderValue. No refresh guard is
        // held here, so the new value takes the same path as a drag through the Change handler.
        connect(value, &ClickLabel::Click, this, [slider](QPoint) {
            slider->SetValue(CycleSliderValue(slider->Min(), slider->Max(), slider->Value()));
        });
    }
    layout->addLayout(grid);
    // The window takes its size from the layout and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int page) { ChoosePage(page); });
    // The reset works on the state alone, so ShowPage must follow to bring the sliders and labels
    // into line. Each override cursor is stacked by Qt and needs its own restore.
    connect(SSCommand1, &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ResetMixerPage(state_);
        QApplication::restoreOverrideCursor();
        ShowPage();
    });
    connect(SSCommand2, &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ResetAllMixerPages(state_);
        QApplication::restoreOverrideCursor();
        ShowPage();
    });
    ShowPage();
}

CC_Cnt::~CC_Cnt() {
    state_.tools.mixer.ControllerMixerShownFlag = 0;
}

void CC_Cnt::ChoosePage(int page) {
    ChooseMixerPage(state_, page);
    ShowPage();
}

void CC_Cnt::ShowPage() {
    const int page = state_.tools.mixer.Page;
    // Held until the function returns, so it covers all the SetValue calls below.
    RefreshGuard guard(state_);
    {
        // The list's handler does not look at the refresh flag, so its signal is blocked instead.
        // Without this, setting the index could call ChoosePage, which would enter ShowPage again.
        const QSignalBlocker quiet(Combo1);
        Combo1->setCurrentIndex(page);
    }
    // Page -1, or one past the last, shows 0 on all sliders and never indexes the value table.
    const bool chosen = page >= 0 && page < MixerPageCount;
    for (int i = 0; i < 16; ++i) {
        const int value =
            chosen ? state_.tools.mixer
                         .ControllerMixerValues[static_cast<size_t>(page)][static_cast<size_t>(i)]
                   : 0;
        VS[static_cast<size_t>(i)]->SetValue(value);
        // The label is set directly because the Change handler, which normally does it, returns
        // early during a refresh.
        InsVol[static_cast<size_t>(i)]->setText(QString::fromStdString(MixerLabel(page, value)));
    }
    // Leaving here keeps an invalid page from indexing MixerPages below.
    if (!chosen) {
        setWindowTitle(QStringLiteral("Controller Mixer"));
        SSCommand1->setText(QStringLiteral("Reset"));
        return;
    }
    const MixerPage& p = MixerPages()[static_cast<size_t>(page)];
    setWindowTitle(NameText(p.entry));
    SSCommand1->setText(QStringLiteral("Reset ") + NameText(p.key));
}

void CC_Cnt::changeEvent(QEvent* event) {
    // Values may have changed while another window was in front, so they are read again on
    // activation.
    if (ActivationOf(this, event) == Activation::Activated) ShowPage();
    QWidget::changeEvent(event);
}

void CC_Cnt::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintControllerBackground(this, painter);
}

void CC_Cnt::showEvent(QShowEvent* event) {
    // The destructor clears this flag, but hiding the window does not.
    state_.tools.mixer.ControllerMixerShownFlag = 1;
    ShowPage();
    QWidget::showEvent(event);
}

}  // namespace qorvane
