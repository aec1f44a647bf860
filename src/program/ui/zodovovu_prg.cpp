/*
 * Builds the program editor panel: mode labels, two oscillator strips, three effect strips and a
 * bar of buttons that also holds the arpeggiator strip. The Add helpers register the controls they
 * create in controls_ under a name and an index, and layout, event handlers and notifications find
 * them again through Control by that pair. Build has to run before LayOut, which places existing
 * widgets and can be run again whenever the panel switches between its expanded and compact form.
 * User actions go out through free functions and hooks on the shared state; changes come back
 * through ControlChanged and ViewOperationRequested. A slider's tag holds the last value sent or
 * received, which keeps a release from sending it twice.
 */
#include "program/ui/zodovovu_prg.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "core/shell/keyboard_player.h"
#include "core/ui/editor_panel_style.h"
#include "core/ui/widgets/click_frame.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/drop_down_behaviour.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/pictures.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/switch_image.h"
#include "core/ui/window_helpers.h"
#include "effects/editor/effect_window.h"
#include "core/editor_notify.h"
#include "program/ui/control_changes.h"
#include "program/program_panel_actions.h"

namespace qorvane {

namespace {

// The position in this array is the number passed to JumpTo, where 0 goes to the top and 1 to 5
// pick a section. Reordering the captions without changing JumpTo would make the buttons jump to
// the wrong sections.
constexpr const char* JumpCaptions[] = {"TOP", "AMP EG", "FILTER", "FILTER EG", "LFO", "PITCH"};
// The order is tied to the switch in BuildBar: 0 toggles the layout, 1 opens the EQ window, and
// the last two open detail pages 0 and 1.
constexpr const char* BarCaptions[] = {"VIEW", "EQ", "COMMON", "PITCH EG"};

}  // namespace

// The pictures may be null. A set passed in is not owned by the panel and has to stay alive as
// long as the panel uses it.
ZodovoVU_Prg::ZodovoVU_Prg(AppState& state, QWidget* parent, const Pictures* pictures)
    : QWidget(parent), state_(state), model_(state), pictures_(pictures) {
    setObjectName(QStringLiteral("ZodovoVU_Prg"));
    // Qt does not paint a style sheet background on a plain QWidget subclass unless this attribute
    // is set.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(EditorPanelStyle(QStringLiteral("ZodovoVU_Prg")));
    // Without a shared set the panel loads its own and keeps it in ownPictures_. This has to
    // happen before Build, because AddSwitch dereferences pictures_.
    if (pictures_ == nullptr) {
        ownPictures_ = std::make_unique<Pictures>();
        ownPictures_->LoadSwitchPictures();
        pictures_ = ownPictures_.get();
    }
    // Build fills controls_, and LayOut and the line that highlights the mode label use what
    // Control returns without a null check, so this order must hold.
    Build();
    LayOut();
    // Nothing is loaded yet: SINGLE with oscillator 1 in view.
    Control("GrpBMd", 0)->setProperty("highlight", true);
    // Registering comes last, so that a notification arriving from now on finds the controls
    // already built.
    AddEditorObserver(state_, this);
}

// Takes the panel off the observer list, which would otherwise keep a pointer to a destroyed
// object.
ZodovoVU_Prg::~ZodovoVU_Prg() {
    RemoveEditorObserver(state_, this);
}

// ---- Controls ----

ClickLabel* ZodovoVU_Prg::AddLabel(const std::string& name, int index, const QString& text,
                                   const char* role) {
    // The label starts as a child of the panel; callers move it into their strip or bar with
    // setParent. An index of -1 marks a control without a number.
    auto* label = new ClickLabel(text, this);
    label->setProperty("role", role);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The number is appended for indexes from 0 up: "VoiceH" with 1 becomes "VoiceH1", while
    // "DrumName" with -1 stays as it is. The map key keeps the name and index apart.
    label->setObjectName(QString::fromStdString(name + (index >= 0 ? std::to_string(index) : "")));
    // Registering the same name and index again would replace the earlier entry, and Control could
    // no longer reach the first widget. Each pair therefore has to be unique across all the Add
    // helpers.
    controls_[{name, index}] = label;
    return label;
}

SwitchImage* ZodovoVU_Prg::AddSwitch(const std::string& name, int index, int pictureSet) {
    auto* image = new SwitchImage(*pictures_, pictureSet, this);
    image->setObjectName(QString::fromStdString(name + std::to_string(index)));
    controls_[{name, index}] = image;
    return image;
}

Slider* ZodovoVU_Prg::AddSlider(const std::string& name, int index) {
    // Both signals end in SendSliderChanged, and the tag links them. Dragging to 64 sends 64 on
    // Change and sets the tag to "64"; a Release at 64 then finds the tag equal and sends nothing.
    // A Release whose value was not yet sent still goes out.
    auto* slider = new HSlider(this);
    slider->setObjectName(QString::fromStdString(name + std::to_string(index)));
    slider->SetMin(0);
    slider->SetMax(127);
    slider->SetTag(QStringLiteral("0"));
    slider->setMinimumWidth(90);
    controls_[{name, index}] = slider;
    // The name is captured by copy, since the lambda outlives the reference passed to AddSlider.
    connect(slider, &Slider::Change, this,
            [this, name, index](int v) { SendSliderChanged(name, index, v); });
    connect(slider, &Slider::Release, this, [this, name, index, slider](int v) {
        if (slider->Tag() != QString::number(v)) SendSliderChanged(name, index, v);
    });
    return slider;
}

ClickFrame* ZodovoVU_Prg::AddFrame(const std::string& name, int index) {
    auto* frame = new ClickFrame(this);
    // Frames share one object name, so a single frame can't be told apart by it; the name and
    // index exist just in controls_.
    frame->setObjectName(QStringLiteral("Strip"));
    controls_[{name, index}] = frame;
    return frame;
}

void ZodovoVU_Prg::PressedFrame(QWidget* control, QFrame* frame, int top) {
    // PlaceFrameOver positions the frame first; a top of 0 or more then overrides its vertical
    // position, and a negative one leaves it alone.
    PlaceFrameOver(control, frame);
    if (top >= 0) frame->move(frame->x(), top);
}

QWidget* ZodovoVU_Prg::BuildOscillatorStrip(int o) {
    // o is 0 or 1 and serves as the index of the strip, voice, level and pan controls. The title
    // and the H and L letters are numbered differently.
    ClickFrame* box = AddFrame("OSCIL", o);
    // A click on the strip itself passes false, so an open drum kit list is left as it is; a click
    // on the title passes true and closes it.
    connect(box, &ClickFrame::Click, this, [this, o] { OscillatorClicked(o, false); });
    auto* g = new QGridLayout(box);
    g->setContentsMargins(8, 5, 8, 6);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);

    const int caption = o == 0 ? 7 : 25;
    ClickLabel* title = AddLabel("GrpL", caption,
                                 o == 0 ? QStringLiteral("OSCILLATOR 1          ")
                                        : QStringLiteral("OSCILLATOR 2          "),
                                 "title");
    title->setParent(box);
    // The title covers part of the strip, so it switches the strip's border itself while it is
    // pressed.
    connect(title, &ClickLabel::Pressed, this, [box] { box->SetBorder(true); });
    connect(title, &ClickLabel::Released, this, [box] { box->SetBorder(false); });
    connect(title, &ClickLabel::Click, this, [this, o] { OscillatorClicked(o, true); });
    g->addWidget(title, 0, 0, 1, 4);

    // Row k = 0 is the high multisample and k = 1 the low one. The letters get index 2 * k, that
    // is 0 and 2, and ViewOperationRequested relies on these two numbers.
    for (int k = 0; k < 2; ++k) {
        ClickLabel* letter = AddLabel(o == 0 ? "PaL" : "PrL", 2 * k,
                                      k == 0 ? QStringLiteral("H") : QStringLiteral("L"), "letter");
        letter->setParent(box);
        g->addWidget(letter, 1 + k, 0);
        ClickLabel* voice = AddLabel(k == 0 ? "VoiceH" : "VoiceL", o, QString(), "display");
        voice->setParent(box);
        voice->setMinimumWidth(170);
        voice->setCursor(Qt::PointingHandCursor);
        connect(voice, &ClickLabel::Click, this,
                [this, o, k] { OpenMultisampleSelector(state_, o, k == 0); });
        g->addWidget(voice, 1 + k, 1);
        ClickLabel* level = AddLabel(k == 0 ? "LevHV" : "LevLV", o, QString(), "display");
        level->setParent(box);
        level->setMinimumWidth(36);
        level->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(level, 1 + k, 2);
    }
    auto* amp = new QHBoxLayout;
    amp->setSpacing(6);
    // The names are compared through string_view so that their text counts and not the address of
    // the literal. Both values open the same detail page.
    for (const char* name : {"VolV", "PanV"}) {
        auto* caption = new QLabel(
            std::string_view(name) == "VolV" ? QStringLiteral("Level") : QStringLiteral("Pan"),
            box);
        caption->setProperty("role", "caption");
        amp->addWidget(caption);
        ClickLabel* value = AddLabel(name, o, QString(), "display");
        value->setParent(box);
        value->setMinimumWidth(40);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setCursor(Qt::PointingHandCursor);
        connect(value, &ClickLabel::Click, this,
                [this] { Hooks::Call(state_.hooks.ShowProgramDetailWindow, state_, 10); });
        amp->addWidget(value);
    }
    amp->addStretch(1);
    g->addLayout(amp, 3, 1, 1, 2);
    g->setColumnStretch(1, 1);
    // The empty row below the contents takes the spare height, which keeps the filled rows
    // together at the top.
    g->setRowStretch(4, 1);
    return box;
}

// The strip of an effect slot: its switch and type, then IFX 1's two sends or an MFX's return.
QWidget* ZodovoVU_Prg::BuildEffectStrip(int slot) {
    // slot is 0 for the insert effect and 5 or 6 for the master effects. Any value other than 0
    // and 5 is treated as the second master effect.
    ClickFrame* box = AddFrame("GrpPn", slot);
    connect(box, &ClickFrame::Pressed, this, [this, box] { PressedFrame(box, framX_); });
    connect(box, &ClickFrame::Released, this, [this] { framX_->hide(); });
    connect(box, &ClickFrame::Click, this, [this, slot] { OpenEffectWindow(state_, slot); });
    auto* g = new QGridLayout(box);
    g->setContentsMargins(8, 5, 8, 6);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);

    // The switch index follows the type index by one: slot 0 uses 32 and 33, slot 5 uses 56 and
    // 57, slot 6 uses 76 and 77. Notifications address the controls by these numbers.
    const int typeIndex = slot == 0 ? 32 : slot == 5 ? 56 : 76;
    const int switchIndex = typeIndex + 1;
    auto* title = new QLabel(slot == 0   ? QStringLiteral("IFX 1")
                             : slot == 5 ? QStringLiteral("MFX 1")
                                         : QStringLiteral("MFX 2"),
                             box);
    title->setProperty("role", "title");
    g->addWidget(title, 0, 0);
    SwitchImage* sw = AddSwitch("ParS", switchIndex, slot == 0 ? 117 : 115);
    sw->setParent(box);
    connect(sw, &SwitchImage::Click, this, [this, slot] {
        slot == 0 ? ToggleInsertEffectSwitch(state_) : ToggleMasterEffectSwitch(state_, slot);
    });
    g->addWidget(sw, 0, 1, Qt::AlignLeft);
    ClickLabel* type = AddLabel("ParV", typeIndex, QString(), "display");
    type->setParent(box);
    type->setMinimumWidth(140);
    type->setCursor(Qt::PointingHandCursor);
    connect(type, &ClickLabel::Click, this, [this, slot] { OpenEffectWindow(state_, slot); });
    g->addWidget(type, 0, 2, 1, 2);

    const bool insert = slot == 0;
    // The insert effect gets two rows, InsertS and InsertV with elements 0 and 1. A master effect
    // gets one row, TPs and ParV with element 80 for slot 5 and 81 for slot 6. Slider and value
    // share the element.
    for (int k = 0; k < (insert ? 2 : 1); ++k) {
        auto* caption =
            new QLabel(insert ? (k == 0 ? QStringLiteral("Send 1") : QStringLiteral("Send 2"))
                              : QStringLiteral("Return"),
                       box);
        caption->setProperty("role", "caption");
        g->addWidget(caption, 1 + k, 0, 1, 2);
        // SendSliderChanged tells the two kinds of slider apart by this name, so a rename has to
        // be made there too.
        const std::string sliderName = insert ? "InsertS" : "TPs";
        const std::string valueName = insert ? "InsertV" : "ParV";
        const int element = insert ? k : (slot == 5 ? 80 : 81);
        Slider* slider = AddSlider(sliderName, element);
        slider->setParent(box);
        g->addWidget(slider, 1 + k, 2);
        ClickLabel* value = AddLabel(valueName, element, QString(), "display");
        value->setParent(box);
        value->setMinimumWidth(34);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A click on the number changes the slider and leaves the label's own text alone here.
        connect(value, &ClickLabel::Click, this, [slider] {
            slider->SetValue(CycleSliderValue(slider->Min(), slider->Max(), slider->Value()));
        });
        g->addWidget(value, 1 + k, 3);
    }
    g->setColumnStretch(2, 1);
    // The stretch goes to the first row after the last slider: row 3 after two sends, row 2 after
    // one return.
    g->setRowStretch(insert ? 3 : 2, 1);
    return box;
}

QWidget* ZodovoVU_Prg::BuildBar() {
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("PCMBar"));
    // LayOut fetches the bar from the map, so it is registered by hand, as no Add helper creates a
    // plain QFrame.
    controls_[{"PCMBar", -1}] = bar;
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(6, 4, 6, 4);
    h->setSpacing(4);
    for (int i = 0; i < 4; ++i) {
        ClickLabel* b = AddLabel("GrpBM", i, QString::fromLatin1(BarCaptions[i]), "button");
        b->setParent(bar);
        b->setCursor(Qt::PointingHandCursor);
        // framY_ does not exist yet when this is connected, as Build creates it after the bar.
        // That works because the lambda captures this and reads the member when the press arrives.
        connect(b, &ClickLabel::Pressed, this, [this, b] { PressedFrame(b, framY_); });
        connect(b, &ClickLabel::Released, this, [this] { framY_->hide(); });
        connect(b, &ClickLabel::Click, this, [this, i] {
            switch (i) {
                case 0:
                    ToggleLayout();
                    break;
                case 1:
                    Hooks::Call(state_.hooks.ShowMasterEqWindow, state_);
                    break;
                default:
                    // COMMON (2) opens detail page 0 and PITCH EG (3) opens page 1.
                    Hooks::Call(state_.hooks.ShowProgramDetailWindow, state_, i - 2);
                    break;
            }
        });
        h->addWidget(b);
    }
    h->addSpacing(6);
    for (int i = 0; i < 6; ++i) {
        ClickLabel* b = AddLabel("GrpBp", i, QString::fromLatin1(JumpCaptions[i]), "jump");
        b->setParent(bar);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &ClickLabel::Pressed, this, [this, b] { PressedFrame(b, framY_); });
        connect(b, &ClickLabel::Released, this, [this] { framY_->hide(); });
        connect(b, &ClickLabel::Click, this, [this, i] { JumpTo(i); });
        h->addWidget(b);
    }
    h->addStretch(1);

    // The arpeggiator strip: its switch and pattern; the strip opens the arpeggiator window.
    ClickFrame* arp = AddFrame("GrpPn", 411);
    // AddFrame made the strip a child of the panel; it belongs inside the bar, and its index 411
    // keeps it apart from the effect strips that share the name GrpPn.
    arp->setParent(bar);
    connect(arp, &ClickFrame::Pressed, this, [this, arp] { PressedFrame(arp, framY_); });
    connect(arp, &ClickFrame::Released, this, [this] { framY_->hide(); });
    connect(arp, &ClickFrame::Click, this,
            [this] { Hooks::Call(state_.hooks.ShowArpeggiatorWindow, state_); });
    auto* a = new QHBoxLayout(arp);
    a->setContentsMargins(8, 2, 6, 2);
    a->setSpacing(6);
    auto* arpCaption = new QLabel(QStringLiteral("ARP"), arp);
    arpCaption->setProperty("role", "title");
    a->addWidget(arpCaption);
    SwitchImage* arpSwitch = AddSwitch("ArpS", 97, 119);
    arpSwitch->setParent(arp);
    connect(arpSwitch, &SwitchImage::Click, this, [this] { ToggleArpeggiatorSwitch(state_); });
    a->addWidget(arpSwitch);
    ClickLabel* pattern = AddLabel("ParV", 98, QString(), "display");
    pattern->setParent(arp);
    pattern->setMinimumWidth(130);
    pattern->setCursor(Qt::PointingHandCursor);
    connect(pattern, &ClickLabel::Click, this,
            [this] { Hooks::Call(state_.hooks.ShowArpeggiatorWindow, state_); });
    a->addWidget(pattern);
    h->addWidget(arp);
    return bar;
}

void ZodovoVU_Prg::Build() {
    // The mode labels; beside or below them the oscillator in view, or the drum kit and its
    // editor.
    modes_ = new QWidget(this);
    auto* m = new QHBoxLayout(modes_);
    m->setContentsMargins(0, 0, 0, 0);
    m->setSpacing(4);
    const char* modeNames[] = {"SINGLE", "DOUBLE", "DRUM"};
    for (int i = 0; i < 3; ++i) {
        ClickLabel* label = AddLabel("GrpBMd", i, QString::fromLatin1(modeNames[i]), "mode");
        label->setParent(modes_);
        label->setAlignment(Qt::AlignCenter);
        label->setCursor(Qt::PointingHandCursor);
        connect(label, &ClickLabel::Pressed, this, [this, label] { PressedFrame(label, framX_); });
        connect(label, &ClickLabel::Released, this, [this] { framX_->hide(); });
        // The click asks for the mode and does not touch the highlight here. The index is the mode
        // sent: 0 SINGLE, 1 DOUBLE, 2 DRUM.
        connect(label, &ClickLabel::Click, this, [this, i] { SendOscillatorMode(state_, i); });
        m->addWidget(label);
    }
    m->addStretch(1);
    kitRow_ = new QWidget(this);
    auto* k = new QHBoxLayout(kitRow_);
    k->setContentsMargins(0, 0, 0, 0);
    k->setSpacing(6);
    ClickLabel* lmode = AddLabel("LMode", -1, QStringLiteral("OSC 1"), "title");
    lmode->setParent(kitRow_);
    k->addWidget(lmode);
    ClickLabel* drumName = AddLabel("DrumName", -1, QStringLiteral("-"), "display");
    drumName->setParent(kitRow_);
    drumName->setMinimumWidth(170);
    drumName->setCursor(Qt::PointingHandCursor);
    // The kit name and the EDIT button start hidden, in keeping with the SINGLE mode the panel
    // starts in.
    drumName->setVisible(false);
    connect(drumName, &ClickLabel::Click, this, &ZodovoVU_Prg::DrumNameClicked);
    k->addWidget(drumName);
    auto* edit = new Panel3D(QStringLiteral("EDIT"), kitRow_);
    edit->setObjectName(QStringLiteral("SSEdit"));
    edit->setVisible(false);
    edit->setCursor(Qt::PointingHandCursor);
    controls_[{"SSEdit", -1}] = edit;
    connect(edit, &Panel3D::Click, this, &ZodovoVU_Prg::EditClicked);
    k->addWidget(edit);
    k->addStretch(1);

    // The returned widgets are not kept, because LayOut looks the strips up by name and index.
    BuildOscillatorStrip(0);
    BuildOscillatorStrip(1);
    BuildEffectStrip(0);
    BuildEffectStrip(5);
    BuildEffectStrip(6);
    BuildBar();

    // The press frames are created last, and Qt stacks a later child above its earlier siblings,
    // so they appear on top of the strips. They let mouse events through, so the control
    // underneath still receives them.
    framX_ = new QFrame(this);
    framX_->setObjectName(QStringLiteral("FramX"));
    framX_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    framX_->hide();
    framY_ = new QFrame(this);
    framY_->setObjectName(QStringLiteral("FramY"));
    framY_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    framY_->hide();
    controls_[{"FramX", -1}] = framX_;
    controls_[{"FramY", -1}] = framY_;
}

// Expanded: the modes above the oscillators, one above the other, with the effect strips at
// their right. Compact: the modes, both oscillators and the master effects in one row.
void ZodovoVU_Prg::LayOut() {
    // A widget can hold just one layout, so the old one must go before a new one is installed.
    // Deleting it also removes its nested layouts but not the widgets, which remain children of
    // the panel. On the first run layout() is null and the delete does nothing.
    delete layout();
    auto* g = new QGridLayout(this);
    g->setContentsMargins(6, 6, 6, 6);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(5);
    QWidget* osc0 = Control("OSCIL", 0);
    QWidget* osc1 = Control("OSCIL", 1);
    QWidget* ifx = Control("GrpPn", 0);
    QWidget* mfx1 = Control("GrpPn", 5);
    QWidget* mfx2 = Control("GrpPn", 6);
    if (expanded_) {
        auto* top = new QHBoxLayout;
        top->setSpacing(16);
        top->addWidget(modes_);
        top->addWidget(kitRow_, 1);
        g->addLayout(top, 0, 0, 1, 3);
        g->addWidget(osc0, 1, 0);
        g->addWidget(osc1, 2, 0);
        g->addWidget(ifx, 1, 1, 1, 2);
        g->addWidget(mfx1, 2, 1);
        g->addWidget(mfx2, 2, 2);
        g->addWidget(Control("PCMBar"), 3, 0, 1, 3);
        g->setColumnStretch(0, 3);
        g->setColumnStretch(1, 2);
        g->setColumnStretch(2, 2);
        // The compact form has no cell for the insert strip and hides it, so it has to be shown
        // again here.
        ifx->show();
    } else {
        auto* left = new QVBoxLayout;
        left->setSpacing(5);
        left->addWidget(modes_);
        left->addWidget(kitRow_);
        left->addWidget(mfx1);
        left->addWidget(mfx2);
        left->addStretch(1);
        g->addLayout(left, 0, 0);
        g->addWidget(osc0, 0, 1, Qt::AlignTop);
        g->addWidget(osc1, 0, 2, Qt::AlignTop);
        g->addWidget(Control("PCMBar"), 1, 0, 1, 3);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(2, 1);
        // Left visible, the strip would be outside the layout and stay at its old position over
        // the other controls.
        ifx->hide();
    }
    updateGeometry();
}

void ZodovoVU_Prg::SetExpanded(bool expanded) {
    // Asking for the form already in use does nothing, so no layout is rebuilt and no signal is
    // sent.
    if (expanded == expanded_) return;
    // LayOut reads expanded_, so the flag changes first; ExtentChanged follows once the new layout
    // is in place.
    expanded_ = expanded;
    LayOut();
    emit ExtentChanged();
    // The Program window lays the editor column out again.
    if (vScroll1_) {
        // A scroll bar reports a change just when its value differs. Starting from 0, setting 0
        // alone would be silent, while going to 1 and back causes a change. The page ends up at
        // the top.
        vScroll1_->setValue(1);
        vScroll1_->setValue(0);
    }
}

QWidget* ZodovoVU_Prg::Control(const std::string& name, int index) const {
    // Uses find and not operator[], so asking for an unknown control gives null and adds no empty
    // entry to the map.
    auto it = controls_.find({name, index});
    return it == controls_.end() ? nullptr : it->second;
}

int ZodovoVU_Prg::SwitchState(const std::string& name, int index) const {
    // The cast gives null both for a missing control and for one that is not a switch, so -1
    // covers the two cases.
    auto* image = qobject_cast<SwitchImage*>(Control(name, index));
    return image ? image->State() : -1;
}

// ---- Events ----

void ZodovoVU_Prg::OscillatorClicked(int oscillator, bool throughCaption) {
    if (throughCaption) {
        if (drumKitList_) drumKitList_->hide();
        NotifyVisible(state_, EditorView::ProgramWindow, "DBNList", -1, false);
    }
    // The oscillator changes before the refresh is requested; in the other order the page could be
    // refreshed for the previous one.
    model_.ChangeOSC(oscillator);
    NotifyView(state_, EditorView::OscillatorPage, ViewOperation::RefreshOscillatorPage);
}

void ZodovoVU_Prg::JumpTo(int button) {
    // The range check also protects the array access below: buttons 1 to 5 read entries 0 to 4.
    // Without a scroll bar there is nothing to move.
    if (!vScroll1_ || button < 0 || button > 5) return;
    // Section tops are turned into scroll values by whole-number division by 30. FILTER is button
    // 2 and reads entry 1; a top of 95 there would give 3.
    vScroll1_->setValue(
        button == 0
            ? 0
            : state_.program.OscillatorPageSectionTops[static_cast<size_t>(button - 1)] / 30);
}

void ZodovoVU_Prg::ToggleLayout() {
    SetExpanded(!expanded_);
}

void ZodovoVU_Prg::SendSliderChanged(const std::string& name, int index, int value) {
    // While a refresh is filling the controls, their changes are not user input and must not be
    // sent back. The tag is left alone in that case as well.
    if (state_.RefreshInProgress) return;
    // For InsertS the index is the send, 0 or 1; any other name is handled as a master return,
    // with 80 or 81.
    if (name == "InsertS")
        SendInsertSend(state_, index, value);
    else
        SendMasterReturn(state_, index, value);
    // Records the value as sent, which is what the Release handler in AddSlider compares against.
    if (auto* slider = qobject_cast<Slider*>(Control(name, index)))
        slider->SetTag(QString::number(value));
}

// The drum kit list opens just below the kit's name, on the Program window.
void ZodovoVU_Prg::DrumNameClicked() {
    // The list applies to drum mode alone, and the panel works without one.
    if (state_.program.ProgramOscillatorMode != OscModeDrum || !drumKitList_) return;
    // The list is filled afresh on each opening, so it shows the names as they are now and doesn't
    // pile up entries.
    drumKitList_->clear();
    for (const std::string& name : DrumKitListNames(state_)) drumKitList_->addItem(NameText(name));
    QWidget* label = Control("DrumName");
    QWidget* host = drumKitList_->parentWidget();
    // Label and list have different parents, so the point below the label goes through global
    // coordinates into those of the list's parent. A list without a parent is a window of its own
    // and takes the global point directly.
    const QPoint below = label->mapToGlobal(QPoint(0, label->height()));
    drumKitList_->move(host ? host->mapFromGlobal(below) : below);
    drumKitList_->setVisible(true);
    drumKitList_->raise();
    // With the focus it takes the keys (Esc closes it) and closes on a click elsewhere.
    GiveKeysToDropDown(drumKitList_);
}

// The Program window lies inside the main window: it stays, and the Drum Kits window opens
// over it, owned by the main window. Hiding the window around the panel would hide the main
// window, and with it every way back.
void ZodovoVU_Prg::EditClicked() {
    // Override cursors form a stack in Qt, so this call needs its matching restore below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OpenDrumKitEditor(state_);
    QApplication::restoreOverrideCursor();
}

// ---- Notifications ----

void ZodovoVU_Prg::ControlChanged(const ControlChange& c) {
    // Changes meant for other views are ignored, and so are names that this panel has not
    // registered.
    if (c.view != EditorView::ProgramPanel) return;
    QWidget* w = Control(c.control, c.index);
    // The shared helper gets the first try; a true result means the change is dealt with, and just
    // the slider and switch cases remain.
    if (!w || ShowCommonControlChange(w, c)) return;
    if (c.kind == ControlChange::Kind::Value) {
        if (auto* slider = qobject_cast<Slider*>(w)) {
            slider->SetValue(c.value);
            // The tag takes the value read back from the slider. If 100 arrives, a press and
            // release without movement finds "100" and sends nothing.
            slider->SetTag(QString::number(slider->Value()));
        }
    } else if (auto* image = qobject_cast<SwitchImage*>(w)) {
        image->SetState(c.value);
    }
}

void ZodovoVU_Prg::ViewOperationRequested(EditorView view, ViewOperation op, int) {
    if (view != EditorView::ProgramPanel || op != ViewOperation::ChangeBank) return;
    // A bank made current brings back what the bank view hides: the mode labels, the letters,
    // the low multisample labels and the level labels of both oscillators.
    if (!isVisible()) return;
    // Control is used without a null check here, so these names and indexes must match the ones
    // given in Build and BuildOscillatorStrip.
    for (int i = 0; i < 3; ++i) Control("GrpBMd", i)->setVisible(true);
    for (int o = 0; o < 2; ++o) {
        for (const char* name : {"VoiceL", "LevHV", "LevLV"}) Control(name, o)->setVisible(true);
    }
    // 0 is the letter H and 2 the letter L, as numbered in BuildOscillatorStrip; PaL belongs to
    // the first oscillator and PrL to the second.
    for (int k : {0, 2}) {
        Control("PaL", k)->setVisible(true);
        Control("PrL", k)->setVisible(true);
    }
}

}  // namespace qorvane
