/*
 * Builds the arpeggiator window and keeps its controls in step with the engine. A moved slider or
 * a clicked switch goes out through the engine's functions; what is shown comes back through
 * `UpdateArp`, `UpdateArpPar` and the notifications in `ControlChanged`. The shared flag
 * `RefreshInProgress` separates the two directions: while it is set, slider changes are not sent,
 * and `UpdateArp` moves the list row and the sliders only then. Controls are found by object names
 * made of a name and a parameter number, so the building code and the updating code must agree on
 * both. The hooks filled at the end open the window and refresh its list.
 */
#include "drums_arp/ui/a_cnt_arp.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/editor_notify.h"
#include "core/files/save_dispatcher.h"
#include "core/model/value_formatters.h"
#include "core/refresh_guard.h"
#include "core/shell/keyboard_player.h"
#include "core/shell/mode_switch.h"
#include "core/ui/file_commands.h"
#include "core/ui/file_dialog.h"
#include "core/ui/main_window.h"
#include "core/ui/pictures.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/menu_entry.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/switch_image.h"
#include "core/ui/window_helpers.h"
#include "core/ui/window_shell.h"
#include "drums_arp/arp_pattern_record.h"
#include "drums_arp/arpeggiator_window.h"
#include "drums_arp/ui/banks_arp.h"
#include "program/program_editor_state.h"

namespace qorvane {

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A negative index leaves the name bare: ("ArpP", 10) gives "ArpP10", ("PtName", -1) gives
// "PtName". The constructor and `Control` must form names alike, or the lookup finds nothing.
QString ControlName(const std::string& name, int index) {
    return QString::fromStdString(name + (index >= 0 ? std::to_string(index) : ""));
}

// The layout, in pixels: the pattern box on the left, the rows of the arpeggiator beside it.
// The pattern box is at least as wide as its list needs for a whole name.
constexpr int Height = 392;
constexpr int MenuHeight = 24;
constexpr int PatternLeft = 8, PatternWidth = 214;
constexpr int RowsWidth = 330;
constexpr int RowHeight = 22;
constexpr int CaptionWidth = 96;
constexpr int ValueWidth = 66;
// 330 - 96 - 66 - 20 = 148 pixels. The sliders start at 12 + 96 + 66 = 174 and so end at 322, 8
// pixels before the edge of the box.
constexpr int SliderWidth = RowsWidth - CaptionWidth - ValueWidth - 20;

// The selectors rely on the object names and on the "role" property given to the labels in the
// constructor; renaming either there silently drops the style. Qt writes the `::` of a namespace
// as `--` here.
constexpr const char* Style = R"(
qorvane--A_Cnt_Arp { background: #c9ccd4; }
QFrame#PatternBox, QFrame#ArpBox { background: #dfe1e6; border: 1px solid #8a8f99; }
QLabel[role="title"] { font-weight: bold; color: #1f2a44; }
QLabel[role="value"] { background: #0d1b2a; color: #7ee0ff; border: 1px inset #555;
                       padding-right: 3px; }
QListWidget { background: white; }
)";

}  // namespace

A_Cnt_Arp::A_Cnt_Arp(AppState& state, QWidget* parent, const Pictures* pictures)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), state_(state),
      pictures_(pictures) {
    setObjectName(QStringLiteral("A_Cnt_Arp"));
    // Without this attribute Qt does not paint a style sheet background on a subclass of plain
    // `QWidget`.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(Style));
    setWindowTitle(QStringLiteral("Arpeggiator"));
    // The shared pictures are used when they are loaded; otherwise the window loads a set of its
    // own. This has to be settled before the first `SwitchImage` is made, since each one is handed
    // `*pictures_`.
    if (pictures_ == nullptr || !pictures_->SwitchPicturesLoaded()) {
        ownPictures_ = std::make_unique<Pictures>();
        ownPictures_->LoadSwitchPictures();
        pictures_ = ownPictures_.get();
    }

    // The pattern box: its name, the list of every pattern and the step editor's button.
    auto* patterns = new QFrame(this);
    patterns->setObjectName(QStringLiteral("PatternBox"));
    auto* title = new QLabel(QStringLiteral(" Pattern"), patterns);
    title->setProperty("role", "title");
    auto* name = new Panel3D(QString(), patterns);
    name->setObjectName(QStringLiteral("PtName"));
    ptList_ = new QListWidget(patterns);
    ptList_->setObjectName(QStringLiteral("PtList"));
    ptList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The patterns are named with their number before the name ("012 Bass").
    const int inner =
        std::max({PatternWidth - 12, ShowNameList(*ptList_, 4), ShowNameBox(*name, 4)});
    const int patternWidth = inner + 12;
    const int rowsLeft = PatternLeft + patternWidth + 10;
    const int width = rowsLeft + RowsWidth + 8;
    setFixedSize(width, Height);
    patterns->setGeometry(PatternLeft, MenuHeight + 8, patternWidth, Height - MenuHeight - 16);
    title->setGeometry(6, 4, inner, 16);
    name->setGeometry(6, 22, inner, 22);
    // The box is 392 - 24 - 16 = 352 high, so the list takes 262 and ends at 312; the Edit button
    // begins at 318.
    ptList_->setGeometry(6, 50, inner, patterns->height() - 90);

    auto* bar = new QMenuBar(this);
    bar->setGeometry(0, 0, width, MenuHeight);
    BuildMenus(bar);
    RefreshPatternList();
    // `itemClicked` comes from the user's mouse and not from `setCurrentRow`, so the refreshes
    // that move the row do not choose a pattern.
    connect(ptList_, &QListWidget::itemClicked, this, [this] {
        const int row = ptList_->currentRow();
        if (row < 0 || state_.RefreshInProgress) return;
        ChooseArpPattern(state_, row);
        // When the mode sends no edits, the window is read again to put the row back. The guard is
        // needed for this: without it `UpdateArp` would leave the list and the sliders as they
        // are.
        if (!ArpeggiatorEditsSent(state_)) {
            RefreshGuard guard(state_);
            UpdateArp();
        }
        FollowArpeggiatorPattern(state_);
    });
    auto* edit = new QPushButton(QStringLiteral("Edit"), patterns);
    edit->setObjectName(QStringLiteral("SEdit"));
    edit->setToolTip(QStringLiteral("Edit Pattern"));
    edit->setGeometry(6, patterns->height() - 34, 80, 26);
    // The hook is looked at once, here, so it has to be filled before the window is made or the
    // button stays disabled.
    edit->setEnabled(bool(state_.hooks.ShowPatternStepEditor));
    connect(edit, &QPushButton::clicked, this, [this] { EditArpPattern(state_); });

    // The arpeggiator box.
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("ArpBox"));
    box->setGeometry(rowsLeft, MenuHeight + 8, RowsWidth, Height - MenuHeight - 16);
    auto* caption = new QLabel(box);
    caption->setObjectName(QStringLiteral("ArpCaption"));
    caption->setProperty("role", "title");
    caption->setGeometry(6, 4, RowsWidth - 60, 16);
    auto* on = new SwitchImage(*pictures_, PicturesWindowSwitch, box);
    on->setObjectName(QStringLiteral("ArpSS"));
    on->setGeometry(RowsWidth - 44, 3, 38, 20);
    connect(on, &SwitchImage::Click, this, [this] { ClickArpSwitch(state_); });

    // `top` runs down the box: tempo at 26, resolution at 48, eight slider rows from 70 to 246,
    // the switches at 250 and the two program controls at 292 and 314. The box is 352 high, so one
    // more row of 22 would not fit.
    int top = 26;
    // 96 marks the tempo row: `AddRow` names and ranges it differently, and `SliderMoved` sends it
    // with `SendArpTempo`.
    AddRow(box, top, "TEMPO", 96);
    top += RowHeight;
    // The resolution: its caption opens the menu of the six values.
    auto* resTitle = new QLabel(QStringLiteral("Resolution"), box);
    resTitle->setGeometry(6, top, CaptionWidth, RowHeight - 4);
    auto* resValue = new ClickLabel(QString(), box);
    resValue->setObjectName(QStringLiteral("ArpP1"));
    resValue->setProperty("role", "value");
    resValue->setCursor(Qt::PointingHandCursor);
    resValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resValue->setGeometry(6 + CaptionWidth, top, ValueWidth, RowHeight - 4);
    // `res_` is read at the click, not when the connection is made; `BuildMenus` has filled it by
    // then.
    connect(resValue, &ClickLabel::Click, this, [this, resValue] {
        res_->popup(resValue->mapToGlobal(QPoint(0, resValue->height())));
    });
    top += RowHeight;
    // The numbers are the engine's parameters and also the suffixes of the control names and the
    // indexes into the `captions` and `values` of the view. Parameter 1, the resolution, is
    // missing because it has a menu and no slider.
    const std::pair<const char*, int> rows[] = {
        {"Octave", 2},    {"Gate", 3},        {"Velocity", 4},        {"Swing", 5},
        {"Top Key", 10},  {"Bottom Key", 11}, {"Top Velocity", 12},   {"Bottom Velocity", 13},
    };
    for (const auto& [label, parameter] : rows) {
        AddRow(box, top, label, parameter);
        top += RowHeight;
    }
    top += 4;
    const std::pair<const char*, int> switches[] = {
        {"Sort", 6}, {"Latch", 7}, {"Key Sync", 8}, {"Keyboard", 9}};
    int left = 6;
    for (const auto& [label, parameter] : switches) {
        AddSwitch(box, left, top, label, parameter);
        // 318 / 4 gives steps of 79 pixels: 6, 85, 164 and 243. The captions are 78 wide, so
        // neighbours do not touch.
        left += (RowsWidth - 12) / 4;
    }
    top += 42;
    // The program's gate and velocity control, display only.
    const char* controls[] = {"Gate Control", "Velocity Control"};
    for (int k = 0; k < 2; ++k) {
        auto* l = new QLabel(QString::fromLatin1(controls[k]), box);
        l->setObjectName(ControlName("ACL", k));
        l->setGeometry(6, top, CaptionWidth, RowHeight - 4);
        auto* v = new QLabel(box);
        v->setObjectName(ControlName("ACP", k));
        v->setProperty("role", "value");
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setGeometry(6 + CaptionWidth, top, ValueWidth, RowHeight - 4);
        auto* s = new HSlider(box);
        s->setObjectName(ControlName("ACV", k));
        // `UpdateArpPar` writes these sliders. They have no `Change` handler, so setting them
        // sends nothing.
        s->SetMin(-63);
        s->SetMax(63);
        s->setEnabled(false);
        s->setGeometry(12 + CaptionWidth + ValueWidth, top, SliderWidth, RowHeight - 4);
        top += RowHeight;
    }

    // Registered last, when every control that `ControlChanged` looks up by name exists.
    AddEditorObserver(state_, this);
}

A_Cnt_Arp::~A_Cnt_Arp() {
    // Takes the window off the observer list before it is gone, so that no later notification is
    // addressed to it.
    RemoveEditorObserver(state_, this);
}

// Searches the whole tree below the window, so the controls inside the two boxes are found too.
// The result is null for an unknown name; the update methods use it unchecked and therefore need
// every name they ask for to have been built.
QWidget* A_Cnt_Arp::Control(const std::string& name, int index) const {
    return findChild<QWidget*>(ControlName(name, index));
}

QAction* A_Cnt_Arp::MenuEntry(const QString& path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : it->second;
}

// Besides adding the entry, files it under its path for `MenuEntry`. The path is made from the
// captions, so changing a caption changes the key, and a second entry with the same path would
// replace the first in the map.
QAction* A_Cnt_Arp::AddEntry(QMenu* menu, const QString& caption, std::function<void()> run) {
    QAction* action = AddMenuEntry(menu, caption, QString(), this, std::move(run));
    entries_[MenuEntryPath(menu, caption)] = action;
    return action;
}

void A_Cnt_Arp::BuildMenus(QMenuBar* bar) {
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    AddEntry(file, QStringLiteral("&Load Pattern Bank "), [this] { LoadBank(); });
    AddEntry(file, QStringLiteral("&Save Pattern Bank"), [this] {
        SaveDispatcher(state_, this, state_.EditorMemory, 0, SavePatterns,
                       state_.EditorMemory.PatternFileName);
    });
    file->addSeparator();
    AddEntry(file, QStringLiteral("&Exit"),
             [this] { Hooks::Call(state_.hooks.HideWindow, state_, "BANKS_Arp", false); });

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    AddEntry(edit, QStringLiteral("&Copy"), [this] { CopyArpPattern(state_); });
    AddEntry(edit, QStringLiteral("&Paste"), [this] { PasteArpPattern(state_); });
    edit->addSeparator();
    AddEntry(edit, QStringLiteral("&Initialize Pattern"), [this] { ArpEditCommand(state_, 'a'); });
    edit->addSeparator();
    // The resets act on the step editor: usable once it exists.
    QMenu* reset = edit->addMenu(QStringLiteral("&Reset"));
    // The submenu itself is filed as well, so `MenuEntry` can return it and not only its entries.
    entries_[MenuEntryPath(edit, QStringLiteral("&Reset"))] = reset->menuAction();
    // Like the Edit button, this is decided once, by whether the hook is filled when the window is
    // made.
    reset->menuAction()->setEnabled(bool(state_.hooks.ResetArpPattern));
    // The letters are the command codes `ArpEditCommand` takes; 'a', used by Initialize Pattern
    // above, belongs to the same set.
    const std::pair<const char*, char> resets[] = {
        {"&Steps", 's'}, {"&Pitch", 'p'}, {"&Velocity", 'v'}, {"&Gates", 'g'}, {"&Flam", 'f'}};
    for (const auto& [caption, letter] : resets) {
        // A structured binding cannot be captured by a lambda before C++20, so the letter is first
        // copied into an ordinary variable.
        const char c = letter;
        AddEntry(reset, QString::fromLatin1(caption), [this, c] { ArpEditCommand(state_, c); });
    }

    QMenu* midi = bar->addMenu(QStringLiteral("&Midi"));
    midi->setObjectName(QStringLiteral("mnuMidi"));
    AddEntry(midi, QStringLiteral("Receive &All Patterns"),
             [this] { ReceiveAllArpPatternsCommand(state_); });
    AddEntry(midi, QStringLiteral("Transmit All &Patterns"),
             [this] { TransmitAllArpPatternsCommand(state_); });
    midi->addSeparator();
    // Their captions come from the step editor when it pops the menu up under its buttons.
    QAction* get = midi->addAction(QString());
    get->setObjectName(QStringLiteral("mnuGet"));
    get->setVisible(false);
    connect(get, &QAction::triggered, this, [this] { ReceiveCurrentArpPattern(state_); });
    QAction* send = midi->addAction(QString());
    send->setObjectName(QStringLiteral("mnuSend"));
    send->setVisible(false);
    connect(send, &QAction::triggered, this, [this] { TransmitCurrentArpPattern(state_); });

    // A popup of its own, outside the menu bar, opened by the resolution value. The position of an
    // entry is the value sent for parameter 1: the first sends 0, the sixth sends 5.
    res_ = new QMenu(QStringLiteral("Res"), this);
    res_->setObjectName(QStringLiteral("Res"));
    const auto items = ArpResolutionMenuItems();
    for (size_t i = 0; i < items.size(); ++i) {
        QAction* item = res_->addAction(Text(items[i]));
        item->setObjectName(QStringLiteral("mnuRes%1").arg(i));
        connect(item, &QAction::triggered, this,
                [this, i] { SendArpeggioEdit(state_, 1, static_cast<int>(i)); });
    }
}

// Builds a caption, a value text and a slider. The tempo's controls become "ParV96" and "TPs96";
// another parameter, such as 3, gets "ArpP3" and "ArpV3", the names the update methods ask for.
void A_Cnt_Arp::AddRow(QWidget* box, int top, const char* caption, int parameter) {
    const bool tempo = parameter == 96;
    auto* title = new QLabel(QString::fromLatin1(caption), box);
    title->setGeometry(6, top, CaptionWidth, RowHeight - 4);
    auto* text = new ClickLabel(QString(), box);
    text->setObjectName(ControlName(tempo ? "ParV" : "ArpP", parameter));
    text->setProperty("role", "value");
    text->setCursor(Qt::CrossCursor);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text->setGeometry(6 + CaptionWidth, top, ValueWidth, RowHeight - 4);
    auto* s = new HSlider(box);
    s->setObjectName(ControlName(tempo ? "TPs" : "ArpV", parameter));
    // `ArpSliderRangeOf` is dereferenced unchecked, so a parameter other than 96 must be one it
    // has a range for.
    const ArpSliderRange range = tempo ? ArpSliderRange{40, 240} : *ArpSliderRangeOf(parameter);
    // The range is set before `Change` is connected, so building the row cannot send a value.
    s->SetMin(range.minimum);
    s->SetMax(range.maximum);
    s->setGeometry(12 + CaptionWidth + ValueWidth, top, SliderWidth, RowHeight - 4);
    connect(s, &Slider::Change, this, [this, parameter](int v) { SliderMoved(parameter, v); });
    // A click on the value text goes through the slider, so the new value takes the same way out
    // as a drag: `Change`, then `SliderMoved`.
    connect(text, &ClickLabel::Click, this,
            [s] { s->SetValue(CycleSliderValue(s->Min(), s->Max(), s->Value())); });
}

void A_Cnt_Arp::AddSwitch(QWidget* box, int left, int top, const char* caption, int parameter) {
    auto* s = new SwitchImage(*pictures_, PicturesInsertSwitch, box);
    s->setObjectName(ControlName("ArpS", parameter));
    s->setGeometry(left + 20, top, 38, 20);
    auto* l = new QLabel(QString::fromLatin1(caption), box);
    l->setAlignment(Qt::AlignHCenter);
    l->setGeometry(left, top + 21, 78, 16);
    // The click only tells the engine; this handler does not touch the picture. The new state
    // arrives through `UpdateArp` or a picture notification.
    connect(s, &SwitchImage::Click, this, [this, parameter] { ClickArpKeySwitch(state_, parameter); });
}

// Every slider change of the window ends here, whether from the user or from `SetValue`. During a
// refresh it returns at once, otherwise values just read from the engine would be sent straight
// back to it.
void A_Cnt_Arp::SliderMoved(int parameter, int value) {
    if (state_.RefreshInProgress) return;
    if (parameter >= 10 && parameter <= 13) {
        // The upper and the lower limit are neighbours, the upper one first: keys are 10 and 11,
        // velocities 12 and 13. For parameter 13, `top` is 12 and the bottom slider is "ArpV13".
        const int top = parameter <= 11 ? 10 : 12;
        auto* topSlider = qobject_cast<Slider*>(Control("ArpV", top));
        auto* bottomSlider = qobject_cast<Slider*>(Control("ArpV", top + 1));
        // The other end moves first; its own change sends its value.
        if (const auto move =
                OrderArpRange(parameter, value, topSlider->Value(), bottomSlider->Value()))
            qobject_cast<Slider*>(Control("ArpV", move->parameter))->SetValue(move->value);
    }
    const bool sent = parameter == 96 ? SendArpTempo(state_, value)
                                      : SendArpeggioEdit(state_, parameter, value);
    if (sent || state_.RefreshInProgress) return;
    // The mode stores no edit: the controls go back to what the sections hold.
    RefreshGuard guard(state_);
    UpdateArp();
    UpdateArpPar();
}

// With an unchanged number of entries the texts are rewritten in place and the items stay; only a
// different number rebuilds the list. The first call, from the constructor, finds an empty list
// and no current row, so it fills the list and selects nothing.
void A_Cnt_Arp::RefreshPatternList() {
    const auto entries = ArpPatternListEntries(state_);
    RefreshGuard guard(state_);
    // Read before `clear()`, which loses the current row.
    const int row = ptList_->currentRow();
    if (ptList_->count() != static_cast<int>(entries.size())) {
        ptList_->clear();
        for (const auto& e : entries) ptList_->addItem(NameText(e));
    } else {
        for (size_t i = 0; i < entries.size(); ++i)
            ptList_->item(static_cast<int>(i))->setText(NameText(entries[i]));
    }
    if (row >= 0) ptList_->setCurrentRow(row);
}

void A_Cnt_Arp::UpdateArp() {
    // The method hides the free function of the same name, so the qualification is needed: without
    // it the name would mean this method. `UpdateArpPar` does the same.
    const auto view = qorvane::UpdateArp(state_);
    if (!view) return;
    qobject_cast<QLabel*>(Control("ArpCaption"))->setText(Text(view->caption));
    Control("ArpSS")->setToolTip(Text(view->toolTip));
    // An empty view still brings its caption and tooltip; the pattern name, the values and the
    // list keep what they showed.
    if (view->empty) return;
    // Showing an arpeggiator also makes its pattern the current one, which the Pattern Tone Map,
    // for one, reads.
    state_.selection.CurrentPattern = view->pattern;
    qobject_cast<QLabel*>(Control("PtName"))->setText(NameText(view->patternName));
    // The resolution, 1, has a text but no slider, so it is in this list and not in the one for
    // the sliders below.
    for (int p : {1, 2, 3, 4, 5, 10, 11, 12, 13})
        qobject_cast<QLabel*>(Control("ArpP", p))
            ->setText(Text(view->captions[static_cast<size_t>(p)]));
    // `switches` is counted from 0 while the controls carry parameter numbers: k = 0 is "ArpS6", k
    // = 3 is "ArpS9".
    for (int k = 0; k < 4; ++k)
        qobject_cast<SwitchImage*>(Control("ArpS", 6 + k))
            ->SetState(view->switches[static_cast<size_t>(k)]);
    // Outside a refresh only texts and switches are renewed. Setting a slider then would run
    // `SliderMoved` and send the value as if the user had moved it.
    if (!state_.RefreshInProgress) return;
    ptList_->setCurrentRow(view->pattern);
    for (int p : {2, 3, 4, 5, 10, 11, 12, 13})
        qobject_cast<Slider*>(Control("ArpV", p))->SetValue(view->values[static_cast<size_t>(p)]);
}

void A_Cnt_Arp::UpdateArpPar() {
    const auto view = qorvane::UpdateArpPar(state_);
    if (!view) return;
    // Done before the test for an empty view, so the program's gate and velocity controls appear
    // or disappear even when there are no values to show.
    for (int k = 0; k < 2; ++k)
        for (const char* name : {"ACL", "ACP", "ACV"}) Control(name, k)->setVisible(view->program);
    if (view->empty) return;
    qobject_cast<QLabel*>(Control("ParV", 96))->setText(Text(view->tempoText));
    qobject_cast<Slider*>(Control("TPs", 96))->SetValue(view->tempo);
    auto* on = qobject_cast<SwitchImage*>(Control("ArpSS"));
    on->SetPictureSet(view->onPictures);
    on->SetState(view->on);
    if (!view->program) return;
    for (int k = 0; k < 2; ++k) {
        const int v = view->controls[static_cast<size_t>(k)];
        qobject_cast<QLabel*>(Control("ACP", k))->setText(Text(PlainNumber(v)));
        qobject_cast<Slider*>(Control("ACV", k))->SetValue(v);
    }
}

bool A_Cnt_Arp::Shown() const {
    return isVisible();
}

// Applies one notification to one control. Those that arrive while the window is hidden are
// dropped; `Activate` reads both views afresh. A name and index without a matching widget are
// ignored.
void A_Cnt_Arp::ControlChanged(const ControlChange& c) {
    if (c.view != EditorView::ArpeggiatorWindow || !Shown()) return;
    if (c.control == "PtList") {
        if (c.kind == ControlChange::Kind::Value && state_.RefreshInProgress)
            ptList_->setCurrentRow(c.value);
        return;
    }
    QWidget* w = Control(c.control, c.index);
    if (!w) return;
    switch (c.kind) {
        case ControlChange::Kind::Caption:
            if (auto* label = qobject_cast<QLabel*>(w)) label->setText(Text(c.text));
            return;
        case ControlChange::Kind::Value:
            // Taken only during a refresh, for the same reason as in `UpdateArp`: at other times
            // `SetValue` would send the value again.
            if (auto* slider = qobject_cast<Slider*>(w); slider && state_.RefreshInProgress)
                slider->SetValue(c.value);
            return;
        case ControlChange::Kind::Picture:
            if (auto* image = qobject_cast<SwitchImage*>(w)) {
                image->SetPictureSet(c.pictureSet);
                image->SetState(c.value);
            }
            return;
        case ControlChange::Kind::ToolTip:
            w->setToolTip(Text(c.text));
            return;
        default:
            return;
    }
}

void A_Cnt_Arp::ViewOperationRequested(EditorView view, ViewOperation op, int) {
    if (view != EditorView::ArpeggiatorWindow || !Shown()) return;
    if (op == ViewOperation::UpdateArp) UpdateArp();
    if (op == ViewOperation::UpdateArpPar) UpdateArpPar();
}

// A file that cannot be loaded brings the dialog back, again and again, until a load succeeds or
// the user cancels. Cancelling returns at once, so `OfferLoadedPatternBank` runs only after a
// successful load.
void A_Cnt_Arp::LoadBank() {
    std::string path = state_.EditorMemory.PatternFileName;
    for (;;) {
        if (!ShowFileDialog(state_, this, 21, path, "open")) return;
        if (LoadPatternBankFile(state_, path)) break;
    }
    OfferLoadedPatternBank(state_);
}

// The question about the edit mode comes first, so both updates read the state as it stands after
// it. The guard is held for both; without it the list and the sliders would not follow.
void A_Cnt_Arp::Activate() {
    AskForEditMode(state_);
    RefreshGuard guard(state_);
    UpdateArp();
    UpdateArpPar();
}

void A_Cnt_Arp::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // `activation_` holds `Activate` as its callback; this event and `changeEvent` are what it is
    // told about.
    activation_.Shown();
}

void A_Cnt_Arp::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    activation_.Changed(this, e);
}

void A_Cnt_Arp::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Only a plain E opens the step editor; with Ctrl, Shift or Alt it falls through and is merely
    // accepted like the other keys.
    if (e->key() == Qt::Key_E && e->modifiers() == Qt::NoModifier) {
        EditArpPattern(state_);
        return;
    }
    e->accept();
}

A_Cnt_Arp* ArpeggiatorWindow(AppState& state, WindowShell& shell) {
    // A tool window with a parent is still a top-level widget, so an existing one is found here
    // even while hidden, and no second window is made.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<A_Cnt_Arp*>(widget)) return window;
    auto* window = new A_Cnt_Arp(state, shell.MainWindow(), &shell.SharedPictures());
    shell.RegisterWindow("A_Cnt_Arp", window);
    return window;
}

void InstallArpeggiatorWindow(AppState& state, WindowShell& shell) {
    // The lambda keeps a reference to the shell, which must therefore live as long as the hook can
    // be called.
    state.hooks.ShowArpeggiatorWindow = WithAppState(state, [&shell](AppState& s) {
        A_Cnt_Arp* window = ArpeggiatorWindow(s, shell);
        // In the program modes the tag is empty; otherwise `CurrentArpeggiator` decides, 0 giving
        // "A" and any other value "B".
        const bool program = s.CurrentMode == ModeProgramPlay || s.CurrentMode == ModeProgramEdit;
        window->SetTag(program ? QString()
                               : s.selection.CurrentArpeggiator ? QStringLiteral("B")
                                                                : QStringLiteral("A"));
        // A window that is already visible gets no new show event, so it is read again here.
        if (window->isVisible()) {
            RefreshGuard guard(s);
            window->UpdateArp();
            window->UpdateArpPar();
        }
        window->showNormal();
        window->raise();
        window->activateWindow();
    });
    // Looks only for an existing window and does not make one; with none open, just the step
    // editor's list is refreshed.
    state.hooks.RefreshPatternLists = WithAppState(state, [](AppState& s) {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<A_Cnt_Arp*>(widget)) window->RefreshPatternList();
        RefreshStepEditorPatternList(s);
    });
}

}  // namespace qorvane
