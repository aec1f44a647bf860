/*
 * Turns a mouse pad, four sliders and an optional PC joystick into controller, pitch bend and
 * aftertouch calls on `AppState`. `JoystickPad` only reports scaled positions and buttons; `jsk`
 * passes them to the panel functions, then repaints from the text and lines these leave in
 * `state_.tools.joystick`. The joystick takes the same way out, but is polled by a timer. Slider
 * handlers send nothing while `RefreshInProgress` is set, so code that moves a slider only for
 * display holds a `RefreshGuard` around it.
 */
#include "tools/ui/jsk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/app_state.h"
#include "core/refresh_guard.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/drop_down_behaviour.h"
#include "core/ui/widgets/level_indicator.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/window_activation.h"
#include "core/ui/window_helpers.h"
#include "tools/joystick_device.h"
#include "tools/joystick_panel.h"
#include "tools/ui/controller_window_parts.h"

namespace qorvane {

namespace {

// Packs the buttons into bits: left is 1, right is 2, both together 3. Other buttons are dropped,
// so a middle press alone gives 0.
int Buttons(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0);
}

// A controller's caption comes from joycnt.ini, whatever its length: the label keeps its width
// and shows the caption elided, whole in its tool tip, so that the panel never widens past the
// screen.
void ShowCaption(ClickLabel* label, const QString& caption) {
    // Before the first layout `width()` may not be the final one, so the minimum width sets a
    // floor. The 8 covers the style sheet's 3 px padding and 1 px border on both sides; a label
    // 200 wide leaves 192 for text.
    const int room = std::max(label->width(), label->minimumWidth()) - 8;
    label->setText(label->fontMetrics().elidedText(caption, Qt::ElideRight, room));
    label->setToolTip(caption);
}

ClickLabel* MakeAssignment(const QString& name, QWidget* parent) {
    auto* label = new ClickLabel(QString(), parent);
    label->setObjectName(name);
    label->setMinimumWidth(200);
    // With the `Ignored` policy the layout disregards the width of the text, so only the minimum
    // of 200 counts and a long caption can't push the panel wider.
    label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
    label->setStyleSheet(QStringLiteral(
        "color: #ffd27a; background: #101318; border: 1px solid #6a7280; padding: 3px;"));
    return label;
}

}  // namespace

// The fixed size keeps the scale between pixels and values constant. `PreventContextMenu` makes Qt
// deliver right-button presses to the mouse handlers below, which need them as the second button.
JoystickPad::JoystickPad(const AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(sizeHint());
    setCursor(Qt::CrossCursor);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void JoystickPad::Report(QMouseEvent* event) {
    const QPointF p = event->position();
    // Scales pixels to 0..127 on both axes, with y growing downwards: the middle of the pad gives
    // 63.5 and 63.5. Qt keeps sending moves to the pad while a button is held, so a drag past the
    // edge yields values below 0 or above 127.
    emit Moved(held_, p.x() * 127.0 / width(), p.y() * 127.0 / height());
}

void JoystickPad::mousePressEvent(QMouseEvent* event) {
    held_ = Buttons(event->buttons());
    Report(event);
}

void JoystickPad::mouseMoveEvent(QMouseEvent* event) {
    held_ = Buttons(event->buttons());
    // A move with neither left nor right held is not reported.
    if (held_) Report(event);
}

void JoystickPad::mouseReleaseEvent(QMouseEvent* event) {
    // The buttons that were held and are no longer.
    const int released = held_ & ~Buttons(event->buttons());
    // `held_` is updated before the signal goes out. With both buttons down (3) and the left one
    // let go, the event still lists the right one (2), so 3 & ~2 emits 1 and `held_` stays 2 for
    // the moves that follow.
    held_ = Buttons(event->buttons());
    if (released) emit Released(released);
}

void JoystickPad::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const PadLines& l = state_.tools.joystick.Lines;
    // The lines are stored in 0..127 units and stretched to pixels here, the reverse of `Report`.
    // The blue line runs from the left edge to `blueRight`, the red one from the bottom edge up to
    // `redTop`.
    const double sx = width() / 127.0, sy = height() / 127.0;
    painter.setPen(QPen(QColor(0x3a, 0x80, 0xff), 2));
    painter.drawLine(QPointF(0, l.blueY * sy), QPointF(l.blueRight * sx, l.blueY * sy));
    painter.setPen(QPen(QColor(0xff, 0x40, 0x30), 2));
    painter.drawLine(QPointF(l.redX * sx, height()), QPointF(l.redX * sx, l.redTop * sy));
}

jsk::jsk(AppState& state, SetChannel setChannel, OpenJoystick openJoystick, QWidget* owner)
    : QWidget(owner, Qt::Window),
      state_(state),
      setChannel_(std::move(setChannel)),
      openJoystick_(std::move(openJoystick)) {
    setObjectName(QStringLiteral("jsk"));
    setWindowTitle(QStringLiteral("Joystick Controls"));
    // The flag stays at -1 for as long as this object exists, shown or hidden; the destructor puts
    // it back to 0.
    state_.JoystickLoadedFlag = -1;

    Picture1 = new JoystickPad(state_, this);
    StatA = MakeValueLabel(QStringLiteral("0/0"), this);
    StatA->setObjectName(QStringLiteral("StatA"));
    // Room for the widest pair, "127/127".
    StatA->setMinimumWidth(StatA->fontMetrics().horizontalAdvance(QStringLiteral("127/127")) + 14);
    StatB = MakePanelLabel(QString(), this);
    StatB->setObjectName(QStringLiteral("StatB"));
    StatB->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    um = new VIndicator(this);
    um->setObjectName(QStringLiteral("um"));
    um->setFixedSize(16, 254);

    auto* padRow = new QHBoxLayout;
    padRow->addWidget(Picture1);
    padRow->addWidget(BuildSliders());
    padRow->addWidget(um);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    layout->addWidget(BuildAssignments());
    layout->addLayout(padRow);
    auto* status = new QHBoxLayout;
    status->addWidget(StatA);
    status->addWidget(StatB, 1);
    layout->addLayout(status);

    auto* controls = new QHBoxLayout;
    chan = MakeChannelList(this, QStringLiteral("Channel "));
    chan->setToolTip(QStringLiteral("Current Transmitting Channel"));
    coma = new QPushButton(this);
    coma->setObjectName(QStringLiteral("coma"));
    coma->setToolTip(QStringLiteral("ON - resets CC value to 0 upon the button release"));
    Check1 = new QCheckBox(QStringLiteral("Enable PC Joystick"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setToolTip(
        QStringLiteral("Enables PC or Flight Joystick-Depress PC Jk Button and Move"));
    Check1->setStyleSheet(QStringLiteral("color: #e8ecf2;"));
    cex = new QPushButton(QStringLiteral("Exit"), this);
    cex->setObjectName(QStringLiteral("cex"));
    controls->addWidget(chan);
    controls->addWidget(coma);
    controls->addWidget(Check1);
    controls->addStretch(1);
    controls->addWidget(cex);
    layout->addLayout(controls);
    // The window follows the size its layout asks for and can't be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The controller list lies hidden over the panel that opens it.
    con = new QListWidget(this);
    con->setObjectName(QStringLiteral("con"));
    con->hide();

    joystickTimer_ = new QTimer(this);
    // At 20 ms the joystick is polled up to 50 times a second, and only while `EnableJoystick` has
    // the timer running.
    joystickTimer_->setInterval(20);

    connect(Picture1, &JoystickPad::Moved, this, [this](int buttons, double x, double y) {
        PadMove(state_, buttons, x, y);
        ShowPad();
    });
    connect(Picture1, &JoystickPad::Released, this, [this](int buttons) {
        PadRelease(state_, buttons);
        ShowPad();
    });
    connect(conh, &ClickLabel::Click, this, [this](QPoint) { OpenControllerList(conh); });
    connect(conv, &ClickLabel::Click, this, [this](QPoint) { OpenControllerList(conv); });
    connect(con, &QListWidget::currentRowChanged, this, [this](int row) { ControllerChosen(row); });
    // Stepping through the list chooses each entry already; a click, or Return, is done.
    connect(con, &QListWidget::itemClicked, this, [this] { con->hide(); });
    // One list serves both captions, so the row in use and the panel are looked up through
    // `listOpener_` at the moment they are asked for, not fixed here.
    new DropDownBehaviour(con, {.close = [this] { con->hide(); },
                                .choose = [this](int row) { ControllerChosen(row); },
                                .inUse =
                                    [this] {
                                        return listOpener_ == conv ? LeftMouseController(state_)
                                                                   : RightMouseController(state_);
                                    },
                                .panel = [this]() -> QWidget* { return listOpener_; }});
    connect(chan, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A combo box reports index -1 when it has no current entry, and that must not reach the
        // callback as a channel. The callback itself may be empty.
        if (index >= 0 && setChannel_) setChannel_(index);
    });
    connect(coma, &QPushButton::clicked, this, [this] {
        ToggleAutoReset(state_);
        coma->setText(NameText(AutoResetCaption(state_)));
        StatB->clear();
    });
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) { EnableJoystick(on); });
    // Exit hides the window without destroying it, so the assignments shown and the loaded flag
    // stay as they are.
    connect(cex, &QPushButton::clicked, this, &QWidget::hide);
    connect(joystickTimer_, &QTimer::timeout, this, &jsk::PollJoystick);

    // Row changes while the list is being filled must not count as a choice; `ControllerChosen`
    // returns early as long as this is set.
    loadingList_ = true;
    LoadControllerNameList(state_);
    for (const std::string& entry : state_.tools.joystick.ControllerNameList)
        con->addItem(NameText(entry));
    loadingList_ = false;
    ShowKeyboardChannel(chan, state_);
    ShowCaption(conh, NameText(RightMouseCaption(state_)));
    ShowCaption(conv, NameText(LeftMouseCaption(state_)));
    coma->setText(NameText(AutoResetCaption(state_)));
    state_.tools.joystick.Lines = PadLines{};
}

jsk::~jsk() {
    state_.JoystickLoadedFlag = 0;
}

QWidget* jsk::BuildAssignments() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    conh = MakeAssignment(QStringLiteral("conh"), box);
    conv = MakeAssignment(QStringLiteral("conv"), box);
    row->addWidget(conh);
    row->addWidget(conv);
    return box;
}

// Builds the sliders and their handlers. The start values are set before any signal is connected,
// so building the window sends nothing; pitch bend starts at its centre, 64, and the other three
// at 0.
QWidget* jsk::BuildSliders() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(4, 0, 4, 0);
    auto slider = [box](const QString& name, const QString& tip, int value) {
        auto* s = new VSlider(box);
        s->setObjectName(name);
        s->SetMax(127);
        s->SetValue(value);
        s->setToolTip(tip);
        s->setMinimumHeight(200);
        return s;
    };
    auto valueLabel = [box](const QString& name) {
        auto* label = new ClickLabel(QStringLiteral("0"), box);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(30);
        label->setStyleSheet(QStringLiteral(
            "color: #9ff0a8; background: #101318; border: 1px solid #555c68; padding: 1px;"));
        return label;
    };
    vsbb =
        slider(QStringLiteral("vsbb_0"), QStringLiteral("Change Value of RM controller set "), 0);
    svb = valueLabel(QStringLiteral("svb_0"));
    vsaa =
        slider(QStringLiteral("vsaa_0"), QStringLiteral("Change Value of  LM controller set "), 0);
    sva = valueLabel(QStringLiteral("sva_0"));
    vsph = slider(QStringLiteral("vsph"), QStringLiteral("Pitch Bend Control"), 64);
    vsaf = slider(QStringLiteral("vsaf"), QStringLiteral("After Touch Control"), 0);
    const QString captions[] = {QStringLiteral("RM"), QStringLiteral("LM"), QStringLiteral("PB"),
                                QStringLiteral("AT")};
    Slider* sliders[] = {vsbb, vsaa, vsph, vsaf};
    for (int c = 0; c < 4; ++c) {
        grid->addWidget(MakePanelLabel(captions[c], box), 0, c, Qt::AlignHCenter);
        grid->addWidget(sliders[c], 1, c, Qt::AlignHCenter);
    }
    grid->addWidget(svb, 2, 0, Qt::AlignHCenter);
    grid->addWidget(sva, 2, 1, Qt::AlignHCenter);

    connect(vsbb, &Slider::Change, this, [this](int v) {
        // A change made under a `RefreshGuard` stops here, before anything is sent and before the
        // value label is touched. That is why code using the guard sets the label itself.
        if (state_.RefreshInProgress) return;
        SendRightMouse(state_, v);
        svb->setText(QString::number(v));
    });
    connect(vsaa, &Slider::Change, this, [this](int v) {
        if (state_.RefreshInProgress) return;
        SendLeftMouse(state_, v);
        sva->setText(QString::number(v));
    });
    connect(svb, &ClickLabel::Click, this, [this](QPoint) {
        // Clicking the value sends 0 outright, then brings the slider along under the guard.
        // Without the guard, the slider's own change would send the 0 a second time.
        SendRightMouse(state_, 0);
        svb->setText(QStringLiteral("0"));
        RefreshGuard guard(state_);
        vsbb->SetValue(0);
    });
    connect(sva, &ClickLabel::Click, this, [this](QPoint) {
        SendLeftMouse(state_, 0);
        sva->setText(QStringLiteral("0"));
        RefreshGuard guard(state_);
        vsaa->SetValue(0);
    });
    connect(vsph, &Slider::Change, this, [this](int v) {
        if (state_.RefreshInProgress) return;
        SendPitchBend(state_, v);
        StatA->setText(QString::number(v));
    });
    connect(vsph, &Slider::Release, this, [this](int) {
        StatB->clear();
        // Pitch bend springs back: letting go sends the centre value once, and the slider then
        // follows silently. `StatA` is cleared last so that no number remains after the release.
        SendPitchBend(state_, 64);
        RefreshGuard guard(state_);
        vsph->SetValue(64);
        StatA->clear();
    });
    connect(vsaf, &Slider::Change, this, [this](int v) {
        if (state_.RefreshInProgress) return;
        SendAftertouch(state_, v);
        StatA->setText(QString::number(v));
    });
    connect(vsaf, &Slider::Release, this, [this](int) {
        StatA->clear();
        StatB->clear();
        // Aftertouch returns to 0 in the same way, as its rest position is the bottom of the range
        // and not the centre.
        SendAftertouch(state_, 0);
        RefreshGuard guard(state_);
        vsaf->SetValue(0);
    });
    return box;
}

void jsk::OpenControllerList(ClickLabel* opener) {
    // The opener has to be recorded before the list is shown and given the keys, since both the
    // choice and the row in use depend on it.
    listOpener_ = opener;
    // The opener sits inside a nested box, so its corner is mapped to window coordinates. The list
    // is eight captions high but at least 160: a caption of 24 gives 192, one of 18 would give 144
    // and gets 160.
    con->setGeometry(QRect(opener->mapTo(this, QPoint(0, 0)),
                           QSize(opener->width(), std::max(160, opener->height() * 8))));
    con->show();
    con->raise();
    GiveKeysToDropDown(con);
}

void jsk::ControllerChosen(int index) {
    // Nothing is assigned while the list loads, before a caption has opened it, or when no row is
    // current (-1).
    if (loadingList_ || !listOpener_ || index < 0) return;
    if (listOpener_ == conh) {
        ChooseRightMouseController(state_, index);
        // The caption is read back from the state after the choice, so the label shows what was
        // actually stored.
        ShowCaption(conh, NameText(RightMouseCaption(state_)));
    } else {
        ChooseLeftMouseController(state_, index);
        ShowCaption(conv, NameText(LeftMouseCaption(state_)));
    }
}

// Turning the box off stops the timer before the device is let go. Turning it on fails when there
// is no opener or it returns nothing; the box is then unchecked with its signals blocked, so that
// this method isn't entered again from inside itself.
void jsk::EnableJoystick(bool on) {
    if (!on) {
        joystickTimer_->stop();
        joystick_.reset();
        return;
    }
    joystick_ = openJoystick_ ? openJoystick_() : nullptr;
    if (!joystick_) {
        // Without a joystick the box does not stay checked.
        const QSignalBlocker quiet(Check1);
        Check1->setChecked(false);
        StatB->setText(QStringLiteral("No PC joystick found"));
        return;
    }
    // The device's range is stored before the first poll, so that it is in place when events are
    // handled.
    TakeJoystickRange(state_, joystick_->Range());
    joystickTimer_->start();
}

void jsk::PollJoystick() {
    if (!joystick_) return;
    // A true result puts both controller sliders and their labels back to 0. The guard keeps that
    // from being sent as new slider values.
    if (HandleJoystickEvents(state_, joystick_->TakeEvents())) {
        RefreshGuard guard(state_);
        vsaa->SetValue(0);
        vsbb->SetValue(0);
        sva->setText(QStringLiteral("0"));
        svb->setText(QStringLiteral("0"));
    }
    // The pad is redrawn on each tick with a joystick open, whether or not the events reset the
    // sliders.
    ShowPad();
}

void jsk::ShowPad() {
    StatA->setText(NameText(state_.tools.joystick.PadText));
    Picture1->update();
}

void jsk::ShowLevel(int value) {
    um->SetValue(value);
}

void jsk::changeEvent(QEvent* event) {
    // The channel list is read afresh from the state when the window becomes active, so it doesn't
    // show an older channel after a change made elsewhere.
    if (ActivationOf(this, event) == Activation::Activated)
        ShowKeyboardChannel(chan, state_);
    QWidget::changeEvent(event);
}

void jsk::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void jsk::keyReleaseEvent(QKeyEvent* event) {
    // Releasing a key also refreshes the channel list, in case the key changed the channel; the
    // event then goes on to the base class.
    ShowKeyboardChannel(chan, state_);
    QWidget::keyReleaseEvent(event);
}

void jsk::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintControllerBackground(this, painter);
}

}  // namespace qorvane
