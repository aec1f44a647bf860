/*
 * Builds the window in which a drum sample is picked for the current key, and keeps it in step
 * with the state it shares with the drum engine. Bank buttons, menus and list clicks lead to
 * engine calls, and their results decide whether the list is refilled, which popup opens and which
 * text appears. The list is a copy: FillList sorts the shared state first and then reads its
 * entries, so a row number holds only for the order last filled. The window title doubles as the
 * record of the key and half last shown.
 */
#include "drums_arp/ui/a_drm_voice.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/ui/file_commands.h"
#include "core/ui/pictures.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/menu_entry.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_activation.h"
#include "core/ui/window_helpers.h"
#include "drums_arp/drum_kit_editor.h"
#include "drums_arp/drum_voice_window.h"
#include "program/program_editor_state.h"

namespace qorvane {

namespace {

// Qt style sheets write the "::" of a namespaced class as "--". The rule on [marked="true"] reads
// a dynamic property that MarkBank sets; the other rules go by class or object name, so a renamed
// object loses its look.
constexpr const char* Style = R"(
qorvane--A_Drm_Voice { background: #161a2c; }
#qSd { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #39415f, stop:1 #262c45);
       border-bottom: 1px solid #11152a; }
qorvane--Panel3D { background: #4a5276; color: #eef1ff; border: 2px outset #6e77a3;
                   padding: 3px 10px; font-weight: bold; }
qorvane--Panel3D:disabled { color: #7b82a3; }
qorvane--Panel3D[marked="true"] { background: #804000; color: #00ffff; border: 2px inset #a06020; }
#Desc { background: #0b0f20; color: #ffc870; border: 2px inset #3a4470; padding: 3px 8px;
        font-family: "DejaVu Sans Mono", monospace; font-weight: bold; }
QListWidget#oscList { background: #000000; color: #00ff00; border: 1px solid #3a4470;
                      font-family: "DejaVu Sans Mono", monospace; font-size: 9pt; }
QListWidget#oscList::item:selected { background: #006000; color: #ffffff; }
#SSPanel1 { background: #2f3752; }
QMenuBar { background: #262c45; color: #eef1ff; }
QMenuBar::item:selected { background: #4a5276; }
)";

// The position is the button number that PressDrumVoiceButton receives, not the place in the row:
// 5 is "EX" although it stands third on screen.
const char* const ButtonCaptions[6] = {"ROM", "RAM", "Sort", " File", " Instrument", "EX"};

}  // namespace

A_Drm_Voice::A_Drm_Voice(AppState& state, QWidget* parent, const Pictures* pictures)
    : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("A_Drm_Voice"));
    // A widget with a parent would otherwise be embedded in it; the flag makes this a window of
    // its own that the parent still owns.
    setWindowFlag(Qt::Window, true);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(Style));
    setWindowTitle(QStringLiteral("Drum Voice"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(6);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("qSd"));
    top->setAttribute(Qt::WA_StyledBackground, true);
    auto* buttons = new QHBoxLayout(top);
    buttons->setContentsMargins(6, 5, 6, 5);
    buttons->setSpacing(6);
    // The loop order is the screen order: the three bank buttons, a gap after number 5, then sort,
    // file and instrument. Each lambda takes i by value, so a press reports the button's number.
    for (int i : {0, 1, 5, 2, 3, 4}) {
        ssRec_[i] = new Panel3D(QString::fromLatin1(ButtonCaptions[i]), top);
        ssRec_[i]->setObjectName(QStringLiteral("SSRec%1").arg(i));
        connect(ssRec_[i], &Panel3D::Click, this, [this, i] { ButtonPressed(i); });
        buttons->addWidget(ssRec_[i]);
        if (i == 5) buttons->addSpacing(14);
    }
    ssRec_[3]->setToolTip(QStringLiteral(" Load Sample Names"));
    ssRec_[4]->setToolTip(QStringLiteral(" Load MultiSample Names"));
    // The EX bank is the DU variant's own.
    ssRec_[5]->setVisible(state_.DuBuildFlag);
    buttons->addStretch(1);
    root->addWidget(top);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(8);
    desc_ = new QLabel(this);
    desc_->setObjectName(QStringLiteral("Desc"));
    row->addWidget(desc_, 1);
    beatMe_ = new ClickLabel(QString(), this);
    beatMe_->setObjectName(QStringLiteral("BeatMe"));
    // A local set is enough here, because the label keeps its own copy of the pixmap and nothing
    // refers to the pictures after the constructor.
    Pictures own;
    if (pictures == nullptr || !pictures->SwitchPicturesLoaded()) {
        own.LoadSwitchPictures();
        pictures = &own;
    }
    beatMe_->setPixmap(pictures->BeatPicture());
    beatMe_->setCursor(Qt::PointingHandCursor);
    beatMe_->setToolTip(QStringLiteral("Audition"));
    // The key is read when the pad is pressed, not when it is connected, so the pad follows the
    // key chosen in the meantime.
    connect(beatMe_, &ClickLabel::Pressed, this,
            [this] { AuditionDrumKey(state_, state_.drums.CurrentDrumKey); });
    row->addWidget(beatMe_);
    root->addLayout(row);

    oscList_ = new QListWidget(this);
    oscList_->setObjectName(QStringLiteral("oscList"));
    // Four columns of names, read top to bottom.
    oscList_->setFlow(QListView::TopToBottom);
    oscList_->setWrapping(true);
    oscList_->setResizeMode(QListView::Adjust);
    oscList_->setUniformItemSizes(true);
    oscList_->setGridSize(QSize(190, 17));
    // Room for four columns of 190 pixels plus 8 for the frame, 768 in all, and for 27 rows of 17
    // pixels, 459. Wrapping starts a new column when the height is used up.
    oscList_->setMinimumSize(4 * 190 + 8, 27 * 17);
    oscList_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(oscList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { EntryClicked(oscList_->row(item)); });
    connect(oscList_, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { sortMenu_->popup(oscList_->viewport()->mapToGlobal(at)); });
    auto* listRow = new QHBoxLayout;
    listRow->setContentsMargins(6, 0, 6, 0);
    listRow->addWidget(oscList_);
    root->addLayout(listRow, 1);

    done_ = new Panel3D(QStringLiteral("Done"), this);
    done_->setObjectName(QStringLiteral("SSPanel1"));
    done_->setAlignment(Qt::AlignCenter);
    connect(done_, &Panel3D::Click, this, &QWidget::hide);
    root->addWidget(done_);

    sortMenu_ = new QMenu(QStringLiteral("Sort"), this);
    sortN_[0] = sortMenu_->addAction(QStringLiteral("Sort by Number"));
    sortN_[1] = sortMenu_->addAction(QStringLiteral("Sort A - Z"));
    // The two entries are not in an action group. A click on the checked one would simply uncheck
    // it, so FillList sets both check marks each time.
    for (int i = 0; i < 2; ++i) {
        sortN_[i]->setCheckable(true);
        connect(sortN_[i], &QAction::triggered, this, [this, i] { FillList(i); });
    }
    insMenu_ = new QMenu(QStringLiteral("Ins"), this);
    for (const DrumVoiceCategory& c : DrumVoiceCategories()) {
        QAction* item = insMenu_->addAction(NameText(c.caption));
        item->setData(c.firstSample);
        ins_[c.item] = item;
        // The lambda needs the number itself: c is only a reference for the length of one loop
        // pass.
        const int category = c.item;
        connect(item, &QAction::triggered, this, [this, category] { CategoryChosen(category); });
    }

    // From here on the order matters: the menu bar needs the layout, MarkBank the buttons, and
    // FillList the list and both sort entries. The observer is added last, so no notification
    // meets a half-built window.
    BuildFileMenu();
    MarkBank();
    FillList(state_.drums.DrumVoiceAlphabetical ? 1 : 0);
    resize(sizeHint());
    AddEditorObserver(state_, this);
}

// Entries are registered with hooked_ along with the hook they need. Update runs once now, and
// again when the menu or the window is shown, so that a hook set later is taken into account.
void A_Drm_Voice::BuildFileMenu() {
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    // The entry's lambda holds a reference to the hook, not a copy. Whatever is passed here must
    // therefore live as long as the window, as the members of state_.hooks do.
    auto add = [this, file](const QString& caption, const std::function<void(CoreState&)>& hook) {
        QAction* entry = AddMenuEntry(file, caption, {}, this, [this, &hook] {
            Hooks::Call(hook, state_);
        });
        hooked_.NeedsHook(entry, hook);
        entries_[MenuEntryPath(file, caption)] = entry;
    };
    add(QStringLiteral("Make Cakewalk Drum Map"), state_.hooks.WriteCakewalkDrumMap);
    add(QStringLiteral("Cubase Drum Map Editor"), state_.hooks.ShowDrumMapEditor);
    connect(file, &QMenu::aboutToShow, this, [this] { hooked_.Update(); });
    hooked_.Update();
}

QAction* A_Drm_Voice::MenuEntry(const QString& path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : it->second;
}

A_Drm_Voice::~A_Drm_Voice() {
    RemoveEditorObserver(state_, this);
}

Panel3D* A_Drm_Voice::SSRec(int i) const {
    return i >= 0 && i < 6 ? ssRec_[i] : nullptr;
}

QAction* A_Drm_Voice::MnuSortN(int i) const {
    return i >= 0 && i < 2 ? sortN_[i] : nullptr;
}

QAction* A_Drm_Voice::MnuINS(int i) const {
    auto it = ins_.find(i);
    return it == ins_.end() ? nullptr : it->second;
}

// The drum check is made before the window is shown, so a program of another kind does not make it
// flash up; showEvent repeats it for callers that use show() directly.
void A_Drm_Voice::ShowMe() {
    if (state_.program.ProgramOscillatorMode != OscModeDrum) {
        hide();
        return;
    }
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    // Shown again while still open, for another key or half: no show event comes.
    ShowKey();
    raise();
    activateWindow();
}

// An unchanged caption means the same key and half, and then the sample text must stay. Only a new
// caption clears it, which makes this harmless to call from each show, activation and
// notification.
void A_Drm_Voice::ShowKey() {
    const QString caption = NameText(DrumVoiceCaption(state_));
    if (caption == windowTitle()) return;
    setWindowTitle(caption);
    // The sample chosen last was chosen for another key or half.
    desc_->clear();
}

void A_Drm_Voice::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Only a drum program has keys to choose samples for.
    if (state_.program.ProgramOscillatorMode != OscModeDrum) {
        hide();
        return;
    }
    ShowKey();
    hooked_.Update();
}

void A_Drm_Voice::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Key or half may have changed while another window was in front.
    if (ActivationOf(this, e) == Activation::Activated && isVisible()) ShowKey();
}

void A_Drm_Voice::ControlChanged(const ControlChange& c) {
    if (c.view == EditorView::DrumKitsWindow && c.control == "RKGrid" &&
        c.kind == ControlChange::Kind::Value && isVisible())
        ShowKey();
}

void A_Drm_Voice::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() == Qt::NoModifier &&
        (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        hide();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Sorting changes the shared list that DrumVoiceListEntries then reads, so it has to come first;
// rows and state would otherwise disagree in CategoryChosen. The widget is hidden while it is
// filled to spare a layout for each added item.
void A_Drm_Voice::FillList(int order) {
    SortDrumVoiceList(state_, order);
    oscList_->hide();
    oscList_->clear();
    for (const std::string& entry : DrumVoiceListEntries(state_))
        oscList_->addItem(NameText(entry));
    oscList_->show();
    sortN_[0]->setChecked(order == 0);
    sortN_[1]->setChecked(order == 1);
}

// A bank that is neither ROM nor RAM marks button 5, "EX".
void A_Drm_Voice::MarkBank() {
    const int bank = state_.drums.DrumVoiceBank;
    const int marked = bank == DrumVoiceRom ? 0 : bank == DrumVoiceRam ? 1 : 5;
    for (int i : {0, 1, 5}) {
        ssRec_[i]->setProperty("marked", i == marked);
        // A style sheet is not evaluated again when a dynamic property changes. Removing and
        // reapplying the style makes the new "marked" value visible.
        ssRec_[i]->style()->unpolish(ssRec_[i]);
        ssRec_[i]->style()->polish(ssRec_[i]);
    }
}

// The engine decides what a press means; this method only carries out the answer. The list is
// refilled before anything is opened, so a menu or file dialog appears over the new bank's names.
void A_Drm_Voice::ButtonPressed(int i) {
    const DrumVoiceButtonPress press = PressDrumVoiceButton(state_, i);
    ssRec_[4]->setEnabled(press.instrumentEnabled);
    // The global point at the button's lower left corner, where the popup menus are to open.
    auto below = [](QWidget* w) { return w->mapToGlobal(QPoint(0, w->height())); };
    using Open = DrumVoiceButtonPress::Open;
    if (press.refill) {
        MarkBank();
        FillList(0);
    }
    switch (press.open) {
        case Open::SortMenu:
            sortMenu_->popup(below(ssRec_[2]));
            break;
        case Open::CategoryMenu:
            insMenu_->popup(below(ssRec_[4]));
            break;
        case Open::SampleFile:
            LoadSampleNameFile(state_, this, true);
            break;
        case Open::Nothing:
            break;
    }
}

void A_Drm_Voice::CategoryChosen(int category) {
    // Category rows are looked up in number order, so an alphabetical list is first put back in
    // that order. A category without a row, reported as a negative number, then leaves the scroll
    // position alone.
    if (state_.drums.DrumVoiceAlphabetical) FillList(0);
    const int row = DrumVoiceCategoryRow(state_, category);
    if (row < 0) return;
    oscList_->scrollToItem(oscList_->item(row), QAbstractItemView::PositionAtTop);
}

void A_Drm_Voice::EntryClicked(int row) {
    QListWidgetItem* item = oscList_->item(row);
    if (!item) return;
    // The engine gets the visible text rather than the row, converted back to Latin-1. The text
    // field changes only if the engine accepts the entry.
    const std::string entry = item->text().toLatin1().toStdString();
    if (ChooseDrumVoiceEntry(state_, entry)) desc_->setText(item->text() + QLatin1Char(' '));
}

}  // namespace qorvane
