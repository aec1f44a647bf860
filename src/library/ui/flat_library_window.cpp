/*
 * Shows one flat library as a three-column table and turns menu, key and mouse input into engine
 * calls on it. Commands do not touch the table themselves: the engine changes the entries and
 * calls the library's Notify, which the window passes to the model, and the model tells the view
 * which rows to redraw. Rows are counted from 1 in the notices, the grid's row methods and the
 * engine calls, but from 0 in Qt's model indexes, so the code converts at that border. File names
 * and the question about saving are supplied to the engine as callbacks that open this window's
 * dialogs.
 */
#include "library/ui/flat_library_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "core/ui/message_windows.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_helpers.h"
#include "library/ui/library_grid.h"
#include "library/ui/library_style.h"
#include "library/unsaved_libraries.h"

namespace qorvane {

namespace {

// Divides the old window measures into pixels: the least height of 2000 twips becomes 133, the
// fraction being dropped.
constexpr int TwipsPerPixel = 15;

// The grid's columns in twips (number, label, Send), and the least pixels their texts need.
constexpr int ColumnTwips[] = {390, 4390, 510};
// At 15 twips to the pixel the number column's 390 twips are 26 pixels and the send column's 510
// are 34, both below the minimum given here; the label's 4390 give 292 and need none.
constexpr int ColumnMinimum[] = {40, 0, 46};

// The numbers and the header in blue, the send cells grey on silver.
const QColor NumberColour(0, 0, 0xC0);
const QColor SendText(0x80, 0x80, 0x80);
const QColor SendBack(0xC0, 0xC0, 0xC0);

// Style sheets write the :: of a namespaced class as two hyphens, so these selectors must follow
// any renaming of the classes or the namespace. ReText is the name handed to BuildRenameBox in the
// constructor.
constexpr const char* Style = R"(
qorvane--FlatLibraryBase { background: #14213d; }
qorvane--FlatLibraryGrid { background: #f4f6fb; color: #101828; border: 1px solid #1f2f6e;
    selection-background-color: #808080; selection-color: #ffffff; font-size: 9pt; }
qorvane--FlatLibraryGrid:focus { border: 1px solid #5b8cff; }
QHeaderView::section { background: #d5dcef; color: #0000c0; border: none;
                       border-right: 1px solid #b4bfdd; padding: 2px 4px; font-weight: bold; }
#ReText { background: #ffffff; color: #000000; border: 2px solid #5b8cff; }
QStatusBar { background: #0f1a33; color: #e8edff; }
QStatusBar QLabel { color: #e8edff; }
)";

}  // namespace

// ---- The model ----

FlatLibraryModel::FlatLibraryModel(AppState& state, FlatLibraryWindow& library, QObject* parent)
    : QAbstractTableModel(parent),
      state_(state),
      library_(library),
      rows_(static_cast<int>(library.Entries.size())) {}

// A valid parent is a cell, and cells of a flat table have no children. The count comes from rows_
// and not from the entries, because Qt must see the old count until a begin call has announced the
// change.
int FlatLibraryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int FlatLibraryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant FlatLibraryModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    // The test is against the entries themselves, not rows_: the two can differ while a change is
    // being announced, and this keeps the read inside the vector.
    if (!index.isValid() || row < 0 || row >= static_cast<int>(library_.Entries.size()))
        return {};
    switch (index.column()) {
        case 0:
            if (role == Qt::DisplayRole) return row;
            if (role == Qt::ForegroundRole) return NumberColour;
            if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
            break;
        case 1:
            if (role == Qt::DisplayRole)
                return NameText(
                    FlatLibraryLabel(library_, library_.Entries[static_cast<size_t>(row)]));
            break;
        case 2:
            if (role == Qt::DecorationRole) return SendPicture();
            if (role == Qt::ForegroundRole) return SendText;
            if (role == Qt::BackgroundRole) return SendBack;
            if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
            break;
    }
    // An empty value leaves the view its default for the roles not answered above.
    return {};
}

QVariant FlatLibraryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case 0: return QStringLiteral("No.");
        case 1:
            // The label's heading is worked out at each request from the application state, so it
            // is never stored; RefreshHeader makes the views ask again.
            return NameText(FlatLibraryHeader(state_, library_));
        case 2: return QStringLiteral("Send");
    }
    return {};
}

// Brings rows_ into line with a change of the library and announces it to the views. The row is
// 1-based: Inserted with row 3 and count 2 announces model rows 2 to 3, and a table of 5 rows then
// has 7. rows_ may change only between the begin and end calls, or the views lose track of their
// rows.
void FlatLibraryModel::Notified(FlatLibraryNotice notice, int row, int count) {
    const int entries = static_cast<int>(library_.Entries.size());
    switch (notice) {
        case FlatLibraryNotice::Inserted:
            beginInsertRows({}, row - 1, row + count - 2);
            rows_ += count;
            endInsertRows();
            // The numbers below are positions: shown again, not rewritten.
            if (row < rows_) emit dataChanged(index(row - 1, 0), index(rows_ - 1, 0));
            break;
        case FlatLibraryNotice::Removed:
            beginRemoveRows({}, row - 1, row + count - 2);
            rows_ -= count;
            endRemoveRows();
            // The row that followed the removed ones now stands at this position. Removing 2 rows
            // at row 3 of 5 leaves 3, so model row 2 is redrawn; when the tail was removed, row
            // exceeds rows_ and there is nothing to redraw.
            if (row <= rows_) emit dataChanged(index(row - 1, 0), index(rows_ - 1, 0));
            break;
        case FlatLibraryNotice::Changed:
            // Redraws all three columns of the one row; a row outside the table is ignored.
            if (row >= 1 && row <= rows_) emit dataChanged(index(row - 1, 0), index(row - 1, 2));
            break;
        case FlatLibraryNotice::Reset:
            beginResetModel();
            // A reset carries no usable difference, so the count is read afresh from the entries.
            rows_ = entries;
            endResetModel();
            break;
        // The caption belongs to the window, which handles this notice before it would reach the
        // model.
        case FlatLibraryNotice::Caption:
            break;
    }
}

void FlatLibraryModel::RefreshHeader() {
    emit headerDataChanged(Qt::Horizontal, 0, 2);
}

// ---- The grid ----

FlatGridView::FlatGridView(QAbstractItemModel* model, int currentColumn, QWidget* parent)
    : NavigationKeysOnly<QTableView>(parent), currentColumn_(currentColumn) {
    setModel(model);
    SetUpLibraryGrid(*this);
    setIconSize(QSize(16, 14));
}

int FlatGridView::CurrentItemRow() const {
    // The qualification is needed: inside the class the bare name finds this method, not the free
    // function.
    return qorvane::CurrentItemRow(*this);
}

int FlatGridView::SelectionEndRow() const {
    return qorvane::SelectionEndRow(*this);
}

void FlatGridView::SetCurrentItemRow(int row) {
    // Selecting a row also needs a column to hold the current cell; it is the one fixed at
    // construction, column 1 (the label) for FlatLibraryGrid.
    qorvane::SetCurrentItemRow(*this, row, currentColumn_);
}

QString FlatGridView::Text(int row, int column) const {
    // Rows run from 1 to the row count; outside that the text is empty.
    if (row < 1 || row > model()->rowCount()) return {};
    return model()->index(row - 1, column).data().toString();
}

FlatLibraryGrid::FlatLibraryGrid(FlatLibraryModel* model, QWidget* parent)
    : FlatGridView(model, 1, parent), events_(new LibraryGridEvents(this)) {}

// ---- The window ----

FlatLibraryBase::FlatLibraryBase(AppState& state, FlatLibraryWindow& library,
                                 const QString& thirdCaption, QWidget* parent)
    : LibraryListWindow(state, library.spec->loadFileKind, library.spec->saveFileKind, parent),
      library_(library) {
    // The window's own rules come second, so they win over equally specific ones of the command
    // strip.
    setStyleSheet(QString::fromLatin1(LibraryCommandStripStyle) + QString::fromLatin1(Style));
    setWindowTitle(QString::fromStdString(library_.Caption));
    // A window lower than 2000 twips is not made.
    setMinimumHeight(2000 / TwipsPerPixel);
    resize(440, 420);

    // The grid must exist before the layout, the rename box and the exchange events that use it.
    // The panels can come before the menus, since their handlers read the menu pointers at the
    // click.
    BuildPanel(thirdCaption);
    BuildGrid();
    body_ = new QHBoxLayout;
    body_->setContentsMargins(4, 4, 4, 4);
    body_->addWidget(gridX_);
    Column()->addLayout(body_, 1);

    BuildStatusLabel(QStringLiteral("Stat"), QString());
    BuildRenameBox(gridX_, QStringLiteral("ReText"), library_.spec->labelWidth);
    LibraryGridEvents* events = gridX_->Events();
    ShowExchanges(events, gridX_);
    connect(events, &LibraryGridEvents::RowsExchanged, this, [this](int from, int to) {
        StatusLabel()->clear();
        ExchangeFlatLibraryRows(state_, library_, from, to);
    });

    BuildMenus();
    // Set after the model is built, because each notice other than a caption goes straight to it.
    // The library has a single Notify, so another window on the same library would replace this
    // one as its receiver.
    library_.Notify = [this](FlatLibraryNotice notice, int row, int count) {
        Notified(notice, row, count);
    };
    Set_Bar();
}

FlatLibraryBase::~FlatLibraryBase() {
    // The library is held by reference and can outlive the window; its callback captures this
    // window and must not be called afterwards.
    library_.Notify = nullptr;
}

void FlatLibraryBase::BuildPanel(const QString& thirdCaption) {
    panelRow_ = BuildCommandStrip({QStringLiteral("File"), QStringLiteral("Edit"), thirdCaption}, 10);
    for (int i = 0; i < 3; ++i) panelRow_->addWidget(mnpFile(i));
    panelRow_->addStretch(1);
    connect(mnpFile(0), &Panel3D::Click, this, [this] { PopUpBelow(fileMenu_, 0); });
    connect(mnpFile(1), &Panel3D::Click, this, [this] {
        // The entries are enabled afresh at each opening, as what is allowed depends on the
        // current row and on the state at that moment.
        UpdateEditMenu();
        PopUpBelow(editMenu_, 1);
    });
    connect(mnpFile(2), &Panel3D::Click, this, [this] { ThirdButton(); });
}

void FlatLibraryBase::BuildGrid() {
    model_ = new FlatLibraryModel(state_, library_, this);
    gridX_ = new FlatLibraryGrid(model_, this);
    gridX_->setObjectName(QStringLiteral("GridX"));
    LibraryGridEvents* events = gridX_->Events();
    connect(events, &LibraryGridEvents::CellClicked, this, &FlatLibraryBase::GridCellClicked);
    connect(events, &LibraryGridEvents::CellDoubleClicked, this,
            &FlatLibraryBase::GridCellDoubleClicked);
    ConnectEditMenu(events);
    connect(events, &LibraryGridEvents::FilesDropped, this, [this](const QStringList& paths) {
        // Of several dropped files the first is taken; first() requires that the list is not
        // empty.
        DropFlatLibraryFile(state_, library_, paths.first().toStdString(),
                            [this](std::string& name) { return ChooseSaveName(name); });
    });
}

void FlatLibraryBase::BuildMenus() {
    BuildListMenus(QStringLiteral("Del"), [] {});
}

FlatLibraryEditMenuState FlatLibraryBase::EditMenuState() const {
    return FlatLibraryEditMenu(state_, library_, gridX_->CurrentItemRow());
}

void FlatLibraryBase::UpdateEditMenu() {
    const FlatLibraryEditMenuState menu = EditMenuState();
    // Entries are looked up by their menu path, ampersands included, so a changed caption must be
    // changed here too.
    MenuEntry(QStringLiteral("&Edit/&Paste Add"))->setEnabled(menu.paste);
    MenuEntry(QStringLiteral("&Edit/&Copy"))->setEnabled(menu.copy);
    for (const char* entry : {"&Edit/C&ut", "&Edit/&Delete"})
        MenuEntry(QString::fromLatin1(entry))->setEnabled(menu.cutDelete);
    MenuEntry(QStringLiteral("&Edit/Sort"))->setEnabled(menu.sort);
}

// ---- Public operations ----

bool FlatLibraryBase::Load_Lib_Files(const std::string& path) {
    return qorvane::Load_Lib_Files(state_, library_, path);
}

void FlatLibraryBase::PasteToLib() {
    // Keys can bring a command here without the menu having been opened, so the permission is
    // tested again and not left to the greyed entry.
    if (RenameBoxOpen() || !CommandAllowed(LibraryCommand::PasteAdd)) return;
    // The engine returns the row to make current; MakeCurrent ignores anything below 1, which
    // leaves the current row as it was.
    MakeCurrent(qorvane::PasteToLib(state_, library_, gridX_->CurrentItemRow()));
}

void FlatLibraryBase::Set_Bar() {
    SizeLibraryColumns(*gridX_, ColumnTwips, ColumnMinimum);
    model_->RefreshHeader();
}

int FlatLibraryBase::RouterId() const {
    return library_.spec->routerId;
}

// Translates the key into a library command and runs it the same way as any other command.
void FlatLibraryBase::MENUSHORT(int key) {
    RunCommand(FlatLibraryShortcutCommand(key));
}

void FlatLibraryBase::MakeCurrent(int row) {
    if (row >= 1) gridX_->SetCurrentItemRow(row);
}

// ---- Engine notices ----

void FlatLibraryBase::Notified(FlatLibraryNotice notice, int row, int count) {
    if (notice == FlatLibraryNotice::Caption) {
        setWindowTitle(QString::fromStdString(library_.Caption));
        return;
    }
    model_->Notified(notice, row, count);
}

// ---- Commands ----

void FlatLibraryBase::New() {
    // The engine gets the dialog as a callback and asks for a name if it needs one; the name is
    // passed by reference so that the dialog can fill it in.
    NewFlatLibrary(state_, library_, [this](std::string& name) { return ChooseSaveName(name); });
}

void FlatLibraryBase::LoadLibrary() {
    if (RenameBoxOpen()) return;
    LoadFlatLibrary(
        state_, library_, [this](std::string& name) { return ChooseSaveName(name); },
        [this](std::string& name) { return ChooseOpenName(name); });
}

void FlatLibraryBase::Save() {
    SaveFlatLibrary(state_, library_, [this](std::string& name) { return ChooseSaveName(name); });
}

void FlatLibraryBase::SaveAs() {
    // The name chosen becomes the library's file name before the save; when the choice is given
    // up, nothing is saved.
    if (ChooseNewName(library_.LibraryFileName)) Save();
}

void FlatLibraryBase::Copy() {
    if (RenameBoxOpen()) return;
    CopyFlatLibraryRows(state_, library_, gridX_->CurrentItemRow(), gridX_->SelectionEndRow());
}

void FlatLibraryBase::Cut() {
    if (RenameBoxOpen() || !CommandAllowed(LibraryCommand::Cut)) return;
    // Passes the current row and the end of the selection as the range. The table is not updated
    // here but by the notices that the engine sends.
    CutFlatLibraryRows(state_, library_, gridX_->CurrentItemRow(), gridX_->SelectionEndRow());
}

void FlatLibraryBase::Delete() {
    if (RenameBoxOpen() || !CommandAllowed(LibraryCommand::Delete)) return;
    DeleteFlatLibraryRows(state_, library_, gridX_->CurrentItemRow(), gridX_->SelectionEndRow());
}

void FlatLibraryBase::Sort() {
    SortFlatLibrary(state_, library_);
}

// ---- Grid events ----

void FlatLibraryBase::GridCellClicked(int row, int column) {
    // Turns away clicks outside the entries, such as row 0, before the index is formed: row 3
    // reads Entries[2].
    if (row < 1 || row > static_cast<int>(library_.Entries.size())) return;
    // Runs for a click in any column; the send below is for column 2 alone.
    EntryClicked(row);
    if (column != 2) return;
    // A copy: the send may reach windows that change the library.
    const Bytes entry = library_.Entries[static_cast<size_t>(row - 1)];
    SendEntry(entry);
}

void FlatLibraryBase::GridCellDoubleClicked(int row, int column) {
    if (column != 1 || row < 1) return;
    // The box is answered later, and the entry is remembered by its row number. Paste, cut, delete
    // and load therefore return early while the box is open, since moved rows would make the
    // number point at another entry.
    OpenRenameBox([this, row](const std::string& name) {
        RenameFlatLibraryEntry(state_, library_, row, name);
    });
}

// ---- Window events ----

void FlatLibraryBase::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The model name may have changed since the window was made.
    model_->RefreshHeader();
}

bool FlatLibraryBase::KeptLoaded() const {
    return FlatLibraryKeepLoadedFlag(state_, library_) == 1;
}

bool FlatLibraryBase::OfferUnsavedChanges() {
    // The question and the save dialog both belong to this window, so it must still exist when the
    // offer is made.
    return OfferUnsavedFlatLibrary(
        state_, library_, [this](const std::string& text) { return AskToSave(text, this); },
        [this](std::string& name) { return ChooseSaveName(name); });
}

void FlatLibraryBase::Unload() {
    // Unloaded at exit: the list file goes back to the program folder.
    UnloadFlatLibraryWindow(state_, library_);
}

}  // namespace qorvane
