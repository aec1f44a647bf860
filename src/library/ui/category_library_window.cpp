/*
 * Builds and runs a window that shows one library's sixteen categories, the items of the shown
 * category and a grid of bank items beside them. The widgets hold no data of their own: user
 * actions call engine functions with the application state and the library kind, the engine
 * changes the library and reports back through `Notify`, and `Notified` redraws the part
 * concerned. The constructor builds the widgets; `Start` must follow to load the library, connect
 * the notices and fill the grids. Library rows count from 1, bank grid rows from 0.
 */
#include "library/ui/category_library_window.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "core/ui/global_window_parts.h"
#include "core/ui/message_windows.h"
#include "core/ui/widgets/bank_grid.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/drop_down_behaviour.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_helpers.h"
#include "library/ui/library_grid.h"
#include "library/ui/library_style.h"
#include "library/unsaved_libraries.h"

namespace qorvane {

namespace {

// Design widths in twips at 15 twips a pixel.
constexpr int TwipsPerPixel = 15;
constexpr int CategoryRowPixels = 24;
constexpr int StripPixels = 18;

// Whole-number division drops the remainder: 515 twips give 34 pixels.
int Pixels(int twips) {
    return twips / TwipsPerPixel;
}

// The grids' columns in pixels: their design widths, but never narrower than their texts need.
// The number column holds five digits (libraries reach tens of thousands of items).
constexpr int LibraryColumnMinimum[] = {48, 0, 34, 46, 46};
// The number column's 34 pixels are raised to its minimum of 50. The two columns of width 0 are
// the hidden ones that carry a row's bank and number.
constexpr int BankColumns[] = {515, 1800, 1800, 0, 0, 450};
constexpr int BankColumnMinimum[] = {50, 0, 0, 0, 0, 30};

// Colours the columns keep: the numbers dark blue, the send cells grey on silver.
const QColor NumberColour(0, 0, 0xC0);
const QColor SendText(0x80, 0x80, 0x80);
const QColor SendBack(0xC0, 0xC0, 0xC0);

// Qt style sheets write the `::` of a namespace as `--`. The `#` selectors match the object names
// given in the build functions below, so a widget renamed there loses its look without any error.
constexpr const char* Style = R"(
qorvane--CategoryLibraryWindow { background: #14213d; }
#CatColumn { background: #0f1a33; border: 1px solid #2a3c6b; }
#CatColumn qorvane--ClickLabel { color: #d6def7; padding-left: 6px; }
#CatColumn QLabel#CatNu { color: #ffd479; }
#CatLabel { color: #ffd479; font-weight: bold; padding: 2px 6px; }
#Image3 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0f1a33, stop:1 #1f3160);
          border: 1px solid #2a3c6b; }
#SSArr { background: #ffb347; border: 1px solid #7a4a00; border-radius: 3px; }
qorvane--LibraryGrid, #PrGrid { background: #f4f6fb; color: #101828;
    alternate-background-color: #e8ecf6; border: 1px solid #1f2f6e;
    selection-background-color: #808080; selection-color: #ffffff; font-size: 9pt; }
QHeaderView::section { background: #d5dcef; color: #1b2950; border: none;
                       border-right: 1px solid #b4bfdd; padding: 2px 4px; font-weight: bold; }
#PBnCom { background: #2b4384; color: #f2f5ff; border: 1px solid #4763b3; border-radius: 4px;
          padding: 2px 10px; font-weight: bold; }
#BNList { background: #5a0f16; color: #a6d8ff; border: 1px solid #8a2a33; font-weight: bold; }
#ReText { background: #ffffff; color: #000000; border: 2px solid #5b8cff; }
#SSCommand1_0, #SSCommand1_1 { background: #2b4384; color: #ffffff; border: 1px solid #4763b3;
                               border-radius: 4px; }
#SSCommand1_0:hover, #SSCommand1_1:hover { background: #35519c; }
QStatusBar { background: #0f1a33; color: #e8edff; }
QStatusBar QLabel { color: #e8edff; }
)";

// The flags leave out `ItemIsEditable`, so a cell can be selected but not typed into.
QTableWidgetItem* NewCell(const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}

}  // namespace

CategoryLibraryWindow::CategoryLibraryWindow(AppState& state, const LibraryWindowKind& kind,
                                             const QStringList& columns, QWidget* parent)
    : LibraryListWindow(state, kind.openFileKind, kind.saveFileKind, parent),
      kind_(kind),
      library_(CategoryLibrary(state, kind.kind)),
      sendPicture_(SendPicture()) {
    setObjectName(QString::fromLatin1(kind_.objectName));
    setStyleSheet(QString::fromLatin1(LibraryCommandStripStyle) + QString::fromLatin1(Style));
    setWindowTitle(QString::fromStdString(library_.Caption));
    // A window lower than 6000 twips is not made.
    setMinimumHeight(400);
    resize(900, 560);

    // The command strip comes before the body, which is added below it in the same column.
    // `gridColumns_` must be set before `BuildGrids`, which makes the library grid from it, and
    // the rename box needs that grid to exist.
    BuildPanel();
    gridColumns_ = columns;
    auto* body = new QWidget(centralWidget());
    Column()->addWidget(body, 1);
    auto* row = new QHBoxLayout(body);
    bodyRow_ = row;
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(6);
    BuildCategories();
    BuildGrids();
    row->addWidget(catColumn_);
    row->addWidget(image3_);
    row->addWidget(gridX_, 1);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(ssCommand1_[0]);
    arrows->addWidget(ssCommand1_[1]);
    arrows->addStretch(1);
    row->addLayout(arrows);
    auto* bankSide = new QVBoxLayout;
    bankSide->setSpacing(4);
    bankSide->addWidget(pBnCom_);
    bankSide->addWidget(prGrid_, 1);
    row->addLayout(bankSide);

    BuildStatusLabel(QStringLiteral("Stat"), QString());
    BuildRenameBox(gridX_, QStringLiteral("ReText"), 64);
    ShowExchanges(gridX_->Events(), gridX_);

    BuildMenus();
}

void CategoryLibraryWindow::Start() {
    // Load.
    LoadLibraryWindow(state_, kind_.kind);
    // Connected only after the load, so this handler does not run for a library that is still
    // being read; the calls below draw the complete state once.
    library_.Notify = [this](LibraryNotice notice, int value) { Notified(notice, value); };
    Set_Bar();
    for (int c = 0; c < 16; ++c) ShowCount(c);
    HighLightCat(library_.HighlightedCategory);
    ShowShownList();
    // Choosing entry 0 of the bank list fills the bank grid without the list having been opened.
    Lib_BNList_Click(0);
    PlaceMoveArrow();
    Activate();
}

CategoryLibraryWindow::~CategoryLibraryWindow() {
    // The closure in `Notify` holds this window's address. Clearing it keeps a later notice from
    // calling into a destroyed window.
    library_.Notify = nullptr;
}

// ---- Building ----

void CategoryLibraryWindow::BuildPanel() {
    QHBoxLayout* row = BuildCommandStrip(
        {QStringLiteral("File"), QString::fromLatin1(kind_.addCurrent), QStringLiteral("Edit")}, 10);
    panelRow_ = row;
    QWidget* panel = row->parentWidget();
    sortC_ = new QCheckBox(QStringLiteral("Auto Sorting"), panel);
    sortC_->setObjectName(QStringLiteral("SortC"));
    sortC_->setToolTip(QString::fromLatin1(kind_.sortTip));
    // Set before the signal is connected, so showing the stored choice does not write it back. The
    // "Auto write" box below follows the same order.
    sortC_->setChecked(library_.AutoSorting);
    connect(sortC_, &QCheckBox::toggled, this, [this](bool on) { library_.AutoSorting = on; });
    autoWrite_ = new QCheckBox(QStringLiteral("Auto write"), panel);
    autoWrite_->setObjectName(QStringLiteral("AutoWrite"));
    autoWrite_->setToolTip(QStringLiteral("Checking this allows you to write when you click send"));
    autoWrite_->setChecked(library_.AutoWrite);
    connect(autoWrite_, &QCheckBox::toggled, this, [this](bool on) { library_.AutoWrite = on; });
    // The menus are built after the panel. The lambda captures `this` and reads `fileMenu_` when
    // the click comes, by which time it is set.
    connect(mnpFile(0), &Panel3D::Click, this, [this] { PopUpBelow(fileMenu_, 0); });
    connect(mnpFile(1), &Panel3D::Click, this, [this] { AddCurrentToLibrary(state_, kind_.kind); });
    connect(mnpFile(2), &Panel3D::Click, this, [this] {
        // The entries' state depends on the current row, so it is worked out at each opening, just
        // before the menu shows.
        UpdateEditMenu();
        PopUpBelow(editMenu_, 2);
    });
    // The indexes keep their meaning (0 file, 1 add, 2 edit) while the order on screen differs:
    // the edit button stands before the add button.
    for (int i : {0, 2, 1}) row->addWidget(mnpFile(i));
    row->addSpacing(12);
    row->addWidget(sortC_);
    row->addWidget(autoWrite_);
    row->addStretch(1);
}

void CategoryLibraryWindow::BuildCategories() {
    catColumn_ = new QWidget(this);
    catColumn_->setObjectName(QStringLiteral("CatColumn"));
    catColumn_->setAttribute(Qt::WA_StyledBackground, true);
    catLabel_ = new QLabel(catColumn_);
    catLabel_->setObjectName(QStringLiteral("CatLabel"));
    constexpr int CountPixels = 46;  // five digits
    // Each category's name shows whole, in bold too while it is the highlighted one.
    int nameWidth = 126;
    // A first pass finds the widest name, and a second one places the labels, because each count
    // starts where the common name width ends.
    for (int i = 0; i < 16; ++i) {
        auto* label = new ClickLabel(QString(), catColumn_);
        label->setObjectName(QStringLiteral("CatN%1").arg(i));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        nameWidth = std::max(nameWidth, ShowNameBox(*label));
        bold.setBold(false);
        label->setFont(NameFont(bold));
        catN_[static_cast<size_t>(i)] = label;
    }
    // With names no wider than 126 this is 126 + 46 + 4 = 176, the same as the fixed minimum; a
    // wider name or heading widens the column.
    const int columnWidth = std::max({176, nameWidth + CountPixels + 4, ShowNameBox(*catLabel_)});
    catColumn_->setFixedWidth(columnWidth);
    catLabel_->setGeometry(0, 2, columnWidth, 22);
    for (int i = 0; i < 16; ++i) {
        // Category 0 starts at 28, below the heading, and category 2 at 28 + 2 x 24 = 76.
        // `MoveArrowTo` and `PlaceMoveArrow` read these positions back from the labels and do not
        // repeat the sum.
        const int top = 28 + i * CategoryRowPixels;
        ClickLabel* label = catN_[static_cast<size_t>(i)];
        label->setGeometry(0, top, nameWidth, CategoryRowPixels - 2);
        label->setCursor(Qt::PointingHandCursor);
        connect(label, &ClickLabel::Click, this,
                [this, i](QPoint) { ShowLibraryCategory(state_, kind_.kind, i); });
        auto* count = new QLabel(QStringLiteral("0"), catColumn_);
        count->setObjectName(QStringLiteral("CatNu"));
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        count->setGeometry(nameWidth, top, CountPixels, CategoryRowPixels - 2);
        catNu_[static_cast<size_t>(i)] = count;
    }
    // 28 + 16 x 24 + 4 = 416 pixels, enough for all sixteen rows. The labels are placed by hand,
    // so no layout would keep this height for them.
    catColumn_->setMinimumHeight(28 + 16 * CategoryRowPixels + 4);

    image3_ = new QWidget(this);
    image3_->setObjectName(QStringLiteral("Image3"));
    image3_->setAttribute(Qt::WA_StyledBackground, true);
    image3_->setFixedWidth(StripPixels);
    image3_->setToolTip(QStringLiteral("Point the arrow at a category, then click it to move the "
                                       "selected %1 there")
                            .arg(QString::fromLatin1(kind_.lowerItems)));
    // The filter sits on the strip alone. A press beside the arrow sets the target category in
    // `eventFilter`, while a press on the arrow reaches the button and moves the selected items.
    image3_->installEventFilter(this);
    ssArr_ = new QToolButton(image3_);
    ssArr_->setObjectName(QStringLiteral("SSArr"));
    ssArr_->setArrowType(Qt::LeftArrow);
    ssArr_->setGeometry(1, 0, StripPixels - 2, CategoryRowPixels - 4);
    connect(ssArr_, &QToolButton::clicked, this, &CategoryLibraryWindow::MoveArrowClicked);
}

void CategoryLibraryWindow::BuildGrids() {
    gridX_ = new LibraryGrid(gridColumns_, {}, this);
    gridX_->setObjectName(QStringLiteral("GridX"));
    gridX_->setIconSize(QSize(16, 14));
    QStringList drags{QString::fromLatin1(kind_.cellMimeType)};
    // Genetics drags its kids, which are programs.
    if (kind_.kind == LibraryKind::Program) drags << QString::fromLatin1(DraggedRecordsMimeType);
    gridX_->AcceptRecordDrags(drags);
    LibraryGridEvents* events = gridX_->Events();
    connect(events, &LibraryGridEvents::CellClicked, this, &CategoryLibraryWindow::GridCellClicked);
    connect(events, &LibraryGridEvents::CellDoubleClicked, this,
            &CategoryLibraryWindow::GridCellDoubleClicked);
    ConnectEditMenu(events);
    connect(events, &LibraryGridEvents::RowsExchanged, this,
            [this](int from, int to) { ExchangeLibraryRows(state_, kind_.kind, from, to); });
    connect(events, &LibraryGridEvents::RecordsDropped, this, [this](const QString&) {
        // The records travel in the application state, not in the drop event. They are moved out
        // and the list is cleared before the engine runs, so one drag is added once and a drop
        // with nothing waiting does nothing.
        std::vector<Bytes> dragged = std::move(state_.DraggedRecords);
        state_.DraggedRecords.clear();
        if (!dragged.empty()) AddItemsToLibrary(state_, kind_.kind, dragged);
    });
    // When several files are dropped together, the first one is loaded and the others are left.
    connect(events, &LibraryGridEvents::FilesDropped, this,
            [this](const QStringList& paths) { Load_Lib_Files(paths.first().toStdString()); });

    ssCommand1_[0] = new QToolButton(this);
    ssCommand1_[0]->setArrowType(Qt::LeftArrow);
    ssCommand1_[0]->setToolTip(QStringLiteral("Add the selected bank %1 to the library")
                                   .arg(QString::fromLatin1(kind_.lowerItems)));
    connect(ssCommand1_[0], &QToolButton::clicked, this, &CategoryLibraryWindow::AddSelectionToLib);
    ssCommand1_[1] = new QToolButton(this);
    ssCommand1_[1]->setArrowType(Qt::RightArrow);
    ssCommand1_[1]->setToolTip(QStringLiteral("Write the selected library %1 into the bank")
                                   .arg(QString::fromLatin1(kind_.lowerItems)));
    connect(ssCommand1_[1], &QToolButton::clicked, this, &CategoryLibraryWindow::WriteSelection);
    for (int i = 0; i < 2; ++i) {
        ssCommand1_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("SSCommand1_%1").arg(i));
        ssCommand1_[static_cast<size_t>(i)]->setFixedSize(30, 34);
    }

    pBnCom_ = new Panel3D(QStringLiteral("Bank A"), this);
    pBnCom_->setObjectName(QStringLiteral("PBnCom"));
    pBnCom_->setToolTip(QString::fromLatin1(kind_.bankTip));
    pBnCom_->setAlignment(Qt::AlignCenter);
    connect(pBnCom_, &Panel3D::Click, this, &CategoryLibraryWindow::Lib_PBnCom_Click);

    prGrid_ = new QTableWidget(0, 6, this);
    prGrid_->setObjectName(QStringLiteral("PrGrid"));
    prGrid_->horizontalHeader()->hide();
    prGrid_->verticalHeader()->hide();
    prGrid_->verticalHeader()->setDefaultSectionSize(19);
    prGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    prGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // `AddSelectionToLib` works out the far end of the selection from the range around the current
    // row, so it needs the selection to be one unbroken block.
    prGrid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    prGrid_->setShowGrid(false);
    prGrid_->setAlternatingRowColors(true);
    prGrid_->setIconSize(QSize(16, 14));
    prGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int width = 20;
    for (int c = 0; c < 6; ++c) {
        prGrid_->setColumnWidth(c, std::max(Pixels(BankColumns[c]), BankColumnMinimum[c]));
        // The item's name and its category's.
        if (c == 1 || c == 2) ShowNameColumn(*prGrid_, c);
        // Read back after `ShowNameColumn`, so any change it makes to a column counts. With the
        // plain widths the total is 20 + 50 + 120 + 120 + 30 = 340.
        width += prGrid_->columnWidth(c);
    }
    // Hidden but filled: these columns name the bank and number a row stands for. A category
    // listing can mix items of several banks, so the row's own index would not tell where its item
    // lies.
    prGrid_->setColumnHidden(3, true);
    prGrid_->setColumnHidden(4, true);
    prGrid_->setFixedWidth(width);
    pBnCom_->setFixedWidth(width);
    connect(prGrid_, &QTableWidget::cellClicked, this, &CategoryLibraryWindow::BankGridClicked);

    // The list is in no layout. It floats over the window, and `Lib_PBnCom_Click` places it at
    // each opening.
    bnList_ = new QListWidget(this);
    bnList_->setObjectName(QStringLiteral("BNList"));
    bnList_->hide();
    // Both the drop-down's keys and a mouse click end here, so the list is hidden first in either
    // case.
    const auto chooseBank = [this](int row) {
        bnList_->hide();
        Lib_BNList_Click(row);
    };
    new DropDownBehaviour(bnList_,
                          {.close = [this] { bnList_->hide(); },
                           .choose = chooseBank,
                           .inUse = [this] { return LibraryBankEntryInUse(state_, kind_.kind); },
                           .panel = [this]() -> QWidget* { return pBnCom_; }});
    connect(bnList_, &QListWidget::itemClicked, this,
            [this, chooseBank](QListWidgetItem* item) { chooseBank(bnList_->row(item)); });
}

void CategoryLibraryWindow::BuildMenus() {
    BuildListMenus(QStringLiteral("Shift+Del"), [this] {
        AddEntry(fileMenu_, QString::fromLatin1(kind_.importEntry), QStringLiteral("Ctrl+I"),
                 [this] { Import(); });
        QMenu* from = fileMenu_->addMenu(QString::fromLatin1(kind_.loadFromMenu));
        std::vector<QAction*> fromEntries;
        // An entry's position in this list is the bank index handed to the engine, and `b` is
        // captured by value so that each entry keeps its own.
        const std::vector<std::string> banks = LibraryBankMenu(state_, kind_.kind);
        for (size_t b = 0; b < banks.size(); ++b)
            fromEntries.push_back(AddEntry(from, NameText(banks[b]), {}, [this, b] {
                LoadLibraryFromBank(state_, kind_.kind, static_cast<int>(b));
            }));
        // The separator is kept in the vector too, so that positions match the menu: with n banks
        // they take 0 to n - 1, the separator n and the last entry n + 1.
        fromEntries.push_back(from->addSeparator());
        fromEntries.push_back(AddEntry(from, QStringLiteral("All RAM Banks"), {},
                                       [this] { LoadLibraryFromAllRamBanks(state_, kind_.kind); }));
        // The sixth entry serves only the model it was made for.
        if (state_.model.ModelCode != 99 && fromEntries.size() > 5) fromEntries[5]->setEnabled(false);
    });
}

ClickLabel* CategoryLibraryWindow::CatN(int i) const {
    // An index outside 0-15 gives null instead of reading past the array; `CatNu` and `SSCommand1`
    // do the same for theirs.
    return i >= 0 && i < 16 ? catN_[static_cast<size_t>(i)] : nullptr;
}

QLabel* CategoryLibraryWindow::CatNu(int i) const {
    return i >= 0 && i < 16 ? catNu_[static_cast<size_t>(i)] : nullptr;
}

void CategoryLibraryWindow::AddPanelButton(Panel3D* button) {
    // The button becomes panel button 3, after the three made in `BuildPanel`.
    SetPanelButton(3, button);
    // Before the check boxes' spacing.
    panelRow_->insertWidget(3, button);
}

QToolButton* CategoryLibraryWindow::SSCommand1(int i) const {
    return i >= 0 && i < 2 ? ssCommand1_[static_cast<size_t>(i)] : nullptr;
}

void CategoryLibraryWindow::UpdateEditMenu() {
    const LibraryEditMenuState menu = LibraryEditMenu(state_, kind_.kind, gridX_->CurrentItemRow());
    QAction* paste = MenuEntry(QStringLiteral("&Edit/&Paste Add"));
    paste->setEnabled(menu.paste);
    // The engine supplies the caption, which replaces the whole text, so the key hint has to be
    // added again. A menu shows what follows the tab in its shortcut column.
    paste->setText(NameText(menu.pasteCaption) + QStringLiteral("\tCtrl+V"));
    for (const char* entry : {"&Edit/&Copy", "&Edit/C&ut", "&Edit/&Delete"})
        MenuEntry(QString::fromLatin1(entry))->setEnabled(menu.copy);
}

// ---- Public operations ----

bool CategoryLibraryWindow::Load_Lib_Files(const std::string& path) {
    // The qualified name is needed: inside the class the method of the same name hides the engine
    // function. The other methods that share an engine function's name call it in this way too.
    return qorvane::Load_Lib_Files(state_, kind_.kind, path);
}

void CategoryLibraryWindow::AddSelectionToLib() {
    const int current = prGrid_->currentRow();
    if (current < 0 || prGrid_->rowCount() == 0) return;
    int end = current;
    // The current row is one end of the block and the range gives the other. With rows 4 to 9
    // selected and 9 current, `end` becomes 4; with 4 current it becomes 9. If no range holds the
    // current row, that row is taken alone.
    for (const QTableWidgetSelectionRange& range : prGrid_->selectedRanges())
        if (current >= range.topRow() && current <= range.bottomRow())
            end = current == range.topRow() ? range.bottomRow() : range.topRow();
    std::vector<ItemPosition> positions;
    // Runs upwards whichever end is current, so the items are added in the order of the grid.
    for (int r = std::min(current, end); r <= std::max(current, end); ++r)
        positions.push_back({prGrid_->item(r, 3)->text().toInt(), prGrid_->item(r, 4)->text().toInt()});
    qorvane::AddSelectionToLib(state_, kind_.kind, positions);
}

void CategoryLibraryWindow::WriteSelection() {
    // Only into a bank: a category listing is no place to write to.
    const int bank = library_.BankGridBank;
    if (bank < 0) return;
    const int a = gridX_->CurrentItemRow(), b = gridX_->SelectionEndRow();
    // Library rows count from 1, so 0 or less means there is no row to write.
    if (a <= 0 || b <= 0) return;
    const int first = std::max(0, prGrid_->currentRow());
    // As many slots as there are selected library rows, cut at the bank's last slot: rows 3 to 7
    // written from slot 125 would reach 129, so the marked range ends at 127.
    const int last = std::min(127, first + std::abs(a - b));
    // The grid marks the target slots before the write, and the rows are then refreshed one by one
    // instead of refilling the grid, which would move the current row back to the top.
    prGrid_->clearSelection();
    prGrid_->setRangeSelected(QTableWidgetSelectionRange(first, 0, last, 5), true);
    for (int slot : WriteLibrarySelection(state_, kind_.kind, a, b, bank, first))
        RefreshBankRow(slot);
}

void CategoryLibraryWindow::PasteToLib() {
    // Refused while the rename box is open, as are `Copy`, `Cut`, `Delete`, `LoadLibrary` and
    // `Import`, so that none of them works on the rows during an unfinished rename.
    if (RenameBoxOpen()) return;
    qorvane::PasteToLib(state_, kind_.kind);
}

void CategoryLibraryWindow::changecategory(int newCat) {
    qorvane::changecategory(state_, kind_.kind, gridX_->CurrentItemRow(), newCat);
}

void CategoryLibraryWindow::HighLightCat(int index) {
    // An index outside the categories leaves the earlier highlight as it is.
    if (index < 0 || index > 15) return;
    for (int i = 0; i < 16; ++i) {
        QFont font = catN_[static_cast<size_t>(i)]->font();
        font.setBold(i == index);
        catN_[static_cast<size_t>(i)]->setFont(font);
    }
    catLabel_->setText(
        NameText(LibraryCategoryName(state_, kind_.kind, index)).trimmed().toUpper());
}

void CategoryLibraryWindow::Set_Bar() {
    // A copy, so that `gridColumns_` keeps the plain headings and a second call does not build on
    // the result of the first.
    QStringList labels = gridColumns_;
    labels[1] = NameText(state_.model.ModelName) + QStringLiteral(" ") +
                QString::fromLatin1(kind_.itemsWord);
    gridX_->setHorizontalHeaderLabels(labels);
    SizeLibraryColumns(*gridX_, ColumnTwips(), LibraryColumnMinimum);
}

void CategoryLibraryWindow::Lib_PBnCom_Click() {
    // Rebuilt at each opening, so the entries match the present banks. The row chosen goes to
    // `Lib_BNList_Click` as a plain index, so the entries must stay in the engine's order.
    bnList_->clear();
    for (const std::string& entry : LibraryBankList(state_, kind_.kind))
        bnList_->addItem(NameText(entry));
    const QPoint below = mapFromGlobal(pBnCom_->mapToGlobal(QPoint(0, pBnCom_->height())));
    // Each entry counts 19 pixels and 6 are added: 10 entries need 196. The height is cut so that
    // 30 pixels stay free at the bottom of the window.
    bnList_->setGeometry(below.x(), below.y(), std::max(pBnCom_->width(), ShowNameList(*bnList_)),
                         std::min(height() - below.y() - 30, bnList_->count() * 19 + 6));
    bnList_->show();
    bnList_->raise();
    GiveKeysToDropDown(bnList_);
}

void CategoryLibraryWindow::Lib_BNList_Click(int index) {
    const LibraryBankChoice choice = ChooseLibraryBankEntry(state_, kind_.kind, index);
    CategoryLibraryState& library = library_;
    switch (choice.kind) {
        case LibraryBankChoice::Kind::None:
            return;
        case LibraryBankChoice::Kind::Bank:
            // The bank and the category exclude each other: the one not shown is -1.
            // `WriteSelection` relies on this to refuse writing while a category is listed.
            library.BankGridBank = choice.bank;
            library.BankGridCategory = -1;
            pBnCom_->SetCaption(NameText(choice.caption));
            FillBankGrid(LibraryBankRows(state_, kind_.kind, choice.bank));
            break;
        case LibraryBankChoice::Kind::Category:
            library.BankGridBank = -1;
            library.BankGridCategory = choice.category;
            FillBankGrid(LibraryCategoryRows(state_, kind_.kind, choice.category));
            break;
    }
}

void CategoryLibraryWindow::MENUSHORT(int key) {
    RunCommand(LibraryShortcutCommand(key));
}

// ---- Engine notices ----

void CategoryLibraryWindow::Notified(LibraryNotice notice, int value) {
    const CategoryLibraryState& library = library_;
    switch (notice) {
        case LibraryNotice::Status:
            StatusLabel()->setText(NameText(library.StatusText));
            break;
        case LibraryNotice::Count:
            ShowCount(value);
            // A negative value stands for all sixteen counts; `ShowCount` resolves it.
            break;
        case LibraryNotice::RowAppended:
            AppendShownRows();
            break;
        case LibraryNotice::ShownList:
            ShowShownList();
            break;
        case LibraryNotice::Highlight:
            HighLightCat(value);
            break;
        case LibraryNotice::Caption:
            setWindowTitle(QString::fromStdString(library.Caption));
            break;
    }
}

void CategoryLibraryWindow::ShowShownList() {
    // Taken before the row count changes, so that the selection can return to the same row
    // afterwards or, when the list has become shorter, to its last one.
    const int current = gridX_->CurrentItemRow();
    gridX_->setUpdatesEnabled(false);
    const int count = library_.Lists()[static_cast<size_t>(library_.ShownCategory & 15)].Count();
    // The row count is set before the model is silenced, because the view has to hear of added and
    // removed rows. Only the cell changes are kept quiet.
    gridX_->SetItemCount(count);
    {
        const QSignalBlocker quiet(gridX_->model());  // one repaint, after the fill
        for (int row = 1; row <= count; ++row) FillLibraryRow(row);
    }
    if (current > 0) gridX_->SetCurrentItemRow(std::min(current, count));
    gridX_->setUpdatesEnabled(true);
}

// Every row the shown list has beyond the grid's, in one pass with updates held (a load tells of
// its items once), and the last of them current.
void CategoryLibraryWindow::AppendShownRows() {
    // With 10 rows in the grid and 13 items in the list, `first` is 11 and rows 11 to 13 are
    // filled. A list that has not grown returns early and keeps the current row.
    const int first = gridX_->rowCount() + 1;
    const int count = library_.Lists()[static_cast<size_t>(library_.ShownCategory & 15)].Count();
    if (count < first) return;
    gridX_->setUpdatesEnabled(false);
    gridX_->setRowCount(count);
    {
        // The model stays quiet while the cells fill: the view repaints them all once, after.
        const QSignalBlocker quiet(gridX_->model());
        for (int row = first; row <= count; ++row) FillLibraryRow(row);
    }
    gridX_->SetCurrentItemRow(count);
    gridX_->setUpdatesEnabled(true);
}

void CategoryLibraryWindow::FillLibraryRow(int row) {
    // The row counts from 1 here, while the table's own `item` calls below count from 0. A row
    // without an item is left untouched.
    const Bytes* item = ShownLibraryItem(state_, kind_.kind, row);
    if (!item) return;
    gridX_->SetText(row, 0, QString::number(row));
    gridX_->SetText(row, 1, NameText(GetSpan(*item, 1, 16)));
    // Columns 2 and 3 get empty texts but not for nothing: a click there opens the category menu
    // or sends the item. Setting the text comes first because the lines below use the cells
    // without a null test.
    gridX_->SetText(row, 2, QString());
    gridX_->SetText(row, 3, QString());
    QTableWidgetItem* number = gridX_->item(row - 1, 0);
    number->setForeground(NumberColour);
    number->setTextAlignment(Qt::AlignCenter);
    QTableWidgetItem* send = gridX_->item(row - 1, 3);
    send->setForeground(SendText);
    send->setBackground(SendBack);
    send->setIcon(sendPicture_);
    send->setTextAlignment(Qt::AlignCenter);
    FillExtraColumns(row);
}

void CategoryLibraryWindow::ShowCount(int category) {
    // The recursive calls pass 0 to 15, so they do not come back into this branch.
    if (category < 0) {
        for (int c = 0; c < 16; ++c) ShowCount(c);
        return;
    }
    if (category > 15) return;
    catNu_[static_cast<size_t>(category)]->setText(
        QString::number(library_.Lists()[static_cast<size_t>(category)].Count()));
}

// ---- Commands ----

void CategoryLibraryWindow::New() {
    // The dialog is handed over as a callback, so the engine decides when to ask for a file name.
    // `Save`, `LoadLibrary` and `Import` work in the same way.
    NewLibrary(state_, kind_.kind, [this](std::string& name) { return ChooseSaveName(name); });
}

void CategoryLibraryWindow::LoadLibrary() {
    if (RenameBoxOpen()) return;
    qorvane::LoadLibrary(
        state_, kind_.kind, [this](std::string& name) { return ChooseSaveName(name); },
        [this](std::string& name) { return ChooseOpenName(name); });
}

void CategoryLibraryWindow::Import() {
    if (RenameBoxOpen()) return;
    ImportIntoLibrary(state_, kind_.kind,
                      [this](std::string& name) { return ChooseOpenName(name); });
}

void CategoryLibraryWindow::Save() {
    SaveLibrary(state_, kind_.kind, [this](std::string& name) { return ChooseSaveName(name); });
}

void CategoryLibraryWindow::SaveAs() {
    // The choice goes into the library's own file name, which `Save` then works with. Without a
    // choice nothing is saved.
    if (ChooseNewName(library_.LibraryFileName)) Save();
}

void CategoryLibraryWindow::Copy() {
    if (RenameBoxOpen()) return;
    CopyLibraryRows(state_, kind_.kind, gridX_->CurrentItemRow(), gridX_->SelectionEndRow());
}

void CategoryLibraryWindow::Cut() {
    if (RenameBoxOpen()) return;
    CutLibraryRows(state_, kind_.kind, gridX_->CurrentItemRow(), gridX_->SelectionEndRow());
}

void CategoryLibraryWindow::Delete() {
    if (RenameBoxOpen()) return;
    DeleteLibraryRowsOfShown(state_, kind_.kind, gridX_->CurrentItemRow(),
                             gridX_->SelectionEndRow());
}

void CategoryLibraryWindow::Sort() {
    SortShownCategory(state_, kind_.kind);
}

// ---- Grid events ----

void CategoryLibraryWindow::GridCellClicked(int row, int column) {
    const Bytes* item = ShownLibraryItem(state_, kind_.kind, row);
    // An item that is not whole is ignored, so a click neither sends it nor opens the category
    // menu for it.
    if (!item || !IsWholeLibraryItem(state_, kind_.kind, *item)) return;
    // A copy: what the click does may change the list.
    LibraryItemClicked(row, column, Bytes(*item));
}

void CategoryLibraryWindow::LibraryItemClicked(int row, int column, const Bytes&) {
    if (column == 2) {
        const QRect cell = gridX_->visualItemRect(gridX_->item(row - 1, 2));
        // The tag "l" marks the menu as opened from a library, and the cell's lower left corner is
        // turned into screen coordinates so that the menu opens right below it.
        PopUpCategoryMenu(state_, kind_.combinations, "l",
                          gridX_->viewport()->mapToGlobal(cell.bottomLeft()), this);
    } else if (column == 3) {
        SendLibraryItem(state_, kind_.kind, row);
    }
}

void CategoryLibraryWindow::GridCellDoubleClicked(int row, int column) {
    if (column != 1) return;
    const Bytes* item = ShownLibraryItem(state_, kind_.kind, row);
    if (!item) return;
    // The item, its category and row as the box opens: the finish renames that item even when
    // another category is shown meanwhile.
    OpenRenameBox([this, category = library_.ShownCategory, row, item = *item](
                      const std::string& name) {
        RenameLibraryItem(state_, kind_.kind, category, row, item, name);
    });
}

void CategoryLibraryWindow::BankGridClicked(int row, int column) {
    // Tests one cell of the row for all: `FillBankGrid` sets the six cells of a row together, so
    // the bank being there means the number is too.
    if (row < 0 || !prGrid_->item(row, 3)) return;
    BankItemClicked(row, column, prGrid_->item(row, 3)->text().toInt(),
                    prGrid_->item(row, 4)->text().toInt());
}

void CategoryLibraryWindow::BankItemClicked(int, int column, int bank, int number) {
    if (column == 5) AuditionBankItem(state_, kind_.kind, bank, number);
}

void CategoryLibraryWindow::FillBankGrid(const std::vector<CategoryListRow>& rows) {
    prGrid_->setUpdatesEnabled(false);
    prGrid_->clearContents();
    prGrid_->setRowCount(static_cast<int>(rows.size()));
    const QIcon send = SendPicture();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const CategoryListRow& row = rows[static_cast<size_t>(r)];
        auto* position = NewCell(NameText(row.position));
        position->setForeground(QColor("#4a5678"));
        prGrid_->setItem(r, 0, position);
        prGrid_->setItem(r, 1, NewCell(NameText(row.name)));
        prGrid_->setItem(r, 2, NewCell(NameText(row.categoryName).trimmed()));
        prGrid_->setItem(r, 3, NewCell(QString::number(row.bank)));
        prGrid_->setItem(r, 4, NewCell(QString::number(row.number)));
        auto* cell = NewCell(QString());
        cell->setIcon(send);
        cell->setBackground(SendBack);
        prGrid_->setItem(r, 5, cell);
    }
    // Gives `AddSelectionToLib` and `WriteSelection` a row to start from before the user has
    // clicked one. An empty listing has none.
    if (!rows.empty()) prGrid_->setCurrentCell(0, 1);
    prGrid_->setUpdatesEnabled(true);
}

void CategoryLibraryWindow::RefreshBankRow(int row) {
    const std::vector<CategoryListRow> rows =
        LibraryBankRows(state_, kind_.kind, library_.BankGridBank);
    // The bank is read afresh, and the slot is checked against both the rows read and the rows in
    // the grid, since either could be shorter.
    if (row < 0 || row >= static_cast<int>(rows.size()) || row >= prGrid_->rowCount()) return;
    prGrid_->item(row, 1)->setText(NameText(rows[static_cast<size_t>(row)].name));
    prGrid_->item(row, 2)->setText(NameText(rows[static_cast<size_t>(row)].categoryName).trimmed());
}

void CategoryLibraryWindow::MoveArrowTo(int y) {
    // The label whose extent holds the pointer's height is the target.
    for (int i = 0; i < 16; ++i) {
        const QRect label = catN_[static_cast<size_t>(i)]->geometry();
        // A label is 22 pixels high, so category 0, starting at 28, takes heights 29 to 50. A
        // height between two labels, above the first or below the last changes nothing, and the
        // arrow stays where it was.
        if (y > label.top() && y < label.bottom() + 2) {
            library_.MoveTargetCategory = i;
            PlaceMoveArrow();
            return;
        }
    }
}

void CategoryLibraryWindow::PlaceMoveArrow() {
    // The strip and the category column lie side by side in one parent.
    const QRect label =
        catN_[static_cast<size_t>(library_.MoveTargetCategory & 15)]->geometry();
    // Turns a height in the category column into one in the strip, the reverse of the sum in
    // `eventFilter`. With both at the same height, category 2 starts at 76 and the arrow goes to
    // 77, which centres its 20 pixels on the label's 22.
    ssArr_->move(1, label.top() + 1 + catColumn_->y() - image3_->y());
}

void CategoryLibraryWindow::MoveArrowClicked() {
    MoveRowsToCategory(state_, kind_.kind, gridX_->CurrentItemRow(), gridX_->SelectionEndRow());
    // The box is set again from the library, so it still tells the truth if the move changed the
    // setting.
    sortC_->setChecked(library_.AutoSorting);
}

// ---- Window events ----

void CategoryLibraryWindow::Activate() {
    const auto [caption, enabled] = AutoWriteCaption(state_, kind_.kind);
    autoWrite_->setText(NameText(caption));
    autoWrite_->setEnabled(enabled);
    // The names are read again at each call, so a category renamed in the meantime shows its new
    // name, and the heading follows through `HighLightCat`.
    for (int i = 0; i < 16; ++i)
        catN_[static_cast<size_t>(i)]->setText(
            NameText(LibraryCategoryName(state_, kind_.kind, i)).trimmed());
    HighLightCat(library_.HighlightedCategory);
}

void CategoryLibraryWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The layout may have moved the strip and the column, and the arrow is placed by hand from
    // their positions. The same holds at the first show, when the layout has only just been
    // applied.
    PlaceMoveArrow();
}

void CategoryLibraryWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    PlaceMoveArrow();
}

bool CategoryLibraryWindow::KeptLoaded() const {
    return IsLibraryKeptLoaded(state_, kind_.kind);
}

bool CategoryLibraryWindow::OfferUnsavedChanges() {
    // The engine gets both the question and the file dialog as callbacks, and its answer is
    // returned unchanged to the caller.
    return OfferUnsavedLibrary(
        state_, kind_.kind, [this](const std::string& text) { return AskToSave(text, this); },
        [this](std::string& name) { return ChooseSaveName(name); });
}

void CategoryLibraryWindow::Unload() {
    // Unloaded at exit: the list file goes back to the program folder.
    UnloadLibraryWindow(state_, kind_.kind);
}

void CategoryLibraryWindow::keyPressEvent(QKeyEvent* event) {
    // The Edit menu's Delete key: the router hands on only Ctrl-keys as shortcuts.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ShiftModifier) {
        // Brings the entry up to date first, as the menu may not have been opened since the
        // current row changed; a disabled entry then stops the key as it would stop a click.
        UpdateEditMenu();
        if (QAction* entry = MenuEntry(QStringLiteral("&Edit/&Delete")); entry->isEnabled())
            entry->trigger();
    }
    // The event goes on to the base class even after the deletion was triggered, so the base sees
    // these keys as well.
    LibraryListWindow::keyPressEvent(event);
}

bool CategoryLibraryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == image3_ &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A move with the left button held counts like a press, so the arrow can be dragged along
        // the strip. Other buttons fall through to the base class.
        if (mouse->buttons() & Qt::LeftButton) {
            // The strip lies beside the labels: its heights are theirs.
            MoveArrowTo(mouse->position().toPoint().y() + image3_->y() - catColumn_->y());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace qorvane
