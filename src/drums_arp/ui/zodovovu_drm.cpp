/*
 * Builds the drum key editor and keeps it in step with the engine in both directions. A table maps
 * each control's name and index to its widget. User actions on the controls call engine functions
 * with a parameter number, while the engine's notifications name a control, which is looked up in
 * the same table and updated. Ranges, captions and the kind of slider come from the parameter
 * field descriptions, so the layout code deals mainly in parameter numbers. The current key is
 * chosen through the key scroll bar, which the piano drives too, so both take one path.
 */
#include "drums_arp/ui/zodovovu_drm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/shell/keyboard_player.h"
#include "core/ui/pictures.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/piano_keyboard.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/switch_image.h"
#include "core/ui/window_helpers.h"
#include "drums_arp/drum_kit_editor.h"
#include "drums_arp/drum_kit_record.h"

namespace qorvane {

namespace {

// The look of the instrument's drum page: dark strips, displays in a light mono face.
constexpr const char* Style = R"(
qorvane--ZodovoVU_Drm { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #22283f,
                                                    stop:1 #161a2c); }
#Strip { background: #262d48; border: 1px solid #414c78; border-radius: 5px; }
QLabel { color: #cfd6ee; }
QLabel:disabled { color: #59607e; }
QLabel[role="title"] { color: #ffffff; font-weight: bold; }
QLabel[role="caption"] { color: #a3aed6; }
QLabel[role="display"] { background: #0b0f20; color: #ffc870; border: 1px solid #3a4470;
                         border-radius: 3px; padding: 1px 4px;
                         font-family: "DejaVu Sans Mono", monospace; }
QLabel[role="display"]:disabled { color: #4f5675; background: #13172a; }
QLabel[role="key"] { background: #0b0f20; color: #8fe9ff; border: 1px solid #3a4470;
                     border-radius: 4px; padding: 2px 8px; font-size: 20pt; font-weight: bold;
                     font-family: "DejaVu Sans Mono", monospace; }
QLabel[role="key"]:disabled { color: #4f5675; }
QLabel[role="exit"] { background: #3a2230; color: #ffd0d8; border: 1px solid #7a3c50;
                      border-radius: 4px; padding: 2px 8px; font-weight: bold; }
QSlider::groove:horizontal { height: 4px; background: #3a4270; border-radius: 2px; }
QSlider::sub-page:horizontal { background: #ffb347; border-radius: 2px; }
QSlider::handle:horizontal { width: 10px; margin: -5px 0; background: #eef1ff;
                             border: 1px solid #0b0f20; border-radius: 5px; }
QSlider::groove:vertical { width: 4px; background: #3a4270; border-radius: 2px; }
QSlider::add-page:vertical { background: #ffb347; border-radius: 2px; }
QSlider::handle:vertical { height: 10px; margin: 0 -5px; background: #eef1ff;
                           border: 1px solid #0b0f20; border-radius: 5px; }
QSlider::sub-page:disabled, QSlider::add-page:disabled { background: #3a4270; }
)";

// The style sheet picks the look by this property. It is set before the label is first shown, so
// the style need not be applied again.
QLabel* Caption(const QString& text, QWidget* parent, const char* role = "caption") {
    auto* label = new QLabel(text, parent);
    label->setProperty("role", role);
    return label;
}

}  // namespace

ZodovoVU_Drm::ZodovoVU_Drm(AppState& state, QWidget* parent, const Pictures* pictures)
    : QWidget(parent), state_(state), pictures_(pictures) {
    setObjectName(QStringLiteral("ZodovoVU_Drm"));
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(Style));
    // The caller's pictures are borrowed and used only if the switch pictures are loaded in them;
    // otherwise the editor loads and owns a set. Either way pictures_ is not null from here on,
    // which the building of the switches and the audition button relies on.
    if (pictures_ == nullptr || !pictures_->SwitchPicturesLoaded()) {
        ownPictures_ = std::make_unique<Pictures>();
        ownPictures_->LoadSwitchPictures();
        pictures_ = ownPictures_.get();
    }
    Build();
    // A control placed anew edits nothing until its window has a user kit for it.
    setEnabled(false);
    // Registered after the controls are built, so that a notification finds them in the table.
    AddEditorObserver(state_, this);
}

// The state must outlive this widget, and the observer must be removed here or the state would go
// on notifying a destroyed object.
ZodovoVU_Drm::~ZodovoVU_Drm() {
    RemoveEditorObserver(state_, this);
}

// ---- Controls ----

ClickLabel* ZodovoVU_Drm::AddValueLabel(int parameter, QWidget* parent) {
    auto* label = new ClickLabel(QString(), parent);
    label->setObjectName(QStringLiteral("DrmP%1").arg(parameter));
    label->setProperty("role", "display");
    label->setAlignment(Qt::AlignCenter);
    // The number joins the controls of one parameter: its display is filed under "DrmP", its
    // slider or switch under the field's own control name, all with the same index.
    controls_[{"DrmP", parameter}] = label;
    const DrumParameterField* f = DrumParameterFieldOf(parameter);
    if (f && f->click != DrumParameterField::Click::None) label->setCursor(Qt::PointingHandCursor);
    connect(label, &ClickLabel::Click, this, [this, parameter, f] {
        if (!f || state_.RefreshInProgress) return;
        if (f->click == DrumParameterField::Click::Voice) {
            OpenDrumVoiceChooser(state_, parameter);
        } else if (f->click == DrumParameterField::Click::Cycle) {
            // The slider is looked up at the click and not when the label is made, so the two may
            // be built in either order. A parameter without a slider under that name is left
            // unchanged.
            if (auto* slider = qobject_cast<Slider*>(Control(f->control, parameter)))
                slider->SetValue(CycleSliderValue(slider->Min(), slider->Max(), slider->Value()));
        }
    });
    return label;
}

// The parameter must have a field description, since it is used without a test. The control name
// "DrmV" gives a vertical slider, any other name a horizontal one.
Slider* ZodovoVU_Drm::AddSlider(int parameter, QWidget* parent) {
    const DrumParameterField* f = DrumParameterFieldOf(parameter);
    Slider* slider = f->control == "DrmV" ? static_cast<Slider*>(new VSlider(parent))
                                          : static_cast<Slider*>(new HSlider(parent));
    slider->setObjectName(QString::fromStdString(f->control + std::to_string(parameter)));
    slider->SetMin(f->minimum);
    slider->SetMax(f->maximum);
    // Starts at zero or at the nearest limit: a range of 1 to 10 starts at 1, a range of -50 to 50
    // at 0. The signal is connected only afterwards, so this starting value is not sent to the
    // engine.
    slider->SetValue(std::clamp(0, f->minimum, f->maximum));
    controls_[{f->control, parameter}] = slider;
    // Every value reached is sent once, while dragging too: the value where the handle is let
    // go has already gone, so the release sends nothing more.
    connect(slider, &Slider::Change, this,
            [this, parameter](int v) { SendDrumKeyParameter(state_, parameter, v); });
    return slider;
}

SwitchImage* ZodovoVU_Drm::AddSwitch(int parameter, QWidget* parent) {
    auto* image = new SwitchImage(*pictures_, DrumSwitchPictures, parent);
    image->setObjectName(QStringLiteral("DrmS%1").arg(parameter));
    image->setCursor(Qt::PointingHandCursor);
    controls_[{"DrmS", parameter}] = image;
    // The click only reports to the engine whether the state is 1. The state that the engine
    // answers with arrives as a picture notification in ControlChanged.
    connect(image, &SwitchImage::Click, this,
            [this, parameter, image] { ClickDrumSwitch(state_, parameter, image->State() == 1); });
    return image;
}

// A slider with its caption and value: a vertical one with the caption above and the value
// below, a horizontal one with all three in a row.
QWidget* ZodovoVU_Drm::SliderBox(int parameter, QWidget* parent) {
    // This must be the same test as in AddSlider, or the box and its slider would run in different
    // directions.
    const bool vertical = DrumParameterFieldOf(parameter)->control == "DrmV";
    auto* box = new QWidget(parent);
    QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(box))
                                  : static_cast<QBoxLayout*>(new QHBoxLayout(box));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(vertical ? 3 : 6);
    // An empty alignment lets a widget fill its cell, which a horizontal row needs for the slider
    // to take the spare width.
    const Qt::Alignment centre = vertical ? Qt::AlignHCenter : Qt::Alignment();
    QLabel* caption = Caption(NameText(DrumParameterFieldOf(parameter)->caption), box);
    // A common minimum width lines up the sliders of stacked rows, as long as the captions fit in
    // it.
    if (!vertical) caption->setMinimumWidth(104);
    layout->addWidget(caption, 0, centre);
    Slider* slider = AddSlider(parameter, box);
    if (vertical)
        slider->setMinimumHeight(110);
    else
        slider->setMinimumWidth(120);
    layout->addWidget(slider, 1, centre);
    ClickLabel* value = AddValueLabel(parameter, box);
    value->setMinimumWidth(44);
    layout->addWidget(value, 0, centre);
    return box;
}

QWidget* ZodovoVU_Drm::SwitchRow(int parameter, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    h->addWidget(AddSwitch(parameter, box));
    h->addWidget(Caption(NameText(DrumParameterFieldOf(parameter)->caption), box), 1);
    return box;
}

// Both halves have the same layout, with their parameters 11 apart. The offsets 1 to 10 used below
// give parameters 1 to 10 for the high half and 12 to 21 for the low half; the sample name, for
// example, is parameter 1 or 12.
QWidget* ZodovoVU_Drm::BuildHalf(bool high) {
    const int p0 = high ? 0 : 11;  // the half's first parameter
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("Strip"));
    auto* g = new QGridLayout(box);
    g->setContentsMargins(10, 6, 10, 8);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(5);
    g->addWidget(Caption(high ? QStringLiteral("High Sample") : QStringLiteral("Low Sample"), box,
                         "title"),
                 0, 0);
    ClickLabel* sample = AddValueLabel(p0 + 1, box);
    sample->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sample->setMinimumWidth(220);
    g->addWidget(sample, 0, 1, 1, 2);

    auto* switches = new QHBoxLayout;
    switches->setSpacing(14);
    switches->addWidget(SwitchRow(p0 + 2, box));
    switches->addWidget(SwitchRow(p0 + 3, box));
    switches->addStretch(1);
    g->addLayout(switches, 1, 0, 1, 3);
    g->addWidget(SliderBox(p0 + 5, box), 2, 0, 1, 3);
    g->addWidget(SliderBox(p0 + 6, box), 3, 0, 1, 3);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(8);
    // The columns stand in this order and not by number: 4, 7, 8, 9, 10 for the high half and 15,
    // 18, 19, 20, 21 for the low one.
    for (int p : {p0 + 4, p0 + 7, p0 + 8, p0 + 9, p0 + 10}) columns->addWidget(SliderBox(p, box));
    g->addLayout(columns, 4, 0, 1, 3);
    g->setColumnStretch(2, 1);
    return box;
}

// Places the parameters that belong to neither half, 22 to 31, each once.
QWidget* ZodovoVU_Drm::BuildCommon() {
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("Strip"));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(10, 8, 10, 8);
    v->setSpacing(6);
    for (int p : {23, 26, 22}) v->addWidget(SliderBox(p, box));
    v->addSpacing(4);
    for (int p : {27, 28, 29, 30}) v->addWidget(SwitchRow(p, box));
    v->addSpacing(4);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(8);
    for (int p : {31, 24, 25}) columns->addWidget(SliderBox(p, box));
    columns->addStretch(1);
    v->addLayout(columns, 1);
    return box;
}

QWidget* ZodovoVU_Drm::BuildKeyRow() {
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);

    keyP_ = new QScrollBar(Qt::Horizontal, row);
    keyP_->setObjectName(QStringLiteral("KeyP"));
    // Range and value are set before the signal is connected, so building the row chooses no key.
    keyP_->setRange(DrumKeySelectorLowest, DrumKeySelectorHighest);
    keyP_->setValue(DrumKeySelectorLowest);
    keyP_->setMinimumWidth(180);
    // Controls that exist once are filed under index -1, and a notification must carry that index
    // to reach them.
    controls_[{"KeyP", -1}] = keyP_;
    connect(keyP_, &QScrollBar::valueChanged, this, &ZodovoVU_Drm::KeySelectorMoved);
    h->addWidget(keyP_);

    // This text is only a start: moving the selector does not write it, and later names come as
    // caption notifications.
    auto* keyL = new QLabel(QStringLiteral("C-1"), row);
    keyL->setObjectName(QStringLiteral("KeyL"));
    keyL->setProperty("role", "key");
    keyL->setAlignment(Qt::AlignCenter);
    keyL->setMinimumWidth(96);
    controls_[{"KeyL", -1}] = keyL;
    h->addWidget(keyL);

    auto* shift = new HSlider(row);
    shift->setObjectName(QStringLiteral("HSlider1"));
    // The four whole octaves -2, -1, 0 and 1 match the four ticks set below.
    shift->SetMin(-2);
    shift->SetMax(1);
    shift->SetValue(state_.program.DrumAuditionOctave);
    shift->SetTickCount(4);
    shift->setFixedWidth(72);
    shift->setToolTip(QStringLiteral("Audition Key Adjust (in octaves)"));
    controls_[{"HSlider1", -1}] = shift;
    connect(shift, &Slider::Change, this, [this](int v) { SetAuditionOctaveShift(state_, v); });
    // Unlike the parameter sliders, this one also reports on release, so the same shift may be set
    // twice in a row.
    connect(shift, &Slider::Release, this, [this](int v) { SetAuditionOctaveShift(state_, v); });
    h->addWidget(shift);

    auto* beat = new ClickLabel(QString(), row);
    beat->setObjectName(QStringLiteral("BeatMe"));
    beat->setPixmap(pictures_->BeatPicture());
    beat->setCursor(Qt::PointingHandCursor);
    beat->setToolTip(QStringLiteral("Audition"));
    controls_[{"BeatMe", -1}] = beat;
    // The current key is read at the press, not when the row is built.
    connect(beat, &ClickLabel::Pressed, this,
            [this] { AuditionDrumKey(state_, state_.drums.CurrentDrumKey); });
    h->addWidget(beat);
    h->addStretch(1);
    return row;
}

void ZodovoVU_Drm::Build() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    root->setSpacing(8);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    piano_ = new PianoKeyboard(this);
    piano_->setObjectName(QStringLiteral("PianoG"));
    // The piano has the same range as the scroll bar, so each note it reports is a valid selector
    // value.
    piano_->SetNoteRange(DrumKeySelectorLowest, DrumKeySelectorHighest);
    piano_->setFixedHeight(72);
    controls_[{"PianoG", -1}] = piano_;
    connect(piano_, &PianoKeyboard::KeyDragOver, this, [this](int note) {
        // Only the key the button went down on; a drag over the keys chooses nothing more.
        if (pianoPressed_) return;
        pianoPressed_ = true;
        // Goes through the scroll bar so that KeySelectorMoved does the choosing. Qt emits no
        // change for an equal value, so pressing the key that is already selected chooses nothing
        // again.
        keyP_->setValue(note);
    });
    connect(piano_, &PianoKeyboard::KeyDrop, this, [this] { pianoPressed_ = false; });
    connect(piano_, &PianoKeyboard::KeyRightRelease, this,
            [this](int note) { ReleaseDrumKeyNote(state_, note); });
    top->addWidget(piano_, 1);
    auto* exit = new ClickLabel(QStringLiteral("EXIT"), this);
    exit->setObjectName(QStringLiteral("WinM2"));
    exit->setProperty("role", "exit");
    exit->setToolTip(QStringLiteral("Exit Drum Edit Mode"));
    exit->setCursor(Qt::PointingHandCursor);
    controls_[{"WinM", 2}] = exit;
    // The editor does not close anything itself; whoever is connected to the signal decides what
    // leaving means.
    connect(exit, &ClickLabel::Click, this, [this] { emit ExitRequested(); });
    top->addWidget(exit, 0, Qt::AlignTop);
    root->addLayout(top);

    root->addWidget(BuildKeyRow());

    auto* body = new QHBoxLayout;
    body->setSpacing(8);
    body->addWidget(BuildCommon());
    auto* halves = new QVBoxLayout;
    halves->setSpacing(8);
    halves->addWidget(BuildHalf(true));
    halves->addWidget(BuildHalf(false));
    body->addLayout(halves, 1);
    root->addLayout(body, 1);
}

// Returns null for an unknown pair and, unlike indexing the map, adds no entry for it.
QWidget* ZodovoVU_Drm::Control(const std::string& name, int index) const {
    auto it = controls_.find({name, index});
    return it == controls_.end() ? nullptr : it->second;
}

// Gives -1 when the parameter has no switch.
int ZodovoVU_Drm::SwitchState(int parameter) const {
    auto* image = qobject_cast<SwitchImage*>(Control("DrmS", parameter));
    return image ? image->State() : -1;
}

// ---- Events ----

void ZodovoVU_Drm::MarkKey(int key) {
    // The old border is cleared before the new one is set. In the other order, marking the same
    // key again, say 60 after 60, would leave it without a border.
    piano_->SetKeyBorder(markedKey_, false);
    piano_->SetKeyBorder(key, true);
    markedKey_ = key;
}

// During a refresh the engine is setting the controls itself, so the move must not be sent back as
// a choice. Otherwise the key is chosen before the signal goes out, so that receivers run after
// the engine has been told.
void ZodovoVU_Drm::KeySelectorMoved(int key) {
    if (state_.RefreshInProgress) return;
    MarkKey(key);
    ChooseDrumKey(state_, key);
    emit KeyChosen(key);
}

// ---- Notifications ----

void ZodovoVU_Drm::ControlChanged(const ControlChange& c) {
    if (c.view != EditorView::DrumKeyEditor) return;
    using K = ControlChange::Kind;
    // The editor's own name stands for the whole widget and is not in the table. Only enabling has
    // an effect on it.
    if (c.control == "ZodovoVU_Drm") {
        if (c.kind == K::Enabled) setEnabled(c.value != 0);
        return;
    }
    QWidget* w = Control(c.control, c.index);
    if (!w) return;
    switch (c.kind) {
        case K::Caption:
            if (auto* label = qobject_cast<QLabel*>(w)) label->setText(NameText(c.text));
            break;
        case K::Value:
            if (auto* slider = qobject_cast<Slider*>(w)) {
                // One cast serves both slider directions, as both derive from Slider. The key
                // selector is a plain QScrollBar and is handled apart.
                slider->SetValue(c.value);
            } else if (w == keyP_) {
                keyP_->setValue(c.value);
                // Marked here as well, because KeySelectorMoved returns early during a refresh and
                // is not called at all when the value is unchanged.
                MarkKey(c.value);
            }
            break;
        case K::Picture:
            if (auto* image = qobject_cast<SwitchImage*>(w)) image->SetState(c.value);
            break;
        case K::Enabled:
            // In Qt a child stays disabled while its parent is, so a control enabled here becomes
            // usable only once the whole editor is enabled.
            w->setEnabled(c.value != 0);
            break;
        default:
            break;
    }
}

}  // namespace qorvane
