/*
 * Lets the musician choose MIDI ports and options and hands each action to engine functions that
 * work on the shared CoreState. Apart from the selections in its three port lists the window holds
 * no settings: clicks write flags into the state or call the engine, and the engine reports back
 * through the MidiSetupChanged hook, which runs Refresh. Refresh copies the state into the widgets
 * and starts or stops the timers, whose ticks go to the engine again. The constructor has to build
 * widgets and timers before it installs the hook and calls Load, because both lead to Refresh.
 */
#include "core/ui/midi_io.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/core_state.h"
#include "core/link/midi_setup.h"
#include "core/ui/message_windows.h"
#include "core/ui/window_activation.h"

namespace qorvane {

namespace {

const char* const kGreen = "#008000";
const char* const kBlack = "#000000";
const char* const kDarkRed = "#c00000";

// The object name may hold characters a C++ name cannot: the member Label2_0 is found as
// "Label2(0)".
QLabel* MakeLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Push buttons in a QDialog are auto-default, so Enter could press one of them; switching that off
// leaves Enter without a button to press unless code sets a default.
QPushButton* MakeButton(const char* name, const QString& caption, const QString& tip,
                        QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    button->setAutoDefault(false);
    button->setMinimumWidth(96);
    return button;
}

QComboBox* MakeList(const char* name, const QString& tip, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setToolTip(tip);
    list->setMinimumWidth(260);
    return list;
}

QCheckBox* MakeCheck(const char* name, const QString& caption, const QString& tip,
                     QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(tip);
    return box;
}

// A label that shows a value: sunken, as the window's value fields are.
QLabel* MakeValueField(const char* name, QWidget* parent) {
    QLabel* field = MakeLabel(name, {}, parent);
    field->setFrameShape(QFrame::Panel);
    field->setFrameShadow(QFrame::Sunken);
    field->setAlignment(Qt::AlignCenter);
    field->setMinimumWidth(48);
    return field;
}

// The timer is returned stopped and repeats once started; RunTimer decides when it runs.
QTimer* MakeTimer(int interval, QObject* parent) {
    auto* timer = new QTimer(parent);
    timer->setInterval(interval);
    return timer;
}

// A running timer is left alone because start() would begin its interval again. With an interval
// of 2000 ms and a Refresh every 500 ms, a timer restarted each time would never tick.
void RunTimer(QTimer* timer, bool enabled) {
    if (enabled && !timer->isActive())
        timer->start();
    else if (!enabled && timer->isActive())
        timer->stop();
}

}  // namespace

// The state is kept by reference and must outlive the window, since the destructor still writes to
// it. Widgets and timers have parents within the window and are deleted with them.
MIDI_IO::MIDI_IO(CoreState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      state_(state) {
    setObjectName(QStringLiteral("MIDI_IO"));
    // The other windows stay usable while this one is open. The title is not set here but by
    // Refresh, from the engine's caption.
    setModal(false);

    Label1 = MakeLabel("Label1", QStringLiteral("Midi Port Access"), this);
    QFont heading = Label1->font();
    heading.setBold(true);
    Label1->setFont(heading);

    Label3 = MakeLabel("Label3", QStringLiteral("MIDI In  (Dirodu)"), this);
    cbi = MakeList("cbi", QStringLiteral("Select MIDI port which will receive data from Dirodu"),
                   this);
    Label2_0 = MakeLabel("Label2(0)", QStringLiteral("MIDI Out   (Dirodu)"), this);
    cbo_0 = MakeList("cbo(0)",
                     QStringLiteral("Select MIDI port which will transmit data to Dirodu"), this);

    Frame1 = new QGroupBox(QStringLiteral("MIDI IN (Keyboard Controller) "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cbk =
        MakeList("cbk",
                 QStringLiteral("Select MIDI port from which Tri-Quorvix will remap keyboard data "
                                "(for auditioning)"),
                 Frame1);
    ChKbd = MakeCheck("ChKbd", QStringLiteral("Activate"),
                      QStringLiteral("Enable remapping of keybaord data to the Dirodu"), Frame1);
    Check1 = MakeCheck("Check1", QStringLiteral("Midi Channel Thru"), {}, Frame1);

    Check2 = MakeCheck("Check2", QStringLiteral("Status"),
                       QStringLiteral("Notes played will be displayed on Status Bar - Disable if "
                                      "you have slow interface."),
                       this);
    LocalCheck = MakeCheck(
        "LocalCheck", QStringLiteral("Keyboard LOCAL ON-OFF"),
        QStringLiteral("If Dirodu- Global setting LOCAL is OFF use the editor to route the notes "
                       "and controllers From Midi IN (Dirodu) to Midi OUT (Dirodu) "),
        this);
    Check3 = MakeCheck("Check3", QStringLiteral("MOSS BOARD preset"), {}, this);

    okwc = MakeButton("okwc", QStringLiteral("Enable "),
                      QStringLiteral("Enable Tri-Quorvixr to access the MIDI port"), this);
    cex2 = MakeButton(
        "cex2", QStringLiteral("Disable"),
        QStringLiteral("Release the MIDI port (for use by non-multitasking MIDI software)"), this);
    Gtt = MakeButton("Gtt", QStringLiteral("Poll Dirodu"),
                     QStringLiteral("Sends a device inquiry to the Dirodu. Reply includes OS rev."),
                     this);
    SSTest = MakeButton("SSTest", QStringLiteral("TEST"),
                        QStringLiteral("Sends a MODE REQUEST to check communication."), this);

    qGd_0 = MakeLabel("qGd(0)", QStringLiteral(" Use BANK MAP "), this);
    BankM = MakeButton("BankM", QStringLiteral("Dozi"),
                       QStringLiteral("Use to change Bank map to correspond with Dirodu's Global "
                                      "Bank Map setting for a proper bank switching."),
                       this);
    qGd_36 = MakeLabel("qGd(36)", QStringLiteral(" Global Midi Channel "), this);
    GLOBAL_LABEL = MakeValueField("GLOBAL_LABEL", this);
    // Stays empty until Load puts the reminder text in; it wraps, as that text may be longer than
    // the window is wide.
    Label4 = MakeLabel("Label4", {}, this);
    Label4->setWordWrap(true);
    DevIn = MakeLabel("DevIn", {}, this);
    welcl =
        MakeButton("welcl", QStringLiteral("Close"), QStringLiteral("Closes this window"), this);

    // The intervals are in milliseconds. None of the timers runs yet: Refresh starts each one when
    // its flag in the set-up state is on, and it goes on ticking until a Refresh finds the flag
    // off.
    CAPTimer = MakeTimer(2000, this);
    TestTimer = MakeTimer(500, this);
    BFOTmr = MakeTimer(200, this);
    BFMTmr = MakeTimer(200, this);
    BFSTmr = MakeTimer(200, this);

    // Layout: the instrument's ports, the keyboard controller, the options, the actions.
    auto* ports = new QGridLayout;
    ports->addWidget(Label3, 0, 0);
    ports->addWidget(cbi, 0, 1);
    ports->addWidget(Label2_0, 1, 0);
    ports->addWidget(cbo_0, 1, 1);
    ports->setColumnStretch(1, 1);

    // With Frame1 as its parent this grid installs itself in the box. The layouts made without a
    // parent get theirs when the main layout takes them in below.
    auto* keyboard = new QGridLayout(Frame1);
    keyboard->addWidget(cbk, 0, 0, 1, 2);
    keyboard->addWidget(ChKbd, 1, 0);
    keyboard->addWidget(Check1, 1, 1);

    auto* options = new QHBoxLayout;
    options->addWidget(Check2);
    options->addWidget(LocalCheck);
    options->addWidget(Check3);
    options->addStretch(1);

    auto* actions = new QHBoxLayout;
    actions->addWidget(okwc);
    actions->addWidget(cex2);
    actions->addStretch(1);
    actions->addWidget(Gtt);
    actions->addWidget(SSTest);

    auto* global = new QHBoxLayout;
    global->addWidget(qGd_0);
    global->addWidget(BankM);
    global->addSpacing(24);
    global->addWidget(qGd_36);
    global->addWidget(GLOBAL_LABEL);
    global->addStretch(1);

    auto* closing = new QHBoxLayout;
    closing->addWidget(DevIn, 1);
    closing->addWidget(welcl);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(ports);
    layout->addWidget(Frame1);
    layout->addLayout(options);
    layout->addLayout(actions);
    layout->addLayout(global);
    layout->addWidget(Label4);
    layout->addLayout(closing);

    // Events.
    connect(okwc, &QPushButton::clicked, this, [this] {
        SetButtonColours(kGreen, kBlack);
        EnableMidiPorts(state_, Choice());
    });
    connect(cex2, &QPushButton::clicked, this, [this] {
        SetButtonColours(kBlack, kDarkRed);
        DisableMidiPorts(state_, Choice());
    });
    connect(Gtt, &QPushButton::clicked, this, [this] { PollInstrument(state_); });
    connect(SSTest, &QPushButton::clicked, this, [this] { CommunicationTest(state_); });
    connect(BankM, &QPushButton::clicked, this, [this] { ToggleBankSelectMap(state_); });
    connect(welcl, &QPushButton::clicked, this, &QWidget::hide);
    // These four boxes use clicked, which only the user's action emits. Load ticks them with
    // setChecked, which emits toggled but not clicked, so loading does not write the flags back
    // into the state.
    connect(Check1, &QCheckBox::clicked, this,
            [this](bool on) { state_.midi.ChannelThruFlag = on ? 1 : 0; });
    connect(Check2, &QCheckBox::clicked, this,
            [this](bool on) { state_.midi.NoteStatusFlag = on ? 1 : 0; });
    connect(Check3, &QCheckBox::clicked, this,
            [this](bool on) { state_.settings.MossBoardPresent = on ? 1 : 0; });
    connect(LocalCheck, &QCheckBox::clicked, this,
            [this](bool on) { state_.settings.KeyboardLocalSwitch = on ? 1 : 0; });
    // Every change of the box counts, as the system's own are held back by the guard.
    connect(ChKbd, &QCheckBox::toggled, this,
            [this](bool on) { KeyboardActivateClicked(state_, on ? 1 : 0, Choice()); });
    // The first two ticks go through public methods so that they can also be called directly; the
    // other three go straight to the engine.
    connect(TestTimer, &QTimer::timeout, this, &MIDI_IO::TestTimerTick);
    connect(CAPTimer, &QTimer::timeout, this, &MIDI_IO::CAPTimerTick);
    connect(BFOTmr, &QTimer::timeout, this, [this] { BFOTimerTick(state_); });
    connect(BFMTmr, &QTimer::timeout, this, [this] { BFMTimerTick(state_); });
    connect(BFSTmr, &QTimer::timeout, this, [this] { BFSTimerTick(state_); });

    // The hooks go in before Load, so a change the engine reports while loading already reaches
    // this window. The lambda holds this window's pointer, which is why the destructor has to
    // clear it.
    InstallMidiSetupHooks(state_);
    state_.hooks.MidiSetupChanged = [this](CoreState&) { Refresh(); };
    Load();
}

// Without this, the next change reported by the engine would call Refresh on a destroyed window.
MIDI_IO::~MIDI_IO() {
    state_.hooks.MidiSetupChanged = nullptr;
}

// Copies the stored options into the boxes, where only the value 1 counts as ticked. The reminder
// goes through MessageText because a label breaks lines at LF alone.
void MIDI_IO::Load() {
    LocalCheck->setChecked(state_.settings.KeyboardLocalSwitch == 1);
    Check3->setChecked(state_.settings.MossBoardPresent == 1);
    Check1->setChecked(state_.midi.ChannelThruFlag == 1);
    Check2->setChecked(state_.midi.NoteStatusFlag == 1);
    Label4->setText(MessageText(MidiSetupReminderText(state_)));

    // The device lists come from the engine's load, and Refresh follows it so that the window
    // shows the state as the load left it.
    ShowDevices(LoadMidiSetup(state_));
    Refresh();
}

// Empties the lists first, so that listing again does not double the names. The inputs go into
// both cbi and cbk in the same order, so an index means the same port in either.
void MIDI_IO::ShowDevices(const MidiDeviceLists& lists) {
    cbi->clear();
    cbk->clear();
    cbo_0->clear();
    for (const std::string& name : lists.outputs) cbo_0->addItem(QString::fromStdString(name));
    for (const std::string& name : lists.inputs) {
        cbk->addItem(QString::fromStdString(name));
        cbi->addItem(QString::fromStdString(name));
    }
    // The selections are set after filling, because adding the first item to an empty combo box
    // selects it. An index of -1 leaves the list with nothing chosen.
    cbi->setCurrentIndex(lists.input);
    cbk->setCurrentIndex(lists.keyboard);
    cbo_0->setCurrentIndex(lists.output);
}

// Refreshes by itself afterwards, so the window is up to date even when the engine reports no
// change.
void MIDI_IO::Activate() {
    ActivateMidiSetup(state_);
    Refresh();
}

// Reads the state and may run at any time and repeatedly: equal values change nothing, and a
// running timer keeps its interval.
void MIDI_IO::Refresh() {
    const MidiSetupState& setup = state_.midiSetup;
    setWindowTitle(QString::fromStdString(setup.Caption));
    // Channels are stored from 0 and shown from 1: a stored 0 reads "1" and a stored 15 reads
    // "16".
    GLOBAL_LABEL->setText(QString::number(state_.GlobalChannel + 1));
    BankM->setText(QString::fromStdString(BankMapCaption(state_)));
    // setChecked emits toggled before it returns, so KeyboardActivateClicked runs inside the call.
    // The guard must be up before it and down right after, so that the engine can tell this change
    // from a click by the user.
    if (ChKbd->isChecked() != (setup.ChKbd == 1)) {
        state_.midiSetup.ActivateClickGuard = 1;
        ChKbd->setChecked(setup.ChKbd == 1);
        state_.midiSetup.ActivateClickGuard = 0;
    }
    RunTimer(TestTimer, setup.TestTimer);
    RunTimer(CAPTimer, setup.CAPTimer);
    RunTimer(BFOTmr, setup.BFOTmr);
    RunTimer(BFMTmr, setup.BFMTmr);
    RunTimer(BFSTmr, setup.BFSTmr);
}

// The tick does not stop the timer itself; that happens in the Refresh that finds the engine's
// flag off. The same holds for CAPTimerTick.
void MIDI_IO::TestTimerTick() {
    EndCommunicationTest(state_);
}

void MIDI_IO::CAPTimerTick() {
    AcknowledgementTimeOut(state_);
}

// The values are given by position, input, keyboard, output, and must follow the order
// MidiDeviceChoice expects. A list with nothing chosen gives -1.
MidiDeviceChoice MIDI_IO::Choice() const {
    return {cbi->currentIndex(), cbk->currentIndex(), cbo_0->currentIndex()};
}

// Each call sets both buttons, so the colour from an earlier press does not linger: after Enable,
// okwc is green and cex2 black.
void MIDI_IO::SetButtonColours(const char* enable, const char* disable) {
    okwc->setStyleSheet(QStringLiteral("color: %1").arg(QString::fromLatin1(enable)));
    cex2->setStyleSheet(QStringLiteral("color: %1").arg(QString::fromLatin1(disable)));
}

// Other changes, such as a new font or the loss of activation, go to QDialog alone.
void MIDI_IO::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (ActivationOf(this, event) == Activation::Activated) Activate();
}

void MIDI_IO::closeEvent(QCloseEvent* event) {
    // The window stays loaded for the whole run; closing it only hides it.
    event->ignore();
    // An ignored close event leaves the window open, so it has to be hidden here.
    hide();
}

// Hands the engine the lists as they stand and shows the ones it returns. cbi alone supplies the
// input names, since cbk holds the same ones.
void MIDI_IO::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Ports come and go while the program runs: an instrument switched on, a client started.
    const auto names = [](const QComboBox* list) {
        std::vector<std::string> out;
        for (int i = 0; i < list->count(); ++i) out.push_back(list->itemText(i).toStdString());
        return out;
    };
    // Names go along with the indexes because an index alone loses its port when the list changes:
    // with ports A and B and index 1 chosen, B moves to index 0 once A is gone.
    MidiDeviceLists shown;
    shown.inputs = names(cbi);
    shown.outputs = names(cbo_0);
    shown.input = cbi->currentIndex();
    shown.keyboard = cbk->currentIndex();
    shown.output = cbo_0->currentIndex();
    ShowDevices(RelistMidiDevices(state_, shown));
}

// QDialog's handler is left out on purpose of control: it would act on Enter as well. Only a plain
// Esc hides the window; with a modifier it is ignored like other keys.
void MIDI_IO::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        return;
    }
    // The key router has already handed every key to the keyboard note player or the shortcut
    // router; none of the others closes or accepts this window.
    event->ignore();
}

}  // namespace qorvane
