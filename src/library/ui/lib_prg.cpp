#include "library/ui/lib_prg.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/ui/file_dialog.h"
#include "core/ui/global_window_parts.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/menu_entry.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_helpers.h"
#include "library/program_library.h"
#include "library/ui/library_grid.h"
#include "library/ui/library_style.h"
#include "core/ui/widgets/bank_grid.h"

namespace qorvane {

namespace {

// Design widths in twips at 15 twips a pixel.
constexpr int TwipsPerPixel = 15;
constexpr int CategoryRowPixels = 24;
constexpr int StripPixels = 18;

int Pixels(int twips) {
    return twips / TwipsPerPixel;
}

// The grids' columns in pixels: their design widths, but never narrower than their texts need.
constexpr int LibraryColumns[] = {450, 3000, 450, 510};
constexpr int LibraryColumnMinimum[] = {36, 0, 34, 46};
constexpr int BankColumns[] = {515, 1800, 1800, 0, 0, 450};
constexpr int BankColumnMinimum[] = {50, 0, 0, 0, 0, 30};

QString Text(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Colours the columns keep: the numbers dark blue, the send cells grey on silver.
const QColor NumberColour(0, 0, 0xC0);
const QColor SendText(0x80, 0x80, 0x80);
const QColor SendBack(0xC0, 0xC0, 0xC0);

constexpr const char* Style = R"(
qorvane--Lib_PRG { background: #14213d; }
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


QTableWidgetItem* NewCell(const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}

}  // namespace

Lib_PRG::Lib_PRG(AppState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
    setObjectName(QStringLiteral("Lib_PRG"));
    setWindowFlag(Qt::Window, true);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(LibraryCommandStripStyle) + QString::fromLatin1(Style));
    setWindowTitle(Text(state_.library.program.Caption));
    // A window lower than 6000 twips is not made.
    setMinimumHeight(400);
    resize(900, 560);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);
    BuildPanel();
    column->addWidget(panel_);
    auto* body = new QWidget(central);
    column->addWidget(body, 1);
    auto* row = new QHBoxLayout(body);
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

    stat_ = new QLabel(this);
    stat_->setObjectName(QStringLiteral("Stat"));
    statusBar()->addWidget(stat_, 1);
    statusBar()->setSizeGripEnabled(false);

    reText_ = new QLineEdit(gridX_->viewport());
    reText_->setObjectName(QStringLiteral("ReText"));
    reText_->setToolTip(QStringLiteral("Press ENTER to finish"));
    reText_->setMaxLength(64);
    reText_->hide();
    connect(reText_, &QLineEdit::editingFinished, this, &Lib_PRG::FinishRename);

    BuildMenus();

    // Load.
    LoadProgramLibraryWindow(state_);
    state_.library.program.Notify = [this](LibraryNotice notice, int value) {
        Notified(notice, value);
    };
    Set_Bar();
    for (int c = 0; c < 16; ++c) ShowCount(c);
    HighLightCat(state_.library.program.HighlightedCategory);
    ShowShownList();
    Lib_BNList_Click(0);
    PlaceMoveArrow();
    Activate();
}

Lib_PRG::~Lib_PRG() {
    state_.library.program.Notify = nullptr;
}

// ---- Building ----

void Lib_PRG::BuildPanel() {
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("SSPan"));
    panel_->setAttribute(Qt::WA_StyledBackground, true);
    auto* row = new QHBoxLayout(panel_);
    row->setContentsMargins(8, 5, 8, 5);
    row->setSpacing(10);
    sortC_ = new QCheckBox(QStringLiteral("Auto Sorting"), panel_);
    sortC_->setObjectName(QStringLiteral("SortC"));
    sortC_->setToolTip(QStringLiteral("Checking this allows you to sort Programs automaticaly by "
                                      "category when copied from the bank"));
    sortC_->setChecked(state_.library.program.AutoSorting);
    connect(sortC_, &QCheckBox::toggled, this,
            [this](bool on) { state_.library.program.AutoSorting = on; });
    autoWrite_ = new QCheckBox(QStringLiteral("Auto write"), panel_);
    autoWrite_->setObjectName(QStringLiteral("AutoWrite"));
    autoWrite_->setToolTip(QStringLiteral("Checking this allows you to write when you click send"));
    autoWrite_->setChecked(state_.library.program.AutoWrite);
    connect(autoWrite_, &QCheckBox::toggled, this,
            [this](bool on) { state_.library.program.AutoWrite = on; });
    // The buttons are labels: an ampersand would show as itself, not underline a letter.
    const QString captions[] = {QStringLiteral("File"), QStringLiteral("Add Current Program"),
                                QStringLiteral("Edit")};
    for (int i = 0; i < 3; ++i) {
        auto* button = new Panel3D(captions[i], panel_);
        button->setObjectName(QStringLiteral("mnpFile_%1").arg(i));
        mnpFile_[static_cast<size_t>(i)] = button;
    }
    connect(mnpFile_[0], &Panel3D::Click, this, [this] {
        fileMenu_->popup(mnpFile_[0]->mapToGlobal(QPoint(0, mnpFile_[0]->height())));
    });
    connect(mnpFile_[1], &Panel3D::Click, this, [this] { AddCurrentProgram(state_); });
    connect(mnpFile_[2], &Panel3D::Click, this, [this] {
        UpdateEditMenu();
        editMenu_->popup(mnpFile_[2]->mapToGlobal(QPoint(0, mnpFile_[2]->height())));
    });
    row->addWidget(mnpFile_[0]);
    row->addWidget(mnpFile_[2]);
    row->addWidget(mnpFile_[1]);
    row->addSpacing(12);
    row->addWidget(sortC_);
    row->addWidget(autoWrite_);
    row->addStretch(1);
}

void Lib_PRG::BuildCategories() {
    catColumn_ = new QWidget(this);
    catColumn_->setObjectName(QStringLiteral("CatColumn"));
    catColumn_->setAttribute(Qt::WA_StyledBackground, true);
    catColumn_->setFixedWidth(176);
    catLabel_ = new QLabel(catColumn_);
    catLabel_->setObjectName(QStringLiteral("CatLabel"));
    catLabel_->setGeometry(0, 2, 176, 22);
    for (int i = 0; i < 16; ++i) {
        const int top = 28 + i * CategoryRowPixels;
        auto* label = new ClickLabel(QString(), catColumn_);
        label->setGeometry(0, top, 136, CategoryRowPixels - 2);
        label->setCursor(Qt::PointingHandCursor);
        connect(label, &ClickLabel::Click, this, [this, i](QPoint) { ShowProgramCategory(state_, i); });
        catN_[static_cast<size_t>(i)] = label;
        auto* count = new QLabel(QStringLiteral("0"), catColumn_);
        count->setObjectName(QStringLiteral("CatNu"));
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        count->setGeometry(136, top, 34, CategoryRowPixels - 2);
        catNu_[static_cast<size_t>(i)] = count;
    }
    catColumn_->setMinimumHeight(28 + 16 * CategoryRowPixels + 4);

    image3_ = new QWidget(this);
    image3_->setObjectName(QStringLiteral("Image3"));
    image3_->setAttribute(Qt::WA_StyledBackground, true);
    image3_->setFixedWidth(StripPixels);
    image3_->setToolTip(QStringLiteral("Point the arrow at a category, then click it to move the "
                                       "selected programs there"));
    image3_->installEventFilter(this);
    ssArr_ = new QToolButton(image3_);
    ssArr_->setObjectName(QStringLiteral("SSArr"));
    ssArr_->setArrowType(Qt::LeftArrow);
    ssArr_->setGeometry(1, 0, StripPixels - 2, CategoryRowPixels - 4);
    connect(ssArr_, &QToolButton::clicked, this, &Lib_PRG::MoveArrowClicked);
}

void Lib_PRG::BuildGrids() {
    gridX_ = new LibraryGrid({QStringLiteral("No."), QString(), QStringLiteral("Cat"),
                              QStringLiteral("Send")},
                             {}, this);
    gridX_->setObjectName(QStringLiteral("GridX"));
    gridX_->setIconSize(QSize(16, 14));
    gridX_->AcceptRecordDrags({QString::fromLatin1(BankGrid::ProgramCellMimeType),
                               QString::fromLatin1(DraggedRecordsMimeType)});
    connect(gridX_, &LibraryGrid::CellClicked, this, &Lib_PRG::GridCellClicked);
    connect(gridX_, &LibraryGrid::CellDoubleClicked, this, &Lib_PRG::GridCellDoubleClicked);
    connect(gridX_, &LibraryGrid::RightPressed, this, [this](QPoint at) {
        UpdateEditMenu();
        editMenu_->popup(at);
    });
    connect(gridX_, &LibraryGrid::ExchangeHover, this, [this](int from, int to) {
        stat_->setText(QStringLiteral(" ") + gridX_->Text(from, 1) + QStringLiteral(" <-> ") +
                       gridX_->Text(to, 1));
    });
    connect(gridX_, &LibraryGrid::ExchangeEnded, this, [this] { stat_->clear(); });
    connect(gridX_, &LibraryGrid::RowsExchanged, this,
            [this](int from, int to) { ExchangeLibraryRows(state_, from, to); });
    connect(gridX_, &LibraryGrid::RecordsDropped, this, [this](const QString&) {
        std::vector<Bytes> dragged = std::move(state_.DraggedRecords);
        state_.DraggedRecords.clear();
        if (!dragged.empty()) SortItOut(dragged);
    });
    connect(gridX_, &LibraryGrid::FilesDropped, this,
            [this](const QStringList& paths) { Load_Lib_Files(paths.first().toStdString()); });

    ssCommand1_[0] = new QToolButton(this);
    ssCommand1_[0]->setArrowType(Qt::LeftArrow);
    ssCommand1_[0]->setToolTip(QStringLiteral("Add the selected bank programs to the library"));
    connect(ssCommand1_[0], &QToolButton::clicked, this, &Lib_PRG::AddSelectionToLib);
    ssCommand1_[1] = new QToolButton(this);
    ssCommand1_[1]->setArrowType(Qt::RightArrow);
    ssCommand1_[1]->setToolTip(QStringLiteral("Write the selected library programs into the bank"));
    connect(ssCommand1_[1], &QToolButton::clicked, this, &Lib_PRG::WriteSelectionPrg);
    for (int i = 0; i < 2; ++i) {
        ssCommand1_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("SSCommand1_%1").arg(i));
        ssCommand1_[static_cast<size_t>(i)]->setFixedSize(30, 34);
    }

    pBnCom_ = new Panel3D(QStringLiteral("Bank A"), this);
    pBnCom_->setObjectName(QStringLiteral("PBnCom"));
    pBnCom_->setToolTip(QStringLiteral("Show Program Banks"));
    pBnCom_->setAlignment(Qt::AlignCenter);
    connect(pBnCom_, &Panel3D::Click, this, &Lib_PRG::Lib_PBnCom_Click);

    prGrid_ = new QTableWidget(0, 6, this);
    prGrid_->setObjectName(QStringLiteral("PrGrid"));
    prGrid_->horizontalHeader()->hide();
    prGrid_->verticalHeader()->hide();
    prGrid_->verticalHeader()->setDefaultSectionSize(19);
    prGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    prGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    prGrid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    prGrid_->setShowGrid(false);
    prGrid_->setAlternatingRowColors(true);
    prGrid_->setIconSize(QSize(16, 14));
    prGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int width = 20;
    for (int c = 0; c < 6; ++c) {
        const int pixels = std::max(Pixels(BankColumns[c]), BankColumnMinimum[c]);
        prGrid_->setColumnWidth(c, pixels);
        width += pixels;
    }
    prGrid_->setColumnHidden(3, true);
    prGrid_->setColumnHidden(4, true);
    prGrid_->setFixedWidth(width);
    pBnCom_->setFixedWidth(width);
    connect(prGrid_, &QTableWidget::cellClicked, this, &Lib_PRG::BankGridClicked);

    bnList_ = new QListWidget(this);
    bnList_->setObjectName(QStringLiteral("BNList"));
    bnList_->hide();
    bnList_->installEventFilter(this);
    connect(bnList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int index = bnList_->row(item);
        bnList_->hide();
        Lib_BNList_Click(index);
    });
}

QAction* Lib_PRG::AddEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                          std::function<void()> run) {
    QAction* action = AddMenuEntry(menu, caption, shortcut, this, std::move(run));
    entries_[MenuEntryPath(menu, caption)] = action;
    return action;
}

void Lib_PRG::BuildMenus() {
    fileMenu_ = new QMenu(QStringLiteral("&File"), this);
    AddEntry(fileMenu_, QStringLiteral("&New"), {}, [this] { New(); });
    AddEntry(fileMenu_, QStringLiteral("&Load Library"), QStringLiteral("Ctrl+O"),
             [this] { LoadLibrary(); });
    AddEntry(fileMenu_, QStringLiteral("Import Programs"), QStringLiteral("Ctrl+I"),
             [this] { Import(); });
    QMenu* from = fileMenu_->addMenu(QStringLiteral("Load Programs &From"));
    std::vector<QAction*> fromEntries;
    const std::vector<std::string> banks = ProgramLibraryBankMenu(state_);
    for (size_t b = 0; b < banks.size(); ++b)
        fromEntries.push_back(AddEntry(from, Text(banks[b]), {}, [this, b] {
            LoadProgramsFromBank(state_, static_cast<int>(b));
        }));
    fromEntries.push_back(from->addSeparator());
    fromEntries.push_back(AddEntry(from, QStringLiteral("All RAM Banks"), {},
                                   [this] { LoadProgramsFromAllRamBanks(state_); }));
    // The sixth entry serves only the model it was made for.
    if (state_.model.ModelCode != 99 && fromEntries.size() > 5) fromEntries[5]->setEnabled(false);
    AddEntry(fileMenu_, QStringLiteral("Save"), QStringLiteral("Ctrl+S"), [this] { Save(); });
    AddEntry(fileMenu_, QStringLiteral("&Save Library As..."), {}, [this] { SaveAs(); });
    fileMenu_->addSeparator();
    AddEntry(fileMenu_, QStringLiteral("&Exit"), {}, [this] { hide(); });

    editMenu_ = new QMenu(QStringLiteral("&Edit"), this);
    AddEntry(editMenu_, QStringLiteral("&Copy"), QStringLiteral("Ctrl+C"), [this] { Copy(); });
    AddEntry(editMenu_, QStringLiteral("&Paste Add"), QStringLiteral("Ctrl+V"),
             [this] { PasteToLib(); });
    AddEntry(editMenu_, QStringLiteral("C&ut"), QStringLiteral("Ctrl+X"), [this] { Cut(); });
    AddEntry(editMenu_, QStringLiteral("&Delete"), QStringLiteral("Shift+Del"),
             [this] { Delete(); });
    AddEntry(editMenu_, QStringLiteral("Sort"), {}, [this] { Sort(); });
}

QAction* Lib_PRG::MenuEntry(const QString& path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : it->second;
}

ClickLabel* Lib_PRG::CatN(int i) const {
    return i >= 0 && i < 16 ? catN_[static_cast<size_t>(i)] : nullptr;
}

QLabel* Lib_PRG::CatNu(int i) const {
    return i >= 0 && i < 16 ? catNu_[static_cast<size_t>(i)] : nullptr;
}

Panel3D* Lib_PRG::mnpFile(int i) const {
    return i >= 0 && i < 3 ? mnpFile_[static_cast<size_t>(i)] : nullptr;
}

QToolButton* Lib_PRG::SSCommand1(int i) const {
    return i >= 0 && i < 2 ? ssCommand1_[static_cast<size_t>(i)] : nullptr;
}

void Lib_PRG::UpdateEditMenu() {
    const LibraryEditMenuState menu = ProgramLibraryEditMenu(state_, gridX_->CurrentItemRow());
    QAction* paste = MenuEntry(QStringLiteral("&Edit/&Paste Add"));
    paste->setEnabled(menu.paste);
    paste->setText(Text(menu.pasteCaption) + QStringLiteral("\tCtrl+V"));
    for (const char* entry : {"&Edit/&Copy", "&Edit/C&ut", "&Edit/&Delete"})
        MenuEntry(QString::fromLatin1(entry))->setEnabled(menu.copy);
}

// ---- Public operations ----

bool Lib_PRG::Load_Lib_Files(const std::string& path) {
    return qorvane::Load_Lib_Files(state_, path);
}

void Lib_PRG::SortItOut(const std::vector<Bytes>& records) {
    qorvane::SortItOut(state_, records);
}

void Lib_PRG::AddSelectionToLib() {
    const int current = prGrid_->currentRow();
    if (current < 0 || prGrid_->rowCount() == 0) return;
    int end = current;
    for (const QTableWidgetSelectionRange& range : prGrid_->selectedRanges())
        if (current >= range.topRow() && current <= range.bottomRow())
            end = current == range.topRow() ? range.bottomRow() : range.topRow();
    std::vector<ItemPosition> positions;
    for (int r = std::min(current, end); r <= std::max(current, end); ++r)
        positions.push_back({prGrid_->item(r, 3)->text().toInt(), prGrid_->item(r, 4)->text().toInt()});
    qorvane::AddSelectionToLib(state_, positions);
}

void Lib_PRG::WriteSelectionPrg() {
    // Only into a bank: a category listing is no place to write to.
    const int bank = state_.library.program.BankGridBank;
    if (bank < 0) return;
    const int a = gridX_->CurrentItemRow(), b = gridX_->SelectionEndRow();
    if (a <= 0 || b <= 0) return;
    const int first = std::max(0, prGrid_->currentRow());
    const int last = std::min(127, first + std::abs(a - b));
    prGrid_->clearSelection();
    prGrid_->setRangeSelected(QTableWidgetSelectionRange(first, 0, last, 5), true);
    for (int slot : qorvane::WriteSelectionPrg(state_, a, b, bank, first)) RefreshBankRow(slot);
}

void Lib_PRG::PasteToLib() {
    if (reText_->isVisible()) return;
    qorvane::PasteToLib(state_);
}

void Lib_PRG::changecategory(int newCat) {
    qorvane::changecategory(state_, gridX_->CurrentItemRow(), newCat);
}

void Lib_PRG::HighLightCat(int index) {
    if (index < 0 || index > 15) return;
    for (int i = 0; i < 16; ++i) {
        QFont font = catN_[static_cast<size_t>(i)]->font();
        font.setBold(i == index);
        catN_[static_cast<size_t>(i)]->setFont(font);
    }
    catLabel_->setText(
        Text(state_.ProgramCategoryNames[static_cast<size_t>(index)]).trimmed().toUpper());
}

void Lib_PRG::Set_Bar() {
    gridX_->setHorizontalHeaderLabels({QStringLiteral("No."),
                                       Text(state_.model.ModelName) + QStringLiteral(" Programs"),
                                       QStringLiteral("Cat"), QStringLiteral("Send")});
    int width = Pixels(360);
    for (int c = 0; c < 4; ++c) {
        const int pixels = std::max(Pixels(LibraryColumns[c]), LibraryColumnMinimum[c]);
        gridX_->setColumnWidth(c, pixels);
        width += pixels;
    }
    gridX_->setMinimumWidth(width);
    // The name column takes what a wider window gives.
    gridX_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    gridX_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

void Lib_PRG::Lib_PBnCom_Click() {
    bnList_->clear();
    for (const std::string& entry : ProgramLibraryBankList(state_)) bnList_->addItem(Text(entry));
    const QPoint below = mapFromGlobal(pBnCom_->mapToGlobal(QPoint(0, pBnCom_->height())));
    bnList_->setGeometry(below.x(), below.y(), pBnCom_->width(),
                         std::min(height() - below.y() - 30, bnList_->count() * 19 + 6));
    bnList_->show();
    bnList_->raise();
    bnList_->setFocus(Qt::PopupFocusReason);
}

void Lib_PRG::Lib_BNList_Click(int index) {
    const LibraryBankChoice choice = ChooseLibraryBankEntry(state_, index);
    ProgramLibraryState& library = state_.library.program;
    switch (choice.kind) {
        case LibraryBankChoice::Kind::None:
            return;
        case LibraryBankChoice::Kind::Bank:
            library.BankGridBank = choice.bank;
            pBnCom_->SetCaption(Text(choice.caption));
            FillBankGrid(ProgramBankRows(state_, choice.bank));
            break;
        case LibraryBankChoice::Kind::Category:
            library.BankGridBank = -1;
            FillBankGrid(ProgramCategoryRows(state_, choice.category));
            break;
    }
}

void Lib_PRG::MENUSHORT(int key) {
    RunCommand(LibraryShortcutCommand(key));
}

// ---- Engine notices ----

void Lib_PRG::Notified(LibraryNotice notice, int value) {
    const ProgramLibraryState& library = state_.library.program;
    switch (notice) {
        case LibraryNotice::Status:
            stat_->setText(Text(library.StatusText));
            break;
        case LibraryNotice::Count:
            ShowCount(value);
            break;
        case LibraryNotice::RowAppended: {
            const int row = gridX_->AppendItemRow();
            FillProgramLibraryRow(row);
            gridX_->SetCurrentItemRow(row);
            break;
        }
        case LibraryNotice::ShownList:
            ShowShownList();
            break;
        case LibraryNotice::Highlight:
            HighLightCat(value);
            break;
        case LibraryNotice::Caption:
            setWindowTitle(Text(library.Caption));
            break;
    }
}

void Lib_PRG::ShowShownList() {
    const int current = gridX_->CurrentItemRow();
    gridX_->setUpdatesEnabled(false);
    const int count =
        state_.library.program.ProgramLibrary[static_cast<size_t>(
                                                    state_.library.program.ShownCategory & 15)]
            .Count();
    gridX_->SetItemCount(count);
    for (int row = 1; row <= count; ++row) FillProgramLibraryRow(row);
    if (current > 0) gridX_->SetCurrentItemRow(std::min(current, count));
    gridX_->setUpdatesEnabled(true);
}

void Lib_PRG::FillProgramLibraryRow(int row) {
    const Bytes* item = ShownLibraryItem(state_, row);
    if (!item) return;
    gridX_->SetText(row, 0, QString::number(row));
    gridX_->SetText(row, 1, Text(GetSpan(*item, 1, 16)));
    gridX_->SetText(row, 2, QString());
    gridX_->SetText(row, 3, QString());
    QTableWidgetItem* number = gridX_->item(row - 1, 0);
    number->setForeground(NumberColour);
    number->setTextAlignment(Qt::AlignCenter);
    QTableWidgetItem* send = gridX_->item(row - 1, 3);
    send->setForeground(SendText);
    send->setBackground(SendBack);
    send->setIcon(SendPicture());
    send->setTextAlignment(Qt::AlignCenter);
}

void Lib_PRG::ShowCount(int category) {
    if (category < 0) {
        for (int c = 0; c < 16; ++c) ShowCount(c);
        return;
    }
    if (category > 15) return;
    catNu_[static_cast<size_t>(category)]->setText(QString::number(
        state_.library.program.ProgramLibrary[static_cast<size_t>(category)].Count()));
}

// ---- Commands ----

void Lib_PRG::RunCommand(LibraryCommand command) {
    switch (command) {
        case LibraryCommand::None: break;
        case LibraryCommand::LoadLibrary: LoadLibrary(); break;
        case LibraryCommand::Import: Import(); break;
        case LibraryCommand::Save: Save(); break;
        case LibraryCommand::Copy: Copy(); break;
        case LibraryCommand::PasteAdd: PasteToLib(); break;
        case LibraryCommand::Cut: Cut(); break;
        case LibraryCommand::Delete: break;
    }
}

bool Lib_PRG::ChooseOpenName(std::string& name) {
    return ShowFileDialog(state_, this, 9, name, "open");
}

bool Lib_PRG::ChooseSaveName(std::string& name) {
    return ShowFileDialog(state_, this, 10, name, "save");
}

void Lib_PRG::New() {
    NewProgramLibrary(state_, [this](std::string& name) { return ChooseSaveName(name); });
}

void Lib_PRG::LoadLibrary() {
    if (reText_->isVisible()) return;
    LoadProgramLibrary(
        state_, [this](std::string& name) { return ChooseSaveName(name); },
        [this](std::string& name) { return ChooseOpenName(name); });
}

void Lib_PRG::Import() {
    if (reText_->isVisible()) return;
    ImportPrograms(state_, [this](std::string& name) { return ChooseOpenName(name); });
}

void Lib_PRG::Save() {
    SaveProgramLibrary(state_, [this](std::string& name) { return ChooseSaveName(name); });
}

void Lib_PRG::SaveAs() {
    std::string name = state_.library.program.LibraryFileName;
    if (!ChooseSaveName(name)) return;
    state_.library.program.LibraryFileName = name;
    Save();
}

void Lib_PRG::Copy() {
    if (reText_->isVisible()) return;
    CopyLibraryRows(state_, gridX_->CurrentItemRow(), gridX_->SelectionEndRow());
}

void Lib_PRG::Cut() {
    if (reText_->isVisible()) return;
    CutLibraryRows(state_, gridX_->CurrentItemRow(), gridX_->SelectionEndRow());
}

void Lib_PRG::Delete() {
    if (reText_->isVisible()) return;
    DeleteLibraryRowsOfShown(state_, gridX_->CurrentItemRow(), gridX_->SelectionEndRow());
}

void Lib_PRG::Sort() {
    SortShownCategory(state_);
}

// ---- Grid events ----

void Lib_PRG::GridCellClicked(int row, int column) {
    const Bytes* item = ShownLibraryItem(state_, row);
    if (!item || static_cast<long>(item->size()) != state_.model.ProgramRecordSize) return;
    if (column == 2) {
        const QRect cell = gridX_->visualItemRect(gridX_->item(row - 1, 2));
        PopUpCategoryMenu(state_, false, "l", gridX_->viewport()->mapToGlobal(cell.bottomLeft()),
                          this);
    } else if (column == 3) {
        SendLibraryItem(state_, row);
    }
}

void Lib_PRG::GridCellDoubleClicked(int row, int column) {
    if (column != 1) return;
    const Bytes* item = ShownLibraryItem(state_, row);
    if (!item || !ShowCellRenameBox(gridX_, reText_)) return;
    renaming_ = true;
    renameCategory_ = state_.library.program.ShownCategory;
    renameRow_ = row;
    renameItem_ = *item;
}

void Lib_PRG::FinishRename() {
    if (!renaming_) return;
    renaming_ = false;
    reText_->hide();
    RenameLibraryItem(state_, renameCategory_, renameRow_, renameItem_,
                      reText_->text().toLatin1().toStdString());
    gridX_->setFocus(Qt::OtherFocusReason);
}

void Lib_PRG::BankGridClicked(int row, int column) {
    if (column != 5 || row < 0) return;
    AuditionProgram(state_, prGrid_->item(row, 3)->text().toInt(),
                    prGrid_->item(row, 4)->text().toInt());
}

void Lib_PRG::FillBankGrid(const std::vector<CategoryListRow>& rows) {
    prGrid_->setUpdatesEnabled(false);
    prGrid_->clearContents();
    prGrid_->setRowCount(static_cast<int>(rows.size()));
    const QIcon send = SendPicture();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const CategoryListRow& row = rows[static_cast<size_t>(r)];
        auto* position = NewCell(Text(row.position));
        position->setForeground(QColor("#4a5678"));
        prGrid_->setItem(r, 0, position);
        prGrid_->setItem(r, 1, NewCell(Text(row.name)));
        prGrid_->setItem(r, 2, NewCell(Text(row.categoryName).trimmed()));
        prGrid_->setItem(r, 3, NewCell(QString::number(row.bank)));
        prGrid_->setItem(r, 4, NewCell(QString::number(row.number)));
        auto* cell = NewCell(QString());
        cell->setIcon(send);
        cell->setBackground(SendBack);
        prGrid_->setItem(r, 5, cell);
    }
    if (!rows.empty()) prGrid_->setCurrentCell(0, 1);
    prGrid_->setUpdatesEnabled(true);
}

void Lib_PRG::RefreshBankRow(int row) {
    const int bank = state_.library.program.BankGridBank;
    const std::vector<CategoryListRow> rows = ProgramBankRows(state_, bank);
    if (row < 0 || row >= static_cast<int>(rows.size()) || row >= prGrid_->rowCount()) return;
    prGrid_->item(row, 1)->setText(Text(rows[static_cast<size_t>(row)].name));
    prGrid_->item(row, 2)->setText(Text(rows[static_cast<size_t>(row)].categoryName).trimmed());
}

void Lib_PRG::MoveArrowTo(int y) {
    // The label whose extent holds the pointer's height is the target.
    for (int i = 0; i < 16; ++i) {
        const QRect label = catN_[static_cast<size_t>(i)]->geometry();
        if (y > label.top() && y < label.bottom() + 2) {
            state_.library.program.MoveTargetCategory = i;
            PlaceMoveArrow();
            return;
        }
    }
}

void Lib_PRG::PlaceMoveArrow() {
    // The strip and the category column lie side by side in one parent.
    const QRect label =
        catN_[static_cast<size_t>(state_.library.program.MoveTargetCategory & 15)]->geometry();
    ssArr_->move(1, label.top() + 1 + catColumn_->y() - image3_->y());
}

void Lib_PRG::MoveArrowClicked() {
    MoveRowsToCategory(state_, gridX_->CurrentItemRow(), gridX_->SelectionEndRow());
    sortC_->setChecked(state_.library.program.AutoSorting);
}

// ---- Window events ----

void Lib_PRG::Activate() {
    const auto [caption, enabled] = AutoWriteCaption(state_);
    autoWrite_->setText(Text(caption));
    autoWrite_->setEnabled(enabled);
    for (int i = 0; i < 16; ++i)
        catN_[static_cast<size_t>(i)]->setText(
            Text(state_.ProgramCategoryNames[static_cast<size_t>(i)]).trimmed());
    HighLightCat(state_.library.program.HighlightedCategory);
}

void Lib_PRG::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    PlaceMoveArrow();
}

void Lib_PRG::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    PlaceMoveArrow();
}

void Lib_PRG::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
    QMainWindow::changeEvent(event);
}

void Lib_PRG::closeEvent(QCloseEvent* event) {
    if (state_.shell.KeepLoadedFlags.Lib_PRG == 1) {
        event->ignore();
        hide();
        return;
    }
    // Unloaded at exit: the list file goes back to the program folder.
    UnloadProgramLibraryWindow(state_);
    QMainWindow::closeEvent(event);
}

void Lib_PRG::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        event->accept();
        return;
    }
    // Typed characters are swallowed: the router has already played or routed them.
    event->accept();
}

bool Lib_PRG::eventFilter(QObject* watched, QEvent* event) {
    if (watched == bnList_ && event->type() == QEvent::FocusOut) {
        bnList_->hide();
    } else if (watched == image3_ && (event->type() == QEvent::MouseButtonPress ||
                                      event->type() == QEvent::MouseMove)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            // The strip lies beside the labels: its heights are theirs.
            MoveArrowTo(mouse->position().toPoint().y() + image3_->y() - catColumn_->y());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace qorvane
