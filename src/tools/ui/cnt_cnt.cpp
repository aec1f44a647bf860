/*
 * Builds a slider window from the ContinuousControls table, with pan across the top and the other
 * controllers in a row of columns. AddSlider wires each slider the same way: a move goes to
 * MoveContinuousControl, whose returned text fills the value label, and a press shows the
 * controller's long name until release. The channel list reports the user's choice through the
 * callback given to the constructor and is brought back to the keyboard player's channel on
 * showing, on activation and after a key release.
 */
#include "tools/ui/cnt_cnt.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/window_activation.h"
#include "tools/controller_panels.h"
#include "tools/ui/controller_window_parts.h"

namespace qorvane {

// The state is kept by reference and must outlive the window. The callback may be empty, in which
// case choosing a channel does nothing.
CntCnt::CntCnt(AppState& state, std::function<void(int)> setChannel, QWidget* owner)
    : QWidget(owner, Qt::Window), state_(state), setChannel_(std::move(setChannel)) {
    setObjectName(QStringLiteral("CntCnt"));
    setWindowTitle(QStringLiteral("Dirodu Continuous Controls"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);

    // The pan slider across the top.
    const ContinuousControl& pan = ContinuousControls().back();
    auto* top = new QHBoxLayout;
    // This caption comes from the table's last entry, while the slider is bound to PanController,
    // so pan must stay last in the table. Captions are passed with their length and need no
    // terminating zero.
    top->addWidget(MakePanelLabel(
        QString::fromLatin1(pan.caption.data(), static_cast<qsizetype>(pan.caption.size())), this));
    auto* panSlider = new HSlider(this);
    panSlider->setObjectName(QStringLiteral("TPs_10"));
    panSlider->SetMax(127);
    // Set before AddSlider connects the Change signal, so the starting position, the centre of the
    // MIDI pan range, sends nothing.
    panSlider->SetValue(64);
    QLabel* panValue = MakeValueLabel(QString::fromStdString(PanText(64)), this);
    top->addWidget(panSlider, 1);
    top->addWidget(panValue);
    layout->addLayout(top);
    AddSlider(PanController, panSlider, panValue);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // Counts the sliders placed, not the table entries, so skipping pan leaves no empty column.
    int column = 0;
    for (const ContinuousControl& c : ContinuousControls()) {
        if (c.controller == PanController) continue;
        QLabel* caption = MakePanelLabel(
            QString::fromLatin1(c.caption.data(), static_cast<qsizetype>(c.caption.size())), this);
        caption->setObjectName(QStringLiteral("TPl_%1").arg(c.controller));
        auto* slider = new VSlider(this);
        slider->setObjectName(QStringLiteral("TPh_%1").arg(c.controller));
        slider->SetMax(127);
        slider->setMinimumHeight(150);
        // The tag carries the long name to the press handler in AddSlider.
        slider->SetTag(
            QString::fromLatin1(c.longName.data(), static_cast<qsizetype>(c.longName.size())));
        QLabel* value = MakeValueLabel(QStringLiteral("0"), this);
        grid->addWidget(caption, 0, column, Qt::AlignHCenter);
        grid->addWidget(slider, 1, column, Qt::AlignHCenter);
        grid->addWidget(value, 2, column, Qt::AlignHCenter);
        AddSlider(c.controller, slider, value);
        ++column;
    }
    layout->addLayout(grid);

    auto* bottom = new QHBoxLayout;
    chan_ = MakeChannelList(this, QStringLiteral("Chn. "));
    statA_ = MakePanelLabel(QString(), this);
    statA_->setObjectName(QStringLiteral("StatA"));
    statA_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bottom->addWidget(chan_);
    bottom->addWidget(statA_, 1);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(chan_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means no entry is selected and is not passed on. The callback receives
        // the list index, counted from 0.
        if (index >= 0 && setChannel_) setChannel_(index);
    });
    ShowKeyboardChannel(chan_, state_);
}

// Each controller may be added once: a second slider for the same number would replace the first
// in both maps, while the first stayed connected.
void CntCnt::AddSlider(int controller, Slider* slider, QLabel* value) {
    sliders_[controller] = slider;
    values_[controller] = value;
    // A change by the user or by the program sends; a refresh of the system's own does not.
    connect(slider, &Slider::Change, this, [this, controller, value](int v) {
        if (state_.RefreshInProgress) return;
        value->setText(QString::fromStdString(MoveContinuousControl(state_, controller, v)));
    });
    // The pan slider is given no tag, so pressing it leaves the status label empty.
    const bool pan = controller == PanController;
    connect(slider, &Slider::Press, this,
            [this, slider, pan] { statA_->setText(pan ? QString() : slider->Tag()); });
    connect(slider, &Slider::Release, this, [this](int) { statA_->clear(); });
}

Slider* CntCnt::TPh(int controller) const {
    // Looking up with find adds no entry for an unknown controller; the caller gets a null pointer
    // and must test for it.
    auto it = sliders_.find(controller);
    return it == sliders_.end() ? nullptr : it->second;
}

QLabel* CntCnt::TPv(int controller) const {
    auto it = values_.find(controller);
    return it == values_.end() ? nullptr : it->second;
}

void CntCnt::changeEvent(QEvent* event) {
    // The channel may have been changed in another window in the meantime.
    if (ActivationOf(this, event) == Activation::Activated)
        ShowKeyboardChannel(chan_, state_);
    QWidget::changeEvent(event);
}

void CntCnt::keyReleaseEvent(QKeyEvent* event) {
    // The keyboard player may have changed the channel.
    ShowKeyboardChannel(chan_, state_);
    QWidget::keyReleaseEvent(event);
}

void CntCnt::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintControllerBackground(this, painter);
}

void CntCnt::showEvent(QShowEvent* event) {
    ShowKeyboardChannel(chan_, state_);
    QWidget::showEvent(event);
}

}  // namespace qorvane
