/*
 * Shows one phantom bank of programs or combinations at a time and turns clicks, drags, menus and
 * shortcuts into calls on the bank functions. The data is reached through state_; the window keeps
 * the kind, the shown bank in bank_ and the current grid row. A command usually changes the data
 * first and then redraws the row or the whole bank from it. Grid rows count from 1 and entries
 * from 0, so the methods convert between them. gridBusy_ is set while the code itself moves the
 * current row, and the bank list and click handlers then do nothing.
 */
#include "library/ui/phan_banks.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "core/ui/global_window_parts.h"
#include "core/ui/message_windows.h"
#include "core/ui/widgets/bank_grid.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_helpers.h"
#include "library/unsaved_libraries.h"
#include "library/ui/library_grid.h"

namespace qorvane {

namespace {

// Qt style sheets write the :: of a C++ name as two hyphens, and a # selects by object name. The
// names set in this window, such as Combo1 and RenText, must therefore match the ones here.
constexpr const char* Style = R"(
qorvane--Phan_PRG, qorvane--Phan_CMB { background: #1d2433; }
#SSPan { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #33415f, stop:1 #26314a);
         border-bottom: 1px solid #4a5d8a; }
#SSPan QCheckBox { color: #eef2ff; spacing: 6px; }
#SSPan QCheckBox:disabled { color: #8190b5; }
#SSPan qorvane--Panel3D { background: #3d5191; color: #f4f6ff; border: 1px solid #5a70b8;
                          border-radius: 4px; padding: 2px 10px; }
#SSPan qorvane--Panel3D:hover { background: #4861a8; }
#Combo1 { background: #5a0f16; color: #a6d8ff; border: 1px solid #8a2a33; }
#Combo1::item:selected { background: #a6d8ff; color: #5a0f16; }
qorvane--LibraryGrid { background: #f4f6fb; color: #101828;
    alternate-background-color: #e8ecf6; border: 1px solid #1f2f6e;
    selection-background-color: #808080; selection-color: #ffffff; font-size: 9pt; }
QHeaderView::section { background: #d5dcef; color: #1b2950; border: none;
                       border-right: 1px solid #b4bfdd; padding: 2px 4px; font-weight: bold; }
#RenText { background: #ffffff; color: #000000; border: 2px solid #5b8cff; }
QStatusBar { background: #111827; color: #e8edff; }
QStatusBar QLabel { color: #e8edff; }
)";

bool IsProgram(PhantomKind kind) { return kind == PhantomKind::Program; }

}  // namespace

// The kind picks the file dialog kinds, the object name, the titles and the accepted drags:
// programs open with kind 5 and save with 6, combinations with 7 and 8. The grid, rename box,
// status label and menus are all built before the first bank is shown, because showing it writes
// into them.
PhantomBanksWindow::PhantomBanksWindow(AppState& state, PhantomKind kind, QWidget* parent)
    : LibraryWindowFrame(state, IsProgram(kind) ? 5 : 7, IsProgram(kind) ? 6 : 8, parent),
      kind_(kind) {
    setObjectName(IsProgram(kind) ? QStringLiteral("Phan_PRG") : QStringLiteral("Phan_CMB"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setStyleSheet(QString::fromLatin1(Style));
    setWindowTitle(IsProgram(kind) ? QStringLiteral("Program Phantom Banks")
                                   : QStringLiteral("Combination Phantom Banks"));
    // With this flag at 1, KeptLoaded makes closing the window hide it.
    if (IsProgram(kind))
        state_.shell.KeepLoadedFlags.Phan_PRG = 1;
    else
        state_.shell.KeepLoadedFlags.Phan_CMB = 1;

    BuildPanel();
    auto* body = new QWidget(centralWidget());
    Column()->addWidget(body, 1);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(6);

    combo1_ = new QListWidget(body);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setFixedWidth(222);
    for (int b = 0; b < PhantomBankCount; ++b)
        combo1_->addItem(QString::fromStdString(PhantomBankLabel(state_, kind_, b)));
    connect(combo1_, &QListWidget::currentRowChanged, this, [this](int line) {
        // The list reports -1 when no line is current; that must not change the bank.
        if (gridBusy_ || line < 0) return;
        ShowPhantomBank(line);
    });
    row->addWidget(combo1_);

    grid_ = new LibraryGrid({QStringLiteral("No."), QStringLiteral("Name"),
                             QStringLiteral("Category"), QStringLiteral("Send")},
                            {52, 170, 150, 44}, body);
    grid_->setObjectName(IsProgram(kind) ? QStringLiteral("LPrGrid") : QStringLiteral("LCmBrid"));
    grid_->setIconSize(QSize(16, 14));
    grid_->setAlternatingRowColors(true);
    // The names and categories show whole; the name column takes what the others leave.
    const int names = ShowNameColumn(*grid_, 1) + ShowNameColumn(*grid_, 2);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // 52 and 44 repeat the widths given to the number and send columns above, so they have to
    // change together.
    grid_->setMinimumWidth(52 + names + 44 + 24);
    // Records dragged from the other windows, or a bank cell of the same kind.
    grid_->AcceptRecordDrags({QString::fromLatin1(DraggedRecordsMimeType),
                              QString::fromLatin1(IsProgram(kind) ? BankGrid::ProgramCellMimeType
                                                                  : BankGrid::CombinationCellMimeType)});
    LibraryGridEvents* events = grid_->Events();
    connect(events, &LibraryGridEvents::CellClicked, this, &PhantomBanksWindow::GridClicked);
    connect(events, &LibraryGridEvents::CellDoubleClicked, this, [this](int, int column) {
        // Only the name column opens the rename box; a double-click elsewhere does nothing more
        // here.
        if (column == 1) Rename();
    });
    ConnectEditMenu(events);
    // A drag in the number column moves the entry to the row where the button goes up.
    connect(events, &LibraryGridEvents::RowsExchanged, this, [this](int from, int to) {
        if (from == to) return;
        // The events count rows from 1, the entries from 0: a drag from row 5 to row 2 moves entry
        // 4 to entry 1. The whole bank is redrawn, as more rows than these two may show other
        // entries afterwards.
        MovePhantomEntry(state_, kind_, bank_, from - 1, to - 1);
        RedrawBank();
        gridBusy_ = true;
        grid_->SetCurrentItemRow(to);
        gridBusy_ = false;
    });
    connect(events, &LibraryGridEvents::RecordsDropped, this, [this](const QString&) {
        // The records are taken out of the shared list and the list emptied, so a later drop
        // cannot insert them a second time. The format does not matter here: both kinds of drag
        // are read from the same list.
        std::vector<Bytes> dragged = std::move(state_.DraggedRecords);
        state_.DraggedRecords.clear();
        DropRecords(dragged);
    });
    row->addWidget(grid_, 1);

    BuildRenameBox(grid_, QStringLiteral("RenText"), 64);
    BuildStatusLabel(QStringLiteral("StatBar"), QStringLiteral(" "));

    BuildMenus();
    grid_->SetItemCount(PhantomEntryCount);
    const QIcon send = SendPicture();
    // The send column is dressed once, since RedrawRow writes columns 0 to 2 only. SetText counts
    // rows from 1 while item counts from 0, hence e + 1 beside e for the same row.
    for (int e = 0; e < PhantomEntryCount; ++e) {
        grid_->item(e, 0)->setTextAlignment(Qt::AlignCenter);
        // A table widget gives null for a cell without an item, so the empty text is written
        // before the picture and background are set.
        grid_->SetText(e + 1, 3, QString());
        grid_->item(e, 3)->setIcon(send);
        grid_->item(e, 3)->setBackground(QColor(0xC0, 0xC0, 0xC0));
    }
    resize(720, 560);
    // Selecting the line can already run the list's handler and show the bank, so this has to stay
    // after the grid, the status label and the menus.
    combo1_->setCurrentRow(0);
    ShowPhantomBank(0);
    // Sets the Auto write caption and state now, without waiting for the window to become active.
    Activate();
}

// Turns the grid's row into an entry index; row 0, no current row, becomes -1, which callers test
// for or pass to RedrawRow, where it is ignored.
int PhantomBanksWindow::CurrentEntry() const {
    return grid_->CurrentItemRow() - 1;
}

// ---- Building ----

void PhantomBanksWindow::BuildPanel() {
    QHBoxLayout* row = BuildCommandStrip(
        {QStringLiteral("File"),
         IsProgram(kind_) ? QStringLiteral("Add Current Program") : QStringLiteral("Add Current Combi"),
         QStringLiteral("Edit"), QStringLiteral("Sort")},
        8);
    connect(mnpFile(0), &Panel3D::Click, this, [this] {
        // Refreshed each time the File button is clicked, because the offspring list can change
        // while this window is open.
        topOffspringEntry_->setEnabled(!state_.tools.genetics.TopOffspringRecords.empty());
        PopUpBelow(fileMenu_, 0);
    });
    connect(mnpFile(1), &Panel3D::Click, this, [this] {
        // The row is redrawn only when the call reports that it added something.
        if (AddCurrentToPhantom(state_, kind_, bank_, CurrentEntry())) RedrawRow(CurrentEntry());
    });
    connect(mnpFile(2), &Panel3D::Click, this, [this] {
        UpdateEditMenu();
        PopUpBelow(editMenu_, 2);
    });
    connect(mnpFile(3), &Panel3D::Click, this, [this] { PopUpBelow(sortMenu_, 3); });
    // The check box is a child of the strip's panel, so the #SSPan rules of the style sheet reach
    // it.
    autoWrite_ = new QCheckBox(QStringLiteral("Auto write"), row->parentWidget());
    autoWrite_->setObjectName(QStringLiteral("AutoWrite"));
    autoWrite_->setToolTip(QStringLiteral("Checking this allows you to write when you click send"));
    // On screen the order is File, Edit, Sort, Add Current, while the numbers stay 0, 2, 3, 1; the
    // click handlers and PopUpBelow go by the numbers.
    for (int i : {0, 2, 3, 1}) row->addWidget(mnpFile(i));
    row->addSpacing(10);
    row->addWidget(autoWrite_);
    row->addStretch(1);
}

void PhantomBanksWindow::BuildMenus() {
    fileMenu_ = new QMenu(QStringLiteral("&File"), this);
    AddEntry(fileMenu_, QStringLiteral("&Load Bank Data"), QStringLiteral("Ctrl+O"),
             [this] { LoadBankData(); });
    AddEntry(fileMenu_, QStringLiteral("&Save Bank Data As"), QStringLiteral("Ctrl+S"),
             [this] { SaveBankData(); });
    QMenu* loadFrom = fileMenu_->addMenu(QStringLiteral("Load &From"));
    QMenu* copyTo = fileMenu_->addMenu(QStringLiteral("&Copy To Bank"));
    const std::vector<std::string> banks = PhantomMemoryBankMenu(state_, kind_);
    // k is the position in the list of memory banks and is fixed for each entry, while bank_ is
    // read when the entry runs, so the command works on the bank shown then.
    for (int k = 0; k < static_cast<int>(banks.size()); ++k) {
        AddEntry(loadFrom, NameText(banks[static_cast<size_t>(k)]), {}, [this, k] {
            LoadPhantomFromMemoryBank(state_, kind_, bank_, k);
            RedrawBank();
        });
        // Nothing is redrawn here: the copy goes from the shown bank to the memory bank, whereas
        // loading replaces what the grid shows.
        AddEntry(copyTo, NameText(banks[static_cast<size_t>(k)]), {},
                 [this, k] { CopyPhantomToMemoryBank(state_, kind_, bank_, k); });
    }
    if (IsProgram(kind_)) {
        topOffspringEntry_ = AddEntry(fileMenu_, QStringLiteral("From Genetics Top Offspring"), {},
                                      [this] {
                                          TakeTopOffspring(state_, bank_);
                                          RedrawBank();
                                      });
    } else {
        // The combination window has no Genetics entry; a hidden stand-in keeps the File
        // button's code one.
        topOffspringEntry_ = new QAction(this);
    }

    editMenu_ = new QMenu(QStringLiteral("&Edit"), this);
    copyEntry_ = AddEntry(editMenu_, QStringLiteral("&Copy Program"), QStringLiteral("Ctrl+C"),
                          [this] { Copy(); });
    pasteEntry_ = AddEntry(editMenu_, QStringLiteral("&Paste Program"), QStringLiteral("Ctrl+V"),
                           [this] { Paste(); });
    renameEntryAction_ =
        AddEntry(editMenu_, QStringLiteral("&Rename"), QStringLiteral("Ctrl+R"), [this] { Rename(); });
    AddEntry(editMenu_, QStringLiteral("&Delete"), QStringLiteral("Del"), [this] { Delete(); });
    editMenu_->addSeparator();
    AddEntry(editMenu_, QStringLiteral("Insert Initial Program"), {}, [this] {
        InsertInitialPhantomEntries(state_, kind_, bank_);
        RedrawBank();
    });
    AddEntry(editMenu_, QStringLiteral("Clear Bank"), {}, [this] {
        ClearPhantomBank(state_, kind_, bank_);
        RedrawBank();
    });

    sortMenu_ = new QMenu(QStringLiteral("&Sort"), this);
    AddEntry(sortMenu_, QStringLiteral("Sort A - Z"), {}, [this] {
        // The bank is redrawn only when the sort returns true, and the current row stays where it
        // is; SortByByte always redraws and goes back to the first row.
        if (SortPhantomBankByName(state_, kind_, bank_)) RedrawBank();
    });
    AddEntry(sortMenu_, QStringLiteral("Sort by Category"), {},
             [this] { SortByByte(PhantomCategoryByte(kind_)); });
    // These two sort positions are offered for programs only.
    if (IsProgram(kind_)) {
        AddEntry(sortMenu_, QStringLiteral("Sort by Ram/Rom"), {}, [this] { SortByByte(137); });
        AddEntry(sortMenu_, QStringLiteral("Sort By Pattern No."), {}, [this] { SortByByte(99); });
    }
}

// ---- Showing ----

void PhantomBanksWindow::ShowPhantomBank(int bank) {
    // A bank number out of range leaves the window as it is. bank_ is set before anything is
    // drawn, because RedrawRow and ShowStatus read it.
    if (bank < 0 || bank >= PhantomBankCount) return;
    bank_ = bank;
    RedrawBank();
    gridBusy_ = true;
    grid_->SetCurrentItemRow(1);
    gridBusy_ = false;
    ShowStatus();
}

// Painting is held back while the rows are rewritten, so the grid repaints once and not after each
// cell.
void PhantomBanksWindow::RedrawBank() {
    setCursor(Qt::WaitCursor);
    grid_->setUpdatesEnabled(false);
    for (int e = 0; e < PhantomEntryCount; ++e) RedrawRow(e);
    grid_->setUpdatesEnabled(true);
    unsetCursor();
}

void PhantomBanksWindow::RedrawRow(int entry) {
    // Lets callers pass CurrentEntry() without a test: -1 is dropped here.
    if (entry < 0 || entry >= PhantomEntryCount) return;
    const PhantomRow row = PhantomRowOf(state_, kind_, bank_, entry);
    grid_->SetText(entry + 1, 0, NameText(row.number));
    grid_->SetText(entry + 1, 1, NameText(row.name));
    grid_->SetText(entry + 1, 2, NameText(row.category).trimmed());
}

// The label in the bank list and the file name in the status line both depend on the bank's file,
// so they are renewed together after a load, a save or a change of bank.
void PhantomBanksWindow::ShowStatus() {
    combo1_->item(bank_)->setText(QString::fromStdString(PhantomBankLabel(state_, kind_, bank_)));
    StatusLabel()->setText(
        QStringLiteral(" ") +
        QString::fromStdString(PhantomBanks(state_, kind_).files[static_cast<size_t>(bank_)]));
}

// ---- Commands ----

void PhantomBanksWindow::MENUSHORT(int key) {
    // Shortcuts end in the same methods as the menu entries, so tests such as RenameBoxOpen stand
    // in those methods and hold for both.
    switch (PhantomShortcutCommand(key)) {
        case PhantomCommand::LoadBank: LoadBankData(); break;
        case PhantomCommand::SaveBank: SaveBankData(); break;
        case PhantomCommand::Copy: Copy(); break;
        case PhantomCommand::Paste: Paste(); break;
        case PhantomCommand::Rename: Rename(); break;
        case PhantomCommand::Delete: Delete(); break;
        case PhantomCommand::None: break;
    }
}

void PhantomBanksWindow::LoadBankData() {
    LoadPhantomBankData(state_, kind_, bank_, [this](std::string& name) {
        // The name is emptied whenever the loader asks for one, so the open dialog is not given an
        // earlier file; saving passes its name on unchanged.
        name.clear();
        return ChooseOpenName(name);
    });
    RedrawBank();
    ShowStatus();
}

void PhantomBanksWindow::SaveBankData() {
    SavePhantomBankData(state_, kind_, bank_,
                        [this](std::string& name) { return ChooseSaveName(name); });
    ShowStatus();
}

void PhantomBanksWindow::UpdateEditMenu() {
    const int entry = CurrentEntry();
    // Without a current row these three entries are switched off and keep their last captions.
    if (entry < 0) {
        copyEntry_->setEnabled(false);
        pasteEntry_->setEnabled(false);
        renameEntryAction_->setEnabled(false);
        return;
    }
    const bool filled = FilledPhantomEntry(state_, kind_, bank_, entry) != nullptr;
    copyEntry_->setEnabled(filled);
    renameEntryAction_->setEnabled(filled);
    // The text after the tab is shown in the menu's shortcut column, so it has to be added again
    // whenever the caption is replaced.
    pasteEntry_->setText(NameText(PhantomPasteCaption(state_, kind_)) + QStringLiteral("\tCtrl+V"));
    pasteEntry_->setEnabled(PhantomClipboardHolds(state_, kind_));
    QString copy = QStringLiteral("&Copy ") + grid_->Text(entry + 1, 1).trimmed();
    const int end = grid_->SelectionEndRow();
    // The selection end counts from 1, so it is compared with entry + 1. With entry 2 current and
    // the end at row 6, the caption names rows 3 and 6 with dots between them; a single row gives
    // one name.
    if (end != entry + 1) copy += QStringLiteral("...") + grid_->Text(end, 1).trimmed();
    copyEntry_->setText(copy + QStringLiteral("\tCtrl+C"));
}

void PhantomBanksWindow::Copy() {
    // While a name is being typed the command leaves the entries alone; Paste and Delete hold to
    // the same rule.
    if (RenameBoxOpen()) return;
    CopyPhantomRows(state_, kind_, bank_, CurrentEntry(), grid_->SelectionEndRow() - 1);
}

void PhantomBanksWindow::Paste() {
    if (RenameBoxOpen()) return;
    // Several entries may have been pasted, so the whole bank is redrawn, but not when the count
    // is 0.
    if (PastePhantomEntries(state_, kind_, bank_, CurrentEntry()) > 0) RedrawBank();
}

void PhantomBanksWindow::Delete() {
    if (RenameBoxOpen() || CurrentEntry() < 0) return;
    DeletePhantomEntry(state_, kind_, bank_, CurrentEntry());
    RedrawRow(CurrentEntry());
}

void PhantomBanksWindow::SortByByte(long position) {
    SortPhantomBankByByte(state_, kind_, bank_, position);
    RedrawBank();
    // The sort may have moved the entry that was current, so the first row becomes current, with
    // the click and list handlers held off meanwhile.
    gridBusy_ = true;
    grid_->SetCurrentItemRow(1);
    gridBusy_ = false;
}

void PhantomBanksWindow::Rename() {
    const int entry = CurrentEntry();
    // An empty entry has no name to change, so the box does not open on it.
    if (entry < 0 || !FilledPhantomEntry(state_, kind_, bank_, entry)) return;
    // The rename box opens over the current cell, so the name column is made current first.
    grid_->setCurrentCell(entry, 1);
    // The entry is kept by value: if a click on another row ends the typing, the name still goes
    // to the entry it was opened for.
    OpenRenameBox([this, entry](const std::string& name) {
        if (RenamePhantomEntry(state_, kind_, bank_, entry, name)) RedrawRow(entry);
    });
}

void PhantomBanksWindow::changecategory(int newCat) {
    if (ChangePhantomCategory(state_, kind_, bank_, CurrentEntry(), newCat))
        RedrawRow(CurrentEntry());
}

// The records go in from the current entry on, and the call returns the last entry it filled. With
// entry 4 current and 6 returned, entries 4 to 6 are redrawn and row 7 becomes current. A negative
// result draws nothing and leaves the current row alone.
void PhantomBanksWindow::DropRecords(const std::vector<Bytes>& records) {
    const int entry = CurrentEntry();
    if (records.empty() || entry < 0) return;
    const int last = DropPhantomRecords(state_, kind_, bank_, entry, records);
    for (int e = entry; e <= last; ++e) RedrawRow(e);
    if (last < 0) return;
    gridBusy_ = true;
    grid_->SetCurrentItemRow(last + 1);
    gridBusy_ = false;
}

void PhantomBanksWindow::GridClicked(int row, int column) {
    const int entry = row - 1;
    // Clicks on empty entries end here, so the category menu and the send are reached for filled
    // ones only.
    if (gridBusy_ || entry < 0 || !FilledPhantomEntry(state_, kind_, bank_, entry)) return;
    if (column == 2) {
        // The cell's rectangle is in viewport coordinates; its lower left corner is mapped to the
        // screen so that the menu opens just under the category.
        const QRect cell = grid_->visualItemRect(grid_->item(entry, 2));
        PopUpCategoryMenu(state_, !IsProgram(kind_), "p",
                          grid_->viewport()->mapToGlobal(cell.bottomLeft()), this);
    } else if (column == 3) {
        // The box can stay ticked while it is disabled, so both are tested: a send writes only
        // when the tick can be changed at that moment.
        SendPhantomEntry(state_, kind_, bank_, entry,
                         autoWrite_->isChecked() && autoWrite_->isEnabled());
    }
    // Every click on a filled entry ends with every note off.
    PhantomAllNotesOff(state_);
}

// ---- Window events ----

void PhantomBanksWindow::Activate() {
    // The caption and whether writing is possible come from the shared state, which can change
    // while another window is in front, so they are read again on every activation.
    const auto [caption, enabled] = PhantomAutoWriteCaption(state_, kind_);
    autoWrite_->setText(NameText(caption));
    autoWrite_->setEnabled(enabled);
}

bool PhantomBanksWindow::KeptLoaded() const {
    // Any value other than 1 lets a close go on to the offer to save and then to Unload.
    return (IsProgram(kind_) ? state_.shell.KeepLoadedFlags.Phan_PRG
                             : state_.shell.KeepLoadedFlags.Phan_CMB) == 1;
}

bool PhantomBanksWindow::OfferUnsavedChanges() {
    return OfferUnsavedPhantomBanks(
        state_, kind_, [this](const std::string& text) { return AskToSave(text, this); },
        [this](std::string& name) { return ChooseSaveName(name); });
}

// Nothing to release: the banks are reached through state_ and do not belong to the window.
void PhantomBanksWindow::Unload() {}

}  // namespace qorvane
