/*
 * Shows the twelve tones of the current pattern as rows of a name and a note slider, with a piano
 * keyboard below that sets the selected tone. Sliders and keys share one way out: the keyboard
 * moves the selected slider, and the slider's change goes to `SendToneNote`. Names come back as
 * captions meant for the step editor, which `ControlChanged` copies into its own labels.
 * `RefreshInProgress` keeps sliders set by the program from sending.
 */
#include "drums_arp/ui/a_cnt_patmap.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/refresh_guard.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/piano_keyboard.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/window_helpers.h"
#include "drums_arp/pattern_tone_map.h"

namespace qorvane {

namespace {

constexpr int LowestKey = 21, HighestKey = 108;  // A0 .. C8
constexpr int MenuHeight = 24, RowHeight = 22, RowsTop = MenuHeight + 8;
constexpr int NumberWidth = 52, LabelWidth = 380, SliderLeft = 8 + NumberWidth + LabelWidth + 8;
constexpr int Width = 800;
// 32 + 12 * 22 + 8 = 304, so the window is 304 + 78 + 8 = 390 high. Another row would move the
// piano down by 22.
constexpr int PianoTop = RowsTop + 12 * RowHeight + 8, PianoHeight = 78;
constexpr int Height = PianoTop + PianoHeight + 8;

constexpr const char* Style = R"(
qorvane--A_Cnt_PatMap { background: #161a2c; }
QLabel { color: #cfd6ee; }
qorvane--ClickLabel[role="tone"] { background: #0b0f20; color: #c0c0c0; border: 1px inset #3a4470;
                                   padding-left: 4px; font-family: "DejaVu Sans Mono", monospace; }
qorvane--ClickLabel[role="tone"][selected="true"] { color: #40e040; font-weight: bold; }
)";

}  // namespace

A_Cnt_PatMap::A_Cnt_PatMap(AppState& state, QWidget* parent)
    : QWidget(parent, Qt::Tool), state_(state) {
    setObjectName(QStringLiteral("A_Cnt_PatMap"));
    setWindowTitle(QStringLiteral("Pattern Tone Map"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(Style));
    setFixedSize(Width, Height);

    auto* bar = new QMenuBar(this);
    bar->setGeometry(0, 0, Width, MenuHeight);
    map_ = bar->addMenu(QStringLiteral("Map To"));
    map_->setObjectName(QStringLiteral("mnuMap"));
    // A `QActionGroup` is exclusive by default, so checking one source unchecks the former one.
    auto* group = new QActionGroup(this);
    const auto items = ToneMapMenuItems(state_);
    for (size_t k = 0; k < items.size(); ++k) {
        QAction* item = map_->addAction(NameText(items[k]));
        item->setObjectName(QStringLiteral("mnuM%1").arg(k));
        item->setCheckable(true);
        // The menu position is the stored choice itself: 0 is "Key", 1 the first kit.
        // `ToneMapMenuItems` must keep its order for a saved choice to mean the same source.
        item->setChecked(static_cast<int>(k) == state_.settings.PatternMapChoice);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, k] { ChooseSource(static_cast<int>(k)); });
    }

    for (int t = 0; t < 12; ++t) {
        const int top = RowsTop + t * RowHeight;
        auto* number = new QLabel(QStringLiteral("Tone %1").arg(t + 1), this);
        number->setGeometry(8, top, NumberWidth, RowHeight - 4);
        auto* label = new ClickLabel(QStringLiteral("OFF"), this);
        label->setObjectName(QStringLiteral("ToneN%1").arg(t));
        label->setProperty("role", "tone");
        label->setGeometry(8 + NumberWidth, top, LabelWidth, RowHeight - 4);
        // Pressing the name or the slider selects the row, so the keyboard then acts on the tone
        // last touched.
        connect(label, &ClickLabel::Pressed, this, [this, t] { SelectTone(t); });
        labels_[static_cast<size_t>(t)] = label;
        auto* slider = new HSlider(this);
        slider->setObjectName(QStringLiteral("KeySel%1").arg(t));
        slider->SetMin(0);
        slider->SetMax(127);
        slider->setGeometry(SliderLeft, top, Width - SliderLeft - 8, RowHeight - 4);
        connect(slider, &Slider::Press, this, [this, t] { SelectTone(t); });
        connect(slider, &Slider::Change, this, [this, t](int note) {
            // `Show_Me` and `ControlChanged` set sliders during a refresh; without this test they
            // would send back the notes they had just read.
            if (!state_.RefreshInProgress) SendToneNote(state_, t, note);
        });
        sliders_[static_cast<size_t>(t)] = slider;
    }

    piano_ = new PianoKeyboard(this);
    piano_->setObjectName(QStringLiteral("PianoG"));
    piano_->SetNoteRange(LowestKey, HighestKey);
    piano_->setGeometry(8, PianoTop, Width - 16, PianoHeight);
    // Each key reached while dragging takes the border over from the one before and moves the
    // selected slider, so notes go out during the drag and not at the drop. The keys cover notes
    // 21 to 108; the sliders reach all of 0 to 127.
    connect(piano_, &PianoKeyboard::KeyDragOver, this, [this](int note) {
        if (pressedKey_ >= 0) piano_->SetKeyBorder(pressedKey_, false);
        pressedKey_ = note;
        piano_->SetKeyBorder(note, true);
        KeySel(selected_)->SetValue(note);
    });
    connect(piano_, &PianoKeyboard::KeyDrop, this, [this] {
        if (pressedKey_ >= 0) piano_->SetKeyBorder(pressedKey_, false);
        // -1 means that no key is marked. The drop only clears the border, as the note is already
        // set.
        pressedKey_ = -1;
    });

    // Needs all twelve labels, since it restyles each of them, so it stands after the loop.
    SelectTone(0);
    AddEditorObserver(state_, this);
}

A_Cnt_PatMap::~A_Cnt_PatMap() {
    RemoveEditorObserver(state_, this);
}

// Reads all rows anew. On a preset pattern there is no view, and the rows keep their former names
// and notes.
void A_Cnt_PatMap::Show_Me() {
    RefreshGuard guard(state_);
    const auto view = ShowToneMap(state_);
    if (!view) return;
    for (size_t t = 0; t < 12; ++t) {
        sliders_[t]->SetValue(view->notes[t]);
        labels_[t]->setText(NameText(view->names[t]));
    }
}

// A number outside 0 to 11 leaves the selection as it was.
void A_Cnt_PatMap::SelectTone(int tone) {
    if (tone < 0 || tone >= 12) return;
    selected_ = tone;
    for (int t = 0; t < 12; ++t) {
        ClickLabel* label = labels_[static_cast<size_t>(t)];
        label->setProperty("selected", t == tone);
        // Qt does not evaluate a style rule again when a dynamic property changes; unpolishing and
        // polishing makes the "selected" colour take effect.
        label->style()->unpolish(label);
        label->style()->polish(label);
    }
}

// The choice is stored first, then the rows are read under the guard of `Show_Me`: the names
// change, the notes do not.
void A_Cnt_PatMap::ChooseSource(int source) {
    ChooseToneMapSource(state_, source);
    Show_Me();
}

void A_Cnt_PatMap::ControlChanged(const ControlChange& c) {
    // The loopback renames the step editor's tone label; this window's takes the same caption.
    if (c.view != EditorView::PatternStepEditor || c.control != "ToneN" ||
        c.kind != ControlChange::Kind::Caption || c.index < 0 || c.index >= 12)
        return;
    labels_[static_cast<size_t>(c.index)]->setText(NameText(c.text));
    // Outside a refresh the slider stays where it is, because setting it would send the note once
    // more. During one, the note is taken from the pattern record, as the caption carries only the
    // name.
    if (!state_.RefreshInProgress) return;
    if (const auto view = ToneMapViewOf(state_))
        sliders_[static_cast<size_t>(c.index)]->SetValue(view->notes[static_cast<size_t>(c.index)]);
}

void A_Cnt_PatMap::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    activation_.Shown();
}

void A_Cnt_PatMap::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // As with showing, `activation_` is told of the change and decides whether its callback runs.
    activation_.Changed(this, e);
}

void A_Cnt_PatMap::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    e->accept();
}

}  // namespace qorvane
