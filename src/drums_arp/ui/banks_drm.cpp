/*
 * Builds and runs the drum kit window: a tool bar with the kit name, two bank buttons and the
 * menus, below it a grid with one row for each key, and beside the grid the drum sound editor. The
 * window computes little itself. Clicks, menu entries and grid moves are passed with the shared
 * AppState to functions outside this class, and name, grid texts and selected row come back
 * through ControlChanged. Menu captions and enabled states are taken from a plan just before a
 * menu opens. Leaving the window hides it and reports to DrumKitsWindowLeft, whichever way the
 * user goes.
 */
#include "drums_arp/ui/banks_drm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/files/save_dispatcher.h"
#include "core/link/timed_transmit.h"
#include "core/model/value_formatters.h"
#include "core/shell/start_up.h"
#include "core/ui/file_commands.h"
#include "core/ui/file_dialog.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/drop_down_behaviour.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_activation.h"
#include "core/ui/window_helpers.h"
#include "drums_arp/drum_kit_editor.h"
#include "drums_arp/drum_kit_record.h"
#include "drums_arp/drum_kits_window.h"
#include "drums_arp/ui/zodovovu_drm.h"

namespace qorvane {

namespace {

// Gives one byte for each character, the form RenameCurrentDrumKit is handed. A character outside
// Latin-1 does not survive the conversion.
std::string Latin1(const QString& text) {
    return text.toLatin1().toStdString();
}

// The grid's column widths in the window's units (12 a pixel), as the window lays them out.
constexpr int ColumnWidths[5] = {390, 420, 1900, 1900, 220};
// The divisions by this are integer divisions, so fractions are dropped: 390 gives 32 pixels, 420
// gives 35, 1900 gives 158 and 220 gives 18.
constexpr int TwipsPerPixel = 12;

// Qt writes the namespace separator of a class name as two hyphens in a selector. The selectors
// with a hash match the object names set while building, so changing a name there without changing
// it here loses the styling.
constexpr const char* Style = R"(
qorvane--BANKS_Drm { background: #161a2c; }
#SSTool { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #39415f, stop:1 #262c45);
          border-bottom: 1px solid #11152a; }
qorvane--Panel3D { background: #4a5276; color: #eef1ff; border: 2px outset #6e77a3;
                   padding: 3px 10px; font-weight: bold; }
qorvane--Panel3D:disabled { color: #7b82a3; }
#Desc { background: #0b0f20; color: #ffc870; border: 2px inset #3a4470; padding: 3px 8px;
        font-family: "DejaVu Sans Mono", monospace; font-size: 11pt; font-weight: bold; }
#RecMen { background: #3a2f52; color: #ffe3a8; border: 1px solid #7a6aa8; border-radius: 3px;
          padding: 3px 8px; font-weight: bold; }
QListWidget#BNList { background: #0b0f20; color: #ffe0c0; border: 1px solid #6e77a3;
                     font-family: "DejaVu Sans Mono", monospace; }
QListWidget#BNList::item:selected { background: #804000; color: #00ffff; }
QTableWidget#RKGrid { background: #000000; color: #ffe0c0; gridline-color: #2a2f45;
                      font-family: "DejaVu Sans Mono", monospace; font-size: 8pt;
                      selection-background-color: #804000; selection-color: #00ffff; }
QTableWidget#RKGrid::item:selected { background: #804000; color: #00ffff; }
QLineEdit#ReText { background: #fff8e0; color: #000000; font-family: "DejaVu Sans Mono", monospace; }
)";

// The fixed columns: the key number and its note name.
const QColor FixedBack(0x30, 0x34, 0x4c);
const QColor FixedText(0xcf, 0xd6, 0xee);

}  // namespace

// The order of building matters. The tool bar comes before BuildMenus, which connects to its
// buttons. The list and the rename box are created after the grid and the editor, so as later
// siblings they lie above them. The window is registered as observer only when every widget that
// ControlChanged touches exists, and the resize comes last because resizeEvent uses the list.
BANKS_Drm::BANKS_Drm(AppState& state, QWidget* parent, const Pictures* pictures)
    : QMainWindow(parent), state_(state) {
    setObjectName(QStringLiteral("BANKS_Drm"));
    setWindowTitle(QStringLiteral("Drum Kits"));
    setWindowFlag(Qt::Window, true);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(Style));

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);

    auto* bar = new QWidget(central);
    bar->setObjectName(QStringLiteral("SSTool"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    BuildToolBar(bar);
    column->addWidget(bar);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(6, 6, 6, 6);
    body->setSpacing(10);
    BuildGrid(central);
    body->addWidget(rkGrid_);
    editor_ = new ZodovoVU_Drm(state_, central, pictures);
    body->addWidget(editor_, 1, Qt::AlignTop);
    column->addLayout(body, 1);
    connect(editor_, &ZodovoVU_Drm::ExitRequested, this, &BANKS_Drm::ExitClicked);

    // The kit list and the rename box float over the window.
    bnList_ = new QListWidget(central);
    bnList_->setObjectName(QStringLiteral("BNList"));
    bnList_->hide();
    // Closed, it is closed for its buttons too: the next press on either opens it.
    new DropDownBehaviour(
        bnList_, {.close =
                      [this] {
                          bnList_->hide();
                          // KitListShown lives in the shared state and not in the widget, so
                          // hiding the list here has to clear it as well.
                          state_.drums.KitListShown = false;
                      },
                  .choose = [this](int row) { KitListClicked(row); },
                  .inUse = [this] { return DrumKitListEntryInUse(state_); },
                  .panel = [this]() -> QWidget* { return PBnCom(state_.drums.KitListTag); }});
    // A click on an entry and the drop-down's own choose callback both end in KitListClicked, so
    // the two ways of choosing behave alike.
    connect(bnList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { KitListClicked(bnList_->row(item)); });
    reText_ = new QLineEdit(central);
    reText_->setObjectName(QStringLiteral("ReText"));
    reText_->hide();
    // Qt emits editingFinished both on Enter and when the box loses the focus, so clicking
    // elsewhere commits the name too.
    connect(reText_, &QLineEdit::editingFinished, this, &BANKS_Drm::CommitRename);
    // Clearing renaming_ turns any editingFinished that still follows into a no-op, because
    // CommitRename returns at once without the flag.
    KeepRenameKeys(reText_, [this] { renaming_ = false; });

    BuildMenus();
    AddEditorObserver(state_, this);
    resize(sizeHint());
}

// Notifications must stop before the widgets go, or a later change would be delivered to a
// destroyed window.
BANKS_Drm::~BANKS_Drm() {
    RemoveEditorObserver(state_, this);
}

// ---- Building ----

void BANKS_Drm::BuildToolBar(QWidget* bar) {
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(6, 5, 6, 5);
    h->setSpacing(6);
    desc_ = new ClickLabel(QString(), bar);
    desc_->setObjectName(QStringLiteral("Desc"));
    // The name box is never narrower than 230 pixels; a larger width returned by ShowNameBox wins.
    desc_->setMinimumWidth(std::max(230, ShowNameBox(*desc_)));
    desc_->setCursor(Qt::IBeamCursor);
    desc_->setToolTip(QStringLiteral("Click to rename the drum kit"));
    connect(desc_, &ClickLabel::Click, this, &BANKS_Drm::RenameClicked);
    h->addWidget(desc_);
    pBnCom0_ = new Panel3D(QStringLiteral("BANK INT"), bar);
    pBnCom0_->setObjectName(QStringLiteral("PBnCom0"));
    pBnCom1_ = new Panel3D(QStringLiteral("BANK GM"), bar);
    pBnCom1_->setObjectName(QStringLiteral("PBnCom1"));
    // The number passed is the list's tag. It selects the entries to fill in, and PBnCom turns it
    // back into the button under which the list opens.
    connect(pBnCom0_, &Panel3D::Click, this, [this] { KitListButton(0); });
    connect(pBnCom1_, &Panel3D::Click, this, [this] { KitListButton(1); });
    h->addWidget(pBnCom0_);
    h->addWidget(pBnCom1_);
    h->addSpacing(12);
    recMen_ = new ClickLabel(QStringLiteral("MIDI"), bar);
    recMen_->setObjectName(QStringLiteral("RecMen"));
    recMen_->setToolTip(QStringLiteral("Midi"));
    recMen_->setCursor(Qt::PointingHandCursor);
    h->addWidget(recMen_);
    // BuildMenus connects these by index: 0 pops up the File menu, 1 calls the sound library hook
    // and 2 pops up the Edit menu. The ampersands are removed before the captions are used, so
    // "&File" is shown as "File".
    const char* captions[3] = {"&File", "&Library", "&Edit"};
    for (int i = 0; i < 3; ++i) {
        mnpFile_[i] = new Panel3D(QString::fromLatin1(captions[i]).remove(QLatin1Char('&')), bar);
        mnpFile_[i]->setObjectName(QStringLiteral("mnpFile%1").arg(i));
        h->addWidget(mnpFile_[i]);
    }
    ssHelp_ = new Panel3D(QStringLiteral("?"), bar);
    ssHelp_->setObjectName(QStringLiteral("SSHelp"));
    connect(ssHelp_, &Panel3D::Click, this, [this] { ShowHelpTopic(state_, 40); });
    h->addWidget(ssHelp_);
    h->addStretch(1);
}

void BANKS_Drm::BuildGrid(QWidget* parent) {
    // The row index is the key number itself, and both CellEntered and ControlChanged rely on
    // that. Columns 0 and 1 are written once here; the texts of the other three arrive later as
    // RKGrid captions, since typing into cells is switched off.
    rkGrid_ = new QTableWidget(DrumKeyCount, 5, parent);
    rkGrid_->setObjectName(QStringLiteral("RKGrid"));
    rkGrid_->horizontalHeader()->hide();
    rkGrid_->verticalHeader()->hide();
    rkGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    rkGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A cell entered selects its key or sounds it: Tab moves the focus on, as in every grid that
    // picks, instead of stepping from cell to cell.
    rkGrid_->setTabKeyNavigation(false);
    rkGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rkGrid_->verticalHeader()->setDefaultSectionSize(18);
    int width = 0;
    for (int c = 0; c < 5; ++c) {
        // Each column is rounded down before it is added, so the sum matches the real columns: 32
        // + 35 + 158 + 158 + 18 = 401. With 270 / 12 = 22 for the scroll bar and 4 more, the grid
        // is fixed at 427 pixels.
        rkGrid_->setColumnWidth(c, ColumnWidths[c] / TwipsPerPixel);
        width += ColumnWidths[c] / TwipsPerPixel;
    }
    for (int k = 0; k < DrumKeyCount; ++k) {
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem;
            if (c < 2) {
                // Fixed columns: they show the key and cannot be entered.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(FixedBack);
                item->setForeground(FixedText);
            }
            item->setTextAlignment(c == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            rkGrid_->setItem(k, c, item);
        }
        char number[8];
        // Padded to three digits, so key 7 reads "007". The buffer has room for seven characters
        // and the terminator.
        std::snprintf(number, sizeof number, "%03d", k);
        rkGrid_->item(k, 0)->setText(QString::fromLatin1(number));
        rkGrid_->item(k, 1)->setText(NameText(FormatNoteName(k)));
    }
    // As wide as its columns and the scroll bar.
    rkGrid_->setFixedWidth(width + 270 / TwipsPerPixel + 4);
    // This signal also comes when code moves the current cell, as ControlChanged does, and not
    // only from mouse and keys. Entering the cell that is already current emits nothing.
    connect(rkGrid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { CellEntered(row, column); });
}

// Creates the action in the menu, which owns it, and records it under its name so that Entry can
// find it. Names have to be unique across all the menus, because a second use would replace the
// first in the map.
QAction* BANKS_Drm::AddEntry(QMenu* menu, const std::string& name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(NameText(name));
    entries_[name] = action;
    return action;
}

void BANKS_Drm::BuildMenus() {
    fileMenu_ = new QMenu(this);
    connect(AddEntry(fileMenu_, "mnuSaveSng", QStringLiteral("Save &Current Drum Kit")),
            &QAction::triggered, this, &BANKS_Drm::SaveCurrentKit);
    connect(AddEntry(fileMenu_, "mnuLoadSng", QStringLiteral("Load &Single Drum Kit")),
            &QAction::triggered, this, &BANKS_Drm::LoadSingleKit);
    fileMenu_->addSeparator();
    connect(AddEntry(fileMenu_, "mnuSave", QStringLiteral("&Save Drum Kit Bank")),
            &QAction::triggered, this, &BANKS_Drm::SaveBank);
    connect(AddEntry(fileMenu_, "mnuLoad", QStringLiteral("&Load Drum Kit Bank")),
            &QAction::triggered, this, &BANKS_Drm::LoadBank);
    fileMenu_->addSeparator();
    QAction* cdm = AddEntry(fileMenu_, "mnuCDM", QStringLiteral("Make Cakewalk Drum Map"));
    connect(cdm, &QAction::triggered, this,
            [this] { Hooks::Call(state_.hooks.WriteCakewalkDrumMap, state_); });
    // Ties the entry to its hook. hooked_ is updated at the end of BuildMenus, whenever the File
    // menu is about to open and in Me_show, so a hook that is filled in after building is still
    // taken into account.
    hooked_.NeedsHook(cdm, state_.hooks.WriteCakewalkDrumMap);
    QAction* cdme = AddEntry(fileMenu_, "mnuCDME", QStringLiteral("Cubase Drum Map Editor"));
    connect(cdme, &QAction::triggered, this,
            [this] { Hooks::Call(state_.hooks.ShowDrumMapEditor, state_); });
    hooked_.NeedsHook(cdme, state_.hooks.ShowDrumMapEditor);
    fileMenu_->addSeparator();
    connect(AddEntry(fileMenu_, "mnuExit", QStringLiteral("&Exit")), &QAction::triggered, this,
            &BANKS_Drm::Leave);
    connect(fileMenu_, &QMenu::aboutToShow, this, [this] { hooked_.Update(); });

    editMenu_ = new QMenu(this);
    connect(AddEntry(editMenu_, "mnuCopy", QStringLiteral("&Copy Drum Sound")),
            &QAction::triggered, this, [this] { CopyCurrentDrumSound(state_); });
    connect(AddEntry(editMenu_, "mnuPaste", QStringLiteral("&Paste Drum Sound")),
            &QAction::triggered, this, [this] { PasteCopiedDrumSound(state_); });
    editMenu_->addSeparator();
    connect(AddEntry(editMenu_, "mnuCopyDK", QStringLiteral("Copy Drum Kit")),
            &QAction::triggered, this, [this] { CopyCurrentDrumKit(state_); });
    connect(AddEntry(editMenu_, "mnuPasteDK", QStringLiteral("Paste Drum Kit")),
            &QAction::triggered, this, [this] { PasteCopiedDrumKit(state_); });
    QMenu* rom = editMenu_->addMenu(QStringLiteral("Copy From ROM Kit"));
    // addMenu makes this action itself, so it bypasses AddEntry and is recorded by hand.
    // PrepareEditMenu can then enable or disable the whole submenu like a single entry.
    entries_["mnuCopyR"] = rom->menuAction();
    // The number of entries is fixed here, when the window is built. Their captions stay empty
    // until PrepareEditMenu fills them, and each action keeps its own copy of i as the kit number.
    for (int i = 0; i < state_.model.GmDrumKitCount; ++i)
        connect(AddEntry(rom, "mnuROM" + std::to_string(i), QString()), &QAction::triggered, this,
                [this, i] { CopyFromRomDrumKit(state_, i); });
    // aboutToShow comes before the menu is drawn, so its captions and enabled states match the kit
    // and the copied data of that moment.
    connect(editMenu_, &QMenu::aboutToShow, this, &BANKS_Drm::PrepareEditMenu);

    midiMenu_ = new QMenu(this);
    connect(AddEntry(midiMenu_, "mnuRec", QStringLiteral("R&eceive All RAM Drum Kits")),
            &QAction::triggered, this, [this] { ReceiveAllRamDrumKits(state_); });
    connect(AddEntry(midiMenu_, "mnuTrn", QStringLiteral("Tr&ansmit All RAM Drum Kits")),
            &QAction::triggered, this, [this] { TransmitAllRamDrumKits(state_); });
    midiMenu_->addSeparator();
    connect(AddEntry(midiMenu_, "mnuRecSng", QStringLiteral("&Receive Current Drum Kit")),
            &QAction::triggered, this, [this] { ReceiveCurrentDrumKit(state_); });
    connect(AddEntry(midiMenu_, "mnuTrnSng", QStringLiteral("&Transmit Current Drum Kit")),
            &QAction::triggered, this, [this] { TransmitCurrentDrumKit(state_); });
    connect(midiMenu_, &QMenu::aboutToShow, this, &BANKS_Drm::PrepareMidiMenu);

    // Gives the lower left corner of a widget in screen coordinates, as popup expects. A button 30
    // pixels high at (100, 50) on the screen opens its menu at (100, 80).
    auto below = [](QWidget* w) { return w->mapToGlobal(QPoint(0, w->height())); };
    connect(mnpFile_[0], &Panel3D::Click, this,
            [this, below] { fileMenu_->popup(below(mnpFile_[0])); });
    connect(mnpFile_[1], &Panel3D::Click, this,
            [this] { Hooks::Call(state_.hooks.ShowDrumSoundLibrary, state_); });
    hooked_.NeedsHook(mnpFile_[1], state_.hooks.ShowDrumSoundLibrary);
    connect(mnpFile_[2], &Panel3D::Click, this,
            [this, below] { editMenu_->popup(below(mnpFile_[2])); });
    connect(recMen_, &ClickLabel::Click, this, [this, below] { midiMenu_->popup(below(recMen_)); });
    hooked_.Update();
}

// Any index outside 0 to 2 gives null instead of reading past the array.
Panel3D* BANKS_Drm::mnpFile(int i) const {
    return i >= 0 && i < 3 ? mnpFile_[i] : nullptr;
}

// An unknown name gives null. The menu preparations use most results unchecked, so an entry they
// name must not be dropped from BuildMenus.
QAction* BANKS_Drm::Entry(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second;
}

// The decisions are all in the plan; this only copies them to the actions. "mnuCopy" gets a new
// caption but is never disabled here.
void BANKS_Drm::PrepareEditMenu() {
    const DrumKitsEditMenu plan = PlanDrumKitsEditMenu(state_);
    Entry("mnuCopy")->setText(NameText(plan.copyCaption));
    Entry("mnuPaste")->setText(NameText(plan.pasteCaption));
    Entry("mnuPaste")->setEnabled(plan.paste);
    Entry("mnuCopyDK")->setText(NameText(plan.copyKitCaption));
    Entry("mnuCopyDK")->setEnabled(plan.copyKit);
    Entry("mnuPasteDK")->setText(NameText(plan.pasteKitCaption));
    Entry("mnuPasteDK")->setEnabled(plan.pasteKit);
    Entry("mnuCopyR")->setEnabled(plan.copyFromRom);
    // romEnabled is read with the index of romCaptions, so the plan has to make both equally long.
    for (size_t i = 0; i < plan.romCaptions.size(); ++i) {
        QAction* item = Entry("mnuROM" + std::to_string(i));
        // The plan may list more ROM kits than there were when the submenu was built; those
        // without an entry are passed over.
        if (!item) continue;
        item->setText(NameText(plan.romCaptions[i]));
        item->setEnabled(plan.romEnabled[i]);
    }
}

void BANKS_Drm::PrepareMidiMenu() {
    // One flag governs both entries for the current kit, so receiving and transmitting it are
    // offered or greyed together.
    const DrumKitsMidiMenu plan = PlanDrumKitsMidiMenu(state_);
    Entry("mnuTrnSng")->setText(NameText(plan.transmitCurrentCaption));
    Entry("mnuTrnSng")->setEnabled(plan.currentKitItems);
    Entry("mnuRecSng")->setEnabled(plan.currentKitItems);
}

// ---- Showing ----

void BANKS_Drm::Me_show() {
    // Every call puts the window back at the top left corner of its owner's area, even if the user
    // has moved it since. Without a parent it stays where it is.
    if (QWidget* owner = parentWidget()) move(owner->mapToGlobal(QPoint(0, 0)));
    hooked_.Update();
    // Takes away only the minimised bit, so a window that was maximised before it was minimised
    // comes back maximised.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void BANKS_Drm::Select_Drum(int key) {
    SelectDrumKey(state_, key);
}

void BANKS_Drm::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    bnList_->hide();
}

// Only a shown window is come to. The window left by its File menu's Exit is hidden while the
// menu is still open, and the menu closing hands the activation back to it: telling the
// instrument Global mode then would undo the mode its leaving has just put back.
void BANKS_Drm::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (ActivationOf(this, e) == Activation::Activated && isVisible())
        DrumKitsWindowActivated(state_);
}

// ---- Kit list ----

void BANKS_Drm::KitListButton(int tag) {
    // Clearing and filling change the list's current row. With signals blocked, nothing that
    // listens can take the refill for a choice.
    bnList_->blockSignals(true);
    bnList_->clear();
    for (const std::string& name : DrumKitListEntries(state_, tag)) bnList_->addItem(NameText(name));
    bnList_->blockSignals(false);
    // The result says whether the list is to be open after this press, so the same path serves for
    // opening and closing.
    const bool shown = PressDrumKitListButton(state_, tag);
    Panel3D* button = PBnCom(tag);
    // The button sits in the tool bar and the list in the central widget, so the position goes
    // through screen coordinates to get from one to the other.
    const QPoint at = bnList_->parentWidget()->mapFromGlobal(
        button->mapToGlobal(QPoint(0, button->height())));
    // The list is 18 * 13 = 234 pixels high and at least 230 wide, wider if ShowNameList returns
    // more.
    bnList_->setGeometry(at.x(), at.y(), std::max(230, ShowNameList(*bnList_, 4)), 18 * 13);
    bnList_->setVisible(shown);
    if (shown) {
        bnList_->raise();
        GiveKeysToDropDown(bnList_);
    }
}

void BANKS_Drm::KitListClicked(int row) {
    // Row -1 means no entry. During a refresh a change of the list is not the user's choice and
    // must not switch the kit.
    if (state_.RefreshInProgress || row < 0) return;
    ChooseDrumKitFromList(state_, row);
    // The list is not simply hidden: whether it stays open depends on KitListShown as the choice
    // has left it.
    bnList_->setVisible(state_.drums.KitListShown);
}

// ---- Renaming ----

void BANKS_Drm::RenameClicked() {
    // Only user kits can be renamed; for any other kit the click does nothing.
    if (!IsUserDrumKit(state_, state_.selection.CurrentDrumKit)) return;
    ShowCaptionRenameBox(desc_, reText_, desc_->text());
    // The box is first placed with the caption shown, then gets the text meant for editing, which
    // need not be the same as the caption.
    reText_->setText(NameText(DrumKitRenameText(state_)));
    reText_->selectAll();
    renaming_ = true;
}

void BANKS_Drm::CommitRename() {
    // The flag is cleared before anything else because hiding the box takes its focus away, which
    // can emit editingFinished again. That second call stops here, and the kit is renamed once.
    if (!renaming_) return;
    renaming_ = false;
    RenameCurrentDrumKit(state_, Latin1(reText_->text()));
    reText_->hide();
}

// ---- Grid ----

void BANKS_Drm::CellEntered(int row, int column) {
    EnterDrumKitGridCell(state_, row, column);
}

// Differs from Leave only in the flag given to DrumKitsWindowLeft: true for the editor's exit,
// false for the File menu and the close box. Hiding comes first in both, so hideEvent has closed
// the kit transfer before the leaving is reported, and changeEvent ignores an activation that
// still arrives.
void BANKS_Drm::ExitClicked() {
    hide();
    DrumKitsWindowLeft(state_, true);
}

void BANKS_Drm::Leave() {
    hide();
    DrumKitsWindowLeft(state_, false);
}

// The close box leaves the window as File > Exit does; the exit's unloading (not the user's)
// sends nothing.
void BANKS_Drm::closeEvent(QCloseEvent* e) {
    QMainWindow::closeEvent(e);
    // Qt hides the window only after this handler returns, so isVisible is still true on a normal
    // close. A window that is already hidden has reported its leaving before and does not do so
    // twice.
    if (e->isAccepted() && e->spontaneous() && isVisible()) DrumKitsWindowLeft(state_, false);
}

// The kit transfer window belongs to this window and goes with it, whichever way it is left:
// a request the instrument has not answered is not waited for any longer (a kit that still
// arrives is stored all the same). Minimised, the window manager hides both.
void BANKS_Drm::hideEvent(QHideEvent* e) {
    QMainWindow::hideEvent(e);
    if (!e->spontaneous()) CloseDrumKitTransfer(state_);
}

// ---- File menu ----

void BANKS_Drm::SaveCurrentKit() {
    std::string path;
    // The dialog writes the chosen file into path; if it returns false, nothing is saved.
    if (ShowFileDialog(state_, this, 24, path, "save")) SaveCurrentDrumKit(state_, path);
}

void BANKS_Drm::LoadSingleKit() {
    if (CanLoadSingleDrumKit(state_)) LoadDrumKitFile(state_, this);
}

void BANKS_Drm::SaveBank() {
    SaveDispatcher(state_, this, state_.EditorMemory, 0, SaveDrumKits,
                   state_.EditorMemory.DrumKitFileName);
}

void BANKS_Drm::LoadBank() {
    // The dialog starts from the bank's present file name. If the chosen file cannot be loaded,
    // the dialog opens again with the path last used. Cancelling returns from the function, so the
    // offer after the loop is made only for a bank that was really loaded.
    std::string path = state_.EditorMemory.DrumKitFileName;
    for (;;) {
        if (!ShowFileDialog(state_, this, 27, path, "open")) return;
        if (LoadDrumKitBankFile(state_, path)) break;
    }
    OfferLoadedDrumKitBank(state_);
}

// ---- Notifications ----

void BANKS_Drm::ControlChanged(const ControlChange& c) {
    // Observers are told of changes for other views too, and control names are only compared once
    // the view is known to be this one.
    if (c.view != EditorView::DrumKitsWindow) return;
    using K = ControlChange::Kind;
    if (c.control == "Desc" && c.kind == K::Caption) {
        desc_->setText(NameText(c.text));
    } else if (c.control == "RKGrid" && c.kind == K::Caption) {
        // For a grid caption, index is the row and value the column. A position outside the table,
        // or one without an item, gives null and is ignored.
        if (QTableWidgetItem* item = rkGrid_->item(c.index, c.value))
            item->setText(NameText(c.text));
    } else if (c.control == "RKGrid" && c.kind == K::Value) {
        // Selecting a key keeps the user's column if it is one that can be entered: column 3 stays
        // 3. A fixed column, or -1 when there is no current cell yet, becomes 2.
        const int column = rkGrid_->currentColumn() >= 2 ? rkGrid_->currentColumn() : 2;
        // If this moves the current cell, CellEntered runs from within the call. A repeated
        // notification for the same key changes no cell and so ends there.
        rkGrid_->setCurrentCell(c.value, column);
        rkGrid_->scrollToItem(rkGrid_->item(c.value, column));
    }
}

}  // namespace qorvane
