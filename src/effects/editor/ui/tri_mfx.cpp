/*
 * Builds and runs the window in which one effect slot is edited: its type list, parameter rows,
 * wet/dry group and routing panels. The constructor creates the controls under fixed names, and
 * later code finds many of them again by those names. User input leaves through the engine's
 * functions or the service callbacks. Values come back through Rebuild, ShowMe, ShowEffectEdit and
 * ShowControlChange, which write them into the same controls. The state's RefreshInProgress keeps
 * such writes from being sent out again as edits, and the slot's entry in EffectWindowFlags
 * follows the window as it is shown, hidden and closed.
 */
#include "effects/editor/ui/tri_mfx.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScreen>

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/model/value_formatters.h"
#include "core/refresh_guard.h"
#include "core/shell/keyboard_player.h"
#include "core/ui/menus_window.h"
#include "core/ui/pictures.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/switch_image.h"
#include "core/ui/window_activation.h"
#include "effects/editor/edit_sections.h"
#include "effects/editor/effect_files.h"
#include "effects/editor/ui/effect_window_style.h"

namespace qorvane {

namespace {

// The window's places are kept in twips, as its layout gives them, and shown at 12 twips a
// pixel, so that the longest parameter label and value text fit their boxes.
constexpr int TwipsPerPixel = 12;

// Picture sets of the window's switch images, named by their first (off) picture.
constexpr int EffectSwitchPictures = 119;
constexpr int InsertChainPictures = 115;
constexpr int MasterChainPictures = 117;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

TRI_MFX::TRI_MFX(AppState& state, const Pictures& pictures, EffectWindowServices services, int slot,
                 QWidget* parent)
    : QWidget(parent, EffectWindowFlags),
      state_(state),
      pictures_(pictures),
      services_(std::move(services)),
      slot_(slot) {
    // Qt paints a style sheet's background on a plain QWidget subclass only with this attribute
    // set.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(EffectWindowStyleSheet());
    // Integer division drops the fraction: 8145 / 12 gives 678 pixels and 6495 / 12 gives 541.
    setFixedSize(8145 / TwipsPerPixel, 6495 / TwipsPerPixel);
    setWindowTitle(Text(EffectWindowCaption(slot_)));

    BuildTitleBar();
    fxList_ = Add(new QListWidget(this), "FXList", -1, {75, 345, 2190, 1620});
    for (const std::string& item : EffectTypeListItems(state_)) fxList_->addItem(Text(item));
    fxList_->installEventFilter(this);
    // The mark is set after PickEffectType because Rebuild clears the list's selection. If the
    // pick leads straight to a rebuild, a mark set earlier would be lost.
    connect(fxList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = fxList_->row(item);
        PickEffectType(state_, slot_, row);
        fxList_->setCurrentRow(row);  // the pick stays marked; a later rebuild clears it
    });

    BuildInsertPanel();
    BuildChainPanel();
    BuildWetDryGroup();

    // The dividing line is made taller than the window, 583 pixels against 541, so the window's
    // lower edge cuts it off and no gap shows at the bottom.
    Add(new QFrame(this), "Shape", 1, {2325, 315, 60, 7000});
    BuildRows();

    // The value picker lies outside the window, where it is never seen.
    scroller_ = Add(new QComboBox(this), "Scroller", -1, {-1000, 2280, 675, 315});
    scroller_->hide();
    scroller_->installEventFilter(this);
    connect(scroller_, &QComboBox::currentIndexChanged, this, &TRI_MFX::ValuePicked);

    chainMenu_ = new QMenu(QStringLiteral("Chain"), this);
    chainMenu_->setObjectName(QStringLiteral("mnuChain"));
    for (int i = 0; i < 2; ++i) {
        QAction* item = chainMenu_->addAction(Text(FormatChainDirection(i)));
        item->setObjectName(QStringLiteral("mnuCN%1").arg(i));
        connect(item, &QAction::triggered, this, [this, i] { ChooseChainDirection(state_, i); });
    }

    // Registration comes last, when all the controls exist, so a notification finds the controls
    // it names.
    AddEditorObserver(state_, this);
}

TRI_MFX::~TRI_MFX() {
    // Undoes the constructor's registration, so that no notification is sent to a destroyed
    // window.
    RemoveEditorObserver(state_, this);
}

// The search goes down through the panels, so a control inside `InsPanel` is found from the window
// itself. The names given in the Build methods are therefore keys: ShowMe and the editors'
// notifications look controls up by them, and a name changed in one place must change in the
// others.
QWidget* TRI_MFX::Control(const std::string& name, int index) const {
    return findChild<QWidget*>(ControlName(name, index));
}

// The index is joined on without a separator: "InsertS" with 1 becomes "InsertS1", while -1 leaves
// the name bare.
QString TRI_MFX::ControlName(const std::string& name, int index) {
    return QString::fromStdString(name + (index >= 0 ? std::to_string(index) : ""));
}

// Each measure is cut to whole pixels by itself: the type list's {75, 345, 2190, 1620} becomes
// left 6, top 28, width 182, height 135. The place is relative to the parent given at
// construction, and that parent also owns the control, so nothing here is deleted by hand.
template <typename W>
W* TRI_MFX::Add(W* control, const std::string& name, int index, Twips place, const char* toolTip) {
    control->setObjectName(ControlName(name, index));
    control->setGeometry(place.left / TwipsPerPixel, place.top / TwipsPerPixel,
                         place.width / TwipsPerPixel, place.height / TwipsPerPixel);
    if (toolTip) control->setToolTip(QString::fromLatin1(toolTip));
    return control;
}

// The `role` property is what a style sheet rule can select value texts by, apart from other
// labels.
ClickLabel* TRI_MFX::AddValue(QWidget* parent, const std::string& name, int index, Twips place) {
    auto* value = Add(new ClickLabel(QString(), parent), name, index, place);
    value->setProperty("role", "value");
    return value;
}

// Sets the upper end only. The callers connect the slider after this returns, so setting the range
// here cannot send anything.
Slider* TRI_MFX::AddSlider(QWidget* parent, const std::string& name, int index, int maximum,
                           Twips place, const char* toolTip) {
    auto* slider = Add(new HSlider(parent), name, index, place, toolTip);
    slider->SetMax(maximum);
    return slider;
}

QLabel* TRI_MFX::AddTitle(const char* text, const std::string& name, int index, Twips place) {
    auto* title = Add(new QLabel(QString::fromLatin1(text), this), name, index, place);
    title->setProperty("role", "title");
    return title;
}

void TRI_MFX::BuildTitleBar() {
    ssPan_ = Add(new QFrame(this), "SSPan", -1, {0, 0, 8145, 315});
    // The menus of the window's title bar, in the order they stand.
    const std::array<std::pair<int, const char*>, 3> menus = {
        {{0, "File"}, {2, "Edit"}, {1, "Library"}}};
    // The panels are filed by their index and not by their place. Edit stands second, 645 twips
    // from the left, but is `mnpFile2` and panels[2]; Library stands third but is panels[1]. The
    // connections below go by the index.
    std::array<Panel3D*, 3> panels{};
    for (size_t k = 0; k < menus.size(); ++k)
        panels[static_cast<size_t>(menus[k].first)] =
            Add(new Panel3D(QString::fromLatin1(menus[k].second), ssPan_), "mnpFile",
                menus[k].first, {645 * static_cast<int>(k), 30, 630, 255});

    using C = EffectFileCommand;
    // Returns the action so that the caller can keep it, as is done for Paste. The service is
    // tested when the item is triggered, so a window without a file command service shows the
    // menus but does nothing on a pick.
    auto command = [this](QMenu* menu, const char* caption, const char* name, C c) {
        QAction* item = menu->addAction(QString::fromLatin1(caption));
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, [this, c] {
            if (services_.fileCommand) services_.fileCommand(slot_, c);
        });
        return item;
    };
    // The Ctrl letters reach the commands through MENUSHORT; the menus only name them.
    fileMenu_ = new QMenu(QStringLiteral("File"), this);
    fileMenu_->setObjectName(QStringLiteral("mnuF"));
    command(fileMenu_, "&Load MFX\tCtrl+O", "mnuLoad", C::Load);
    command(fileMenu_, "&Save Current MFX As\tCtrl+S", "mnuSave", C::Save);
    editMenu_ = new QMenu(QStringLiteral("Edit"), this);
    editMenu_->setObjectName(QStringLiteral("mnuE"));
    command(editMenu_, "&Copy\tCtrl+C", "mnuCopy", C::Copy);
    paste_ = command(editMenu_, "&Paste\tCtrl+V", "mnuPaste", C::Paste);
    // Each menu opens below its panel, at the panel's left edge.
    auto below = [](const QWidget* panel) {
        return panel->mapToGlobal(QPoint(0, panel->height()));
    };
    connect(panels[0], &Panel3D::Click, this,
            [this, below, panel = panels[0]] { fileMenu_->popup(below(panel)); });
    connect(panels[2], &Panel3D::Click, this, [this, below, panel = panels[2]] {
        // Asked anew at each opening, so the item follows what can be pasted at that moment.
        paste_->setEnabled(EffectPasteAvailable(state_));
        editMenu_->popup(below(panel));
    });
    connect(panels[1], &Panel3D::Click, this,
            [this] { Hooks::Call(state_.hooks.ShowEffectLibrary, state_); });
    // The Library panel depends on a hook that may be unset. Activate runs Update again, so the
    // entry is looked at afresh each time the window is shown or activated and not only here.
    hooked_.NeedsHook(panels[1], state_.hooks.ShowEffectLibrary);
    hooked_.Update();
    sCi_ = Add(new SwitchImage(pictures_, EffectSwitchPictures, ssPan_), "S_Ci", -1,
               {2010, 75, 255, 165}, "MFX On/Off");
    // The handler does not set the picture itself. The new state arrives through SetState in
    // ShowMe, ShowWindow or ShowControlChange, so the switch shows what the engine holds.
    connect(sCi_, &SwitchImage::Click, this, [this] { ClickEffectSwitch(state_, slot_); });
    mfxType_ =
        Add(new Panel3D(QString(), ssPan_), "MFXType", -1, {2370, 15, 2940, 255}, "Current MFX");
    mfxType_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TRI_MFX::BuildInsertPanel() {
    // This panel and `MxChP` lie on the same part of the window: twips 2010 to 3210 from the top
    // here, 2325 to 3180 there. ApplyGroups decides which one is seen; with both visible, one
    // would cover the other.
    insPanel_ = Add(new QFrame(this), "InsPanel", -1, {45, 2010, 2235, 1200});
    insChain_ = Add(new SwitchImage(pictures_, InsertChainPictures, insPanel_), "InsChain", -1,
                    {135, 75, 255, 165}, "Chain ON/OFF");
    connect(insChain_, &SwitchImage::Click, this, [this] { ClickInsertChain(state_, slot_); });
    Add(new Panel3D(QString(), insPanel_), "InsBusV", -1, {525, 45, 555, 210}, "Insert BUS Select");
    ConnectSlider(AddSlider(insPanel_, "InsBusS", -1, 7, {1125, 45, 1005, 195}, "Insert Bus"),
                  EffectSlider::InsertBus);
    Slider* pan = AddSlider(insPanel_, "InsPanS", -1, 127, {30, 300, 1680, 255}, "Insert Pan");
    ConnectSlider(pan, EffectSlider::InsertPan);
    connect(AddValue(insPanel_, "InsPanV", -1, {1725, 315, 435, 225}), &ClickLabel::Click, this,
            [pan] { CycleSlider(pan); });
    // Element 0 is send 1 and element 1 is send 2. ShowMe relies on the same numbering when it
    // writes `sends[k]` into `InsertV` and `InsertS`.
    for (int k = 0; k < 2; ++k) {
        Slider* send = AddSlider(insPanel_, "InsertS", k, 127, {465, 585 + 285 * k, 1680, 255},
                                 k == 0 ? "Insert Send 1" : "Insert Send 2");
        ConnectSlider(send, k == 0 ? EffectSlider::InsertSend1 : EffectSlider::InsertSend2);
        connect(AddValue(insPanel_, "InsertV", k, {30, 600 + 285 * k, 435, 225}),
                &ClickLabel::Click, this, [send] { CycleSlider(send); });
    }
}

void TRI_MFX::BuildChainPanel() {
    mfxChL_ = AddTitle("MFX Chain", "MFXChL", -1, {60, 2100, 1410, 225});
    mxChP_ = Add(new QFrame(this), "MxChP", -1, {30, 2325, 2235, 855});
    chainOn_ = Add(new SwitchImage(pictures_, MasterChainPictures, mxChP_), "CHainON", -1,
                   {135, 75, 255, 165}, "MFX Chain ON/OFF");
    // The tag carries the chain's switch value as text. It is read at the moment of the click, so
    // it is the value last written by ShowMe or by a Tag change from an editor.
    connect(chainOn_, &SwitchImage::Click, this,
            [this] { ClickMasterChain(state_, chainOn_->Tag().toStdString()); });
    auto* direction = Add(new Panel3D(QString(), mxChP_), "ChainDir", -1, {525, 45, 1635, 210},
                          "MFX Chain Signal Direction");
    // The Chain menu opens below the direction text, at its left edge.
    connect(direction, &Panel3D::Click, this, [this, direction] {
        chainMenu_->popup(direction->mapToGlobal(QPoint(0, direction->height())));
    });
    Slider* level =
        AddSlider(mxChP_, "CHainLvS", -1, 127, {495, 285, 1680, 255}, "MFX Chain Signal Level");
    ConnectSlider(level, EffectSlider::ChainLevel);
    connect(AddValue(mxChP_, "CHainLvV", -1, {60, 300, 435, 225}), &ClickLabel::Click, this,
            [level] { CycleSlider(level); });
    Slider* output =
        AddSlider(mxChP_, "CHainOutS", -1, 2, {1290, 555, 870, 240}, "MFX Chain Signal Output");
    output->SetTickCount(3);
    ConnectSlider(output, EffectSlider::ChainOutput);
    connect(AddValue(mxChP_, "CHainOutV", -1, {60, 570, 1185, 225}), &ClickLabel::Click, this,
            [output] { CycleSlider(output); });
}

void TRI_MFX::BuildWetDryGroup() {
    levelTitle_ = AddTitle("Level", "TPl", 106, {165, 3240, 435, 195});
    midiCnt_ = Add(new ClickLabel(QString(), this), "MidiCnt", -1, {825, 3270, 1410, 240},
                   "Control Channel");
    midiCnt_->setProperty("role", "menu");
    connect(midiCnt_, &ClickLabel::Click, this, [this](QPoint at) {
        PopupSharedMenu(PopupMenuKind::MidiCnt, ControlChannelMenuTag(slot_), at);
    });
    wfxH_ = Add(new VSlider(this), "WFXH", -1, {225, 3465, 300, 1905});
    // A vertical slider has its minimum at the bottom: dry below, wet on top.
    ConnectSlider(wfxH_, EffectSlider::Balance);
    wfxP_ = AddValue(this, "WFXP", -1, {60, 5400, 615, 195});
    wfxP_->setAlignment(Qt::AlignCenter);
    connect(wfxP_, &ClickLabel::DoubleClick, this, [this] { CycleSlider(wfxH_); });
    connect(wfxP_, &ClickLabel::Click, this, [this] { ShowValuePicker('w', 0); });
    sourceTitle_ = AddTitle("Control Source", "Label1", 1, {90, 5625, 1410, 225});
    qSd_ = Add(new QFrame(this), "qSd", 0, {60, 5850, 2235, 600});
    wfxL_ = Add(new Panel3D(QString(), qSd_), "WFXL", -1, {60, 45, 2100, 210});
    // Rebuild stores the source's row number in the tag. While the tag holds no number, the menu
    // stays closed, since there would be no parameter to address the choice to.
    connect(wfxL_, &Panel3D::Click, this, [this] {
        bool numbered = false;
        const int parameter = wfxL_->Tag().toInt(&numbered);
        if (state_.RefreshInProgress || !numbered) return;
        PopupSharedMenu(PopupMenuKind::Tempo, ModulationSourceMenuTag(slot_, parameter),
                        QCursor::pos());
    });
    // Wide enough for "-100".
    wfxV_ = AddValue(qSd_, "WFXV", -1, {60, 300, 540, 225});
    wfxS_ = AddSlider(qSd_, "WFXS", -1, 127, {600, 285, 1575, 255}, nullptr);
    ConnectSlider(wfxS_, EffectSlider::Amount);
    connect(wfxV_, &ClickLabel::Click, this, [this] { CycleSlider(wfxS_); });
}

// Rows are 255 twips apart, which is 21.25 pixels, so after rounding down the tops fall at 31, 52,
// 73 and 95: the step is mostly 21 and sometimes 22. The rows start hidden, and Rebuild shows
// those that the chosen type uses.
void TRI_MFX::BuildRows() {
    for (size_t i = 0; i < mfxL_.size(); ++i) {
        const int row = static_cast<int>(i);
        const int top = 375 + 255 * row;
        mfxL_[i] = Add(new QLabel(this), "MFXL", row, {2430, top, 2190, 240});
        mfxV_[i] = AddValue(this, "MFXV", row, {4530, top, 1530, 240});
        // No range is given here, because it depends on the effect type and is set in Rebuild.
        mfxS_[i] = Add(new HSlider(this), "MFXS", row, {6090, top, 1995, 240});
        ConnectSlider(mfxS_[i], EffectSlider::Parameter, row);
        Slider* slider = mfxS_[i];
        connect(mfxV_[i], &ClickLabel::DoubleClick, this, [slider] { CycleSlider(slider); });
        connect(mfxV_[i], &ClickLabel::Click, this, [this, row] { ShowValuePicker('m', row); });
        mfxL_[i]->hide();
        mfxV_[i]->hide();
        mfxS_[i]->hide();
    }
}

// For most sliders the target is fixed at connection: the row for a parameter, -1 for a routing
// slider. Balance and Amount are fed by a different row in each effect type, so their target is
// read from the tag at every change. With tag "5", moving the balance to 40 sends kind Balance,
// target 5, value 40.
void TRI_MFX::ConnectSlider(Slider* slider, EffectSlider kind, int parameter) {
    // Change comes on every value a drag reaches as well, so it is the one event that sends:
    // one value reached, one message.
    connect(slider, &Slider::Change, this, [this, slider, kind, parameter](int value) {
        // Values written into the controls by a refresh raise Change too. Without this test they
        // would go out as if the user had made the edits.
        if (state_.RefreshInProgress) return;
        int target = parameter;
        if (kind == EffectSlider::Balance || kind == EffectSlider::Amount) {
            bool numbered = false;
            target = slider->Tag().toInt(&numbered);
            if (!numbered) return;  // no row of the type feeds this slider
        }
        EffectSliderChanged(state_, slot_, kind, target, value);
    });
}

void TRI_MFX::CycleSlider(Slider* slider) {
    slider->SetValue(CycleSliderValue(slider->Min(), slider->Max(), slider->Value()));
}

// Gives null until a picker has been opened, because the tag starts at 0. With 'm' the row must be
// a valid index into `mfxS_`.
Slider* TRI_MFX::PickerSlider() const {
    if (pickerTag_ == 'm') return mfxS_[static_cast<size_t>(pickerRow_)];
    if (pickerTag_ == 'w') return wfxH_;
    return nullptr;
}

void TRI_MFX::ShowValuePicker(char tag, int row) {
    // Filling a combo box changes its current index: the first item added becomes current by
    // itself. The guard makes ValuePicked ignore these changes; otherwise the slider would jump to
    // the first item's value before the right one is selected.
    RefreshGuard guard(state_);
    // Tag and row are stored first because PickerSlider reads them, here and later in ValuePicked.
    // ShowValuePicker must be called with 'm' or 'w', so that a slider is found.
    pickerTag_ = tag;
    pickerRow_ = row;
    const Slider* slider = PickerSlider();
    const EffectValuePicker picker =
        PrepareValuePicker(slider->Min(), slider->Max(), slider->Value());
    scroller_->clear();
    for (const std::string& item : picker.items) scroller_->addItem(Text(item));
    scroller_->setCurrentIndex(picker.selected);
    // Shown although it lies outside the window, since Qt does not give the keyboard focus to a
    // hidden widget. wheelEvent also tests that it is visible, and eventFilter hides it again when
    // the focus leaves.
    scroller_->show();
    scroller_->setFocus(Qt::OtherFocusReason);
}

// The index is -1 when the list has no current item. For a real item the text is turned back into
// a number within the slider's range, and if that gives no value the slider stays put. SetValue
// raises Change, so the pick is sent by the same path as a drag.
void TRI_MFX::ValuePicked(int item) {
    if (state_.RefreshInProgress || item < 0) return;
    Slider* slider = PickerSlider();
    if (!slider) return;
    if (const auto value =
            PickedValue(scroller_->itemText(item).toStdString(), slider->Min(), slider->Max()))
        slider->SetValue(*value);
}

void TRI_MFX::PopupSharedMenu(PopupMenuKind kind, const std::string& tag, QPoint globalPos) {
    // A missing provider and a provider that returns null are treated alike: no menu opens.
    MENUS* menus = services_.menus ? services_.menus() : nullptr;
    if (!menus) return;
    // The menu is shared, so the tag says which slot or parameter the choice is meant for. It has
    // to be in place before the menu opens.
    menus->Context().Tag(kind) = tag;
    menus->Popup(kind, globalPos);
}

// For a Plain edit the index must be a valid row, as it selects the text and slider directly; the
// wet/dry kinds have fixed controls and do not use it. The source has a text but no slider, so a
// request to move one is passed over. An absent text leaves the shown one as it is.
void TRI_MFX::ShowEffectEdit(const EffectEditShown& shown) {
    using K = EffectRowKind;
    const auto row = static_cast<size_t>(shown.index);
    QLabel* text = nullptr;
    Slider* slider = nullptr;
    switch (shown.kind) {
        case K::Plain:
            text = mfxV_[row];
            slider = mfxS_[row];
            break;
        case K::WetDryBalance:
            text = wfxP_;
            slider = wfxH_;
            break;
        case K::WetDrySource:
            text = wfxL_;
            break;
        case K::WetDryAmount:
            text = wfxV_;
            slider = wfxS_;
            break;
    }
    if (shown.moveSlider && slider) slider->SetValue(shown.value);
    if (shown.text) text->setText(Text(*shown.text));
}

bool TRI_MFX::Open() const {
    return EffectWindowOpen(state_, slot_);
}

void TRI_MFX::SetFlag(bool open) {
    state_.EffectWindowFlags[static_cast<size_t>(slot_)] = open ? -1 : 0;
}

// Clears what the type before has left, so that a type with fewer rows shows no stale ones. The
// wet/dry texts are only blanked here; whether that group is visible is settled by ApplyGroups.
void TRI_MFX::ResetEffectRows() {
    for (int i = 0; i < EffectControlIndexCount; ++i) {
        mfxL_[static_cast<size_t>(i)]->hide();
        mfxS_[static_cast<size_t>(i)]->hide();
        mfxV_[static_cast<size_t>(i)]->hide();
        mfxL_[static_cast<size_t>(i)]->clear();
        mfxV_[static_cast<size_t>(i)]->clear();
    }
    wfxP_->clear();
    wfxV_->clear();
}

// Sets no refresh guard of its own. The slider writes below stay unsent only while the caller
// keeps RefreshInProgress set.
void TRI_MFX::Rebuild(const Bytes& block, int type) {
    ResetEffectRows();
    // A type marked in the list before (a file loaded, a paste) is no longer the slot's.
    fxList_->clearSelection();
    fxList_->setCurrentItem(nullptr);
    const EffectRowsPlan plan = PlanEffectRows(block, type);
    for (int i = 0; i < EffectControlIndexCount; ++i) {
        const auto& row = plan.rows[static_cast<size_t>(i)];
        // An index without a plan stays hidden, as ResetEffectRows left it, so gaps between rows
        // are possible.
        if (!row) continue;
        Slider* slider = mfxS_[static_cast<size_t>(i)];
        // The range is set before the value, because the slider still has the range of the type
        // before. With an old maximum of 15, a new value of 100 would not fit until the maximum is
        // raised.
        slider->SetMin(row->slider.minimum);
        slider->SetMax(row->slider.maximum);
        mfxV_[static_cast<size_t>(i)]->setText(Text(row->valueText));
        slider->SetTickCount(row->slider.tickCount);
        slider->SetValue(row->slider.value);
        mfxL_[static_cast<size_t>(i)]->setText(Text(row->label));
        mfxL_[static_cast<size_t>(i)]->show();
        slider->show();
        mfxV_[static_cast<size_t>(i)]->show();
    }
    // The tag is the row number that ConnectSlider sends as the target when the user moves this
    // slider. The source and amount below carry their own tags in the same way, and each of the
    // three parts may be missing from the plan.
    if (plan.balanceTag) {
        wfxH_->SetTag(QString::number(*plan.balanceTag));
        wfxH_->SetMin(plan.balance.minimum);
        wfxH_->SetMax(plan.balance.maximum);
        wfxP_->setText(Text(plan.balanceText));
        wfxH_->SetValue(plan.balance.value);
    }
    if (plan.sourceTag) {
        wfxL_->SetTag(QString::number(*plan.sourceTag));
        wfxL_->SetCaption(Text(plan.sourceText));
    }
    if (plan.amountTag) {
        wfxS_->SetMin(plan.amount.minimum);
        wfxS_->SetMax(plan.amount.maximum);
        wfxS_->SetValue(plan.amount.value);
        wfxS_->SetTag(QString::number(*plan.amountTag));
        wfxV_->setText(Text(plan.amountText));
    }
    mfxType_->SetCaption(Text(EffectTypeCaption(state_.names, type)));
    RebuildVisibility(groups_, slot_, state_.CurrentMode, type);
    ApplyGroups();
}

// Puts the decisions kept in `groups_` on the screen; RebuildVisibility and ActivationVisibility
// update them beforehand. The source, amount text and amount slider are not listed because they
// are children of `qSd_` and appear and vanish with it.
void TRI_MFX::ApplyGroups() {
    mxChP_->setVisible(groups_.chainPanel);
    mfxChL_->setVisible(groups_.chainTitle);
    insPanel_->setVisible(groups_.insertPanel);
    midiCnt_->setVisible(groups_.controlChannel);
    for (QWidget* w :
         std::initializer_list<QWidget*>{wfxH_, wfxP_, qSd_, levelTitle_, sourceTitle_})
        w->setVisible(groups_.wetDry);
}

void TRI_MFX::ShowMe() {
    // The qualified name is needed: inside the class, plain `ShowMe` would mean this method. When
    // the engine gives no view, the window keeps what it shows.
    const auto view = qorvane::ShowMe(state_, slot_);
    if (!view) return;
    sCi_->SetState(view->effectSwitch);
    if (view->controlChannel) midiCnt_->setText(Text(*view->controlChannel));
    // A view describes either the insert routing or the master chain. In the insert case the
    // method ends here, so the chain controls keep their former contents.
    if (view->insert) {
        insChain_->SetState(view->chain);
        qobject_cast<Slider*>(Control("InsPanS"))->SetValue(view->pan);
        qobject_cast<QLabel*>(Control("InsPanV"))->setText(Text(view->panText));
        qobject_cast<QLabel*>(Control("InsBusV"))->setText(Text(view->busText));
        qobject_cast<Slider*>(Control("InsBusS"))->SetValue(view->bus);
        for (int k = 0; k < 2; ++k) {
            const int send = view->sends[static_cast<size_t>(k)];
            qobject_cast<QLabel*>(Control("InsertV", k))->setText(QString::number(send));
            qobject_cast<Slider*>(Control("InsertS", k))->SetValue(send);
        }
        return;
    }
    // Tag and picture are written together because the next click hands the tag to
    // ClickMasterChain. If only the picture changed, the click would start from an outdated value.
    chainOn_->SetTag(QString::number(view->chainOn));
    chainOn_->SetState(view->chainOn);
    qobject_cast<QLabel*>(Control("ChainDir"))->setText(Text(view->chainDirection));
    qobject_cast<QLabel*>(Control("CHainOutV"))->setText(Text(view->chainOutputText));
    qobject_cast<Slider*>(Control("CHainOutS"))->SetValue(view->chainOutput);
    qobject_cast<QLabel*>(Control("CHainLvV"))->setText(QString::number(view->chainLevel));
    qobject_cast<Slider*>(Control("CHainLvS"))->SetValue(view->chainLevel);
}

void TRI_MFX::ShowWindow() {
    // Set separately from ShowMe, which leaves the switch alone when it has no view.
    if (const auto* switches = EffectSwitchesOfMode(state_, state_.CurrentMode))
        sCi_->SetState((*switches)[static_cast<size_t>(slot_)]);
    ShowMe();
    // Showing a hidden window leads through showEvent to Activate, which sets the open flag and
    // the group visibility. For a window already on screen, showNormal undoes minimising and the
    // next two calls bring it to the front.
    showNormal();
    raise();
    activateWindow();
}

std::string TRI_MFX::TypeCaption() const {
    return mfxType_->Caption().toStdString();
}

// Runs from both showEvent and changeEvent, so one opening can pass through here twice; steps
// added here must bear being repeated.
void TRI_MFX::Activate() {
    hooked_.Update();
    // Brings back a window whose top lies above the screen's origin, where its title bar could not
    // be grasped.
    if (y() < 0) move(x(), 0);
    SetFlag(true);
    setWindowTitle(Text(EffectWindowCaption(slot_)));
    // Row 0 serves as the sign that parameter rows are on show. isHidden reports the label's own
    // setting, whereas isVisible would also depend on the window being on screen.
    ActivationVisibility(groups_, slot_, state_.CurrentMode, !mfxV_[0]->isHidden());
    ApplyGroups();
}

void TRI_MFX::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Activate();
}

void TRI_MFX::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // A hidden window is no longer written to; the next opening fills it afresh.
    SetFlag(false);
}

void TRI_MFX::closeEvent(QCloseEvent* e) {
    SetFlag(false);
    QWidget::closeEvent(e);
}

void TRI_MFX::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    switch (ActivationOf(this, e)) {
        case Activation::Activated:
            Activate();
            return;
        case Activation::Deactivated:
            // Losing the focus to another window does not close this one: the flag stays set while
            // the window is visible, so it goes on receiving changes.
            SetFlag(isVisible());
            return;
        case Activation::None:
            return;
    }
}

void TRI_MFX::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Every other key was the note player's or the router's; typed characters go nowhere.
    e->accept();
}

void TRI_MFX::mouseDoubleClickEvent(QMouseEvent* e) {
    // Only the window's own background: the controls have double-clicks of their own.
    if (e->button() != Qt::LeftButton || childAt(e->position().toPoint()) != nullptr) return;
    // Moved before hiding, so the window next appears at the top edge with its horizontal place
    // kept.
    move(x(), 0);
    hide();
}

void TRI_MFX::wheelEvent(QWheelEvent* e) {
    // The picker lies where no mouse reaches it: while it has the focus, the wheel over the
    // window (a value text, the background) steps it.
    if (scroller_->isVisible() && scroller_->hasFocus()) {
        // The combo box steps its current item on the wheel, and ValuePicked then moves the
        // slider.
        QCoreApplication::sendEvent(scroller_, e);
        return;
    }
    QWidget::wheelEvent(e);
}

bool TRI_MFX::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroller_ && event->type() == QEvent::FocusOut) scroller_->hide();
    if ((watched == fxList_ || watched == scroller_) &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        // The list and the picker step with the arrow keys; every other key is the window's
        // (notes, shortcuts), so no typed character ever reaches them.
        auto* key = static_cast<QKeyEvent*>(event);
        // Qt can mark arrow keys with KeypadModifier, for example those on the number pad, so that
        // modifier alone does not count. Ctrl+Up is not plain and goes to the window, while Down
        // alone stays with the list or picker.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const bool steps = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                           key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown;
        if (!(plain && steps)) {
            // Escape pressed in the list or picker reaches keyPressEvent this way and closes the
            // window. Returning true then keeps the key from the control that had the focus.
            QCoreApplication::sendEvent(this, event);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TRI_MFX::MENUSHORT(int key) {
    using C = EffectFileCommand;
    constexpr std::array<std::pair<int, C>, 4> Letters = {
        {{'c', C::Copy}, {'v', C::Paste}, {'o', C::Load}, {'s', C::Save}}};
    // Folds capitals to small letters: 'C' is 67, and 67 - 65 + 97 gives 99, which is 'c'. Other
    // codes pass unchanged and match only if they are already one of the four letters.
    const int letter = key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key;
    for (const auto& [shortcut, command] : Letters)
        if (letter == shortcut && services_.fileCommand) services_.fileCommand(slot_, command);
}

void TRI_MFX::ShowControlChange(const ControlChange& c) {
    if (!Open()) return;
    // The editors write captions, slider positions, switch pictures and the chain tag here.
    QWidget* w = Control(c.control, c.index);
    using K = ControlChange::Kind;
    // A change takes effect only if its kind suits the control found: a Value sent to a label is
    // ignored. An unknown name gives null, all three casts then fail, and nothing happens. Click
    // labels and 3D panels are handled by the QLabel branch.
    if (auto* image = qobject_cast<SwitchImage*>(w)) {
        if (c.kind == K::Picture) image->SetState(c.value);
        if (c.kind == K::Tag) image->SetTag(Text(c.text));
    } else if (auto* slider = qobject_cast<Slider*>(w)) {
        if (c.kind == K::Value) slider->SetValue(c.value);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        if (c.kind == K::Caption) label->setText(Text(c.text));
    }
}

void TRI_MFX::ControlChanged(const ControlChange& change) {
    // Every effect window registers as an observer, so each must pick out the changes meant for
    // its own slot.
    if (change.view == EditorView::EffectWindow && change.slot == slot_) ShowControlChange(change);
}

}  // namespace qorvane
