/*
 * Builds the effect library window around two tables that read shared state: the library grid on
 * the left and the listed source entries on the right. The bank buttons, the file button and
 * dropped files replace the source list through `AppState`, whose `Notify` callback leads to
 * `SourceListed`, which redraws the right side. Entries move left by drag and drop, where the MIME
 * type tells one row from the whole list. Both grids count rows from 1, with 0 meaning no current
 * row, while the entry vectors count from 0. `SourceGridActive` remembers which grid had the focus
 * last, so that Copy acts on that one.
 */
#include "library/ui/phan_fx.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDropEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "core/files/file_kinds.h"
#include "core/ui/file_dialog.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_helpers.h"
#include "library/effect_library.h"
#include "library/ui/library_grid.h"

namespace qorvane {

namespace {

// Converts twip measures to pixels with integer division, so fractions are dropped: 300 twips give
// 20 pixels, and 2000 give 133.
constexpr int TwipsPerPixel = 15;
// A press this near the Multi Effects grid's left edge drags its current row.
constexpr int DragEdgePixels = 300 / TwipsPerPixel;
// The Multi Effects grid's columns (label, Send) in pixels: the label column is wider than the
// instrument's own 2200 twips, so that the name and the insert effect after the number show.
constexpr int SourceColumns[] = {330, 46};
// The library's label column is never narrower than 2000 twips.
constexpr int LeastLabelColumn = 2000 / TwipsPerPixel;

// What the drags from the Multi Effects side carry: its current row, or every listed entry.
constexpr const char* SourceRowMimeType = "application/x-qorvane-effect-source-row";
constexpr const char* SourceAllMimeType = "application/x-qorvane-effect-source-all";

const QColor HeaderBlue(0, 0, 0xC0);
const QColor SendText(0x80, 0x80, 0x80);
const QColor SendBack(0xC0, 0xC0, 0xC0);

// The current cell: grey in the grid that has the focus, light grey in the other. The two grid
// captions are picked by a property of their own: a message box over the window has a label
// named "label" too, which must keep its dark text on the box's light ground.
constexpr const char* Style = R"(
qorvane--PhanFX QLabel[gridCaption="true"] { color: #e8edff; font-weight: bold; padding: 2px 0; }
qorvane--EffectSourceGrid { background: #f4f6fb; color: #101828; border: 1px solid #1f2f6e;
    selection-background-color: #808080; selection-color: #ffffff; font-size: 9pt; }
qorvane--EffectSourceGrid:focus { border: 1px solid #5b8cff; }
qorvane--FlatLibraryGrid:!focus, qorvane--EffectSourceGrid:!focus {
    selection-background-color: #c0c0c0; selection-color: #101828; }
#BkPanel { background: #1b2b52; border: 1px solid #34508f; border-radius: 4px; }
#BkPanel QLabel { color: #c9d3f5; }
#BkPanel QLabel[fxlab="true"] { background: #0f1a33; color: #9fe0a8; border: 1px solid #34508f;
    padding: 2px 4px; font-family: monospace; }
#BkPanel QCheckBox { color: #e8edff; spacing: 6px; }
#BkPanel qorvane--Panel3D { background: #2b4384; color: #f2f5ff; border: 1px solid #4763b3;
    border-radius: 3px; padding: 2px 6px; min-width: 14px; qproperty-alignment: AlignCenter; }
#BkPanel qorvane--Panel3D:hover { background: #35519c; }
#SendDestination { color: #c9d3f5; }
)";

}  // namespace

// ---- The listed entries as rows ----

EffectSourceModel::EffectSourceModel(AppState& state, QObject* parent)
    : QAbstractTableModel(parent), state_(state) {}

// The rows are counted from the shared list at each call, so the model holds no copy that could go
// stale. A valid parent yields 0 because the table has no child rows.
int EffectSourceModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(state_.library.EffectSource.Entries.size());
}

int EffectSourceModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

// Reads the shared list directly. The row check also covers an index made before the list became
// shorter, for which an empty value is returned instead of reading past the end.
QVariant EffectSourceModel::data(const QModelIndex& index, int role) const {
    const std::vector<Bytes>& entries = state_.library.EffectSource.Entries;
    if (!index.isValid() || index.row() >= static_cast<int>(entries.size())) return {};
    if (index.column() == 0) {
        // Span positions count from 1: the label takes positions 1 to EffectLabelSize, and the
        // effect system begins right after it.
        if (role == Qt::DisplayRole)
            return NameText(GetSpan(entries[static_cast<size_t>(index.row())], 1, EffectLabelSize));
        // The labels are fields of fixed width: they line up only in a fixed-pitch font.
        if (role == Qt::FontRole) return QFontDatabase::systemFont(QFontDatabase::FixedFont);
        return {};
    }
    // Column 1 looks the same in each row, a grey cell with the send picture, so from here on the
    // entry itself is not consulted.
    if (role == Qt::DecorationRole) return SendPicture();
    if (role == Qt::ForegroundRole) return SendText;
    if (role == Qt::BackgroundRole) return SendBack;
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
}

// Gives both columns blue captions. The first caption carries the model name, which is read from
// the state when the header is painted. Vertical headers stay empty.
QVariant EffectSourceModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::ForegroundRole) return HeaderBlue;
    if (role != Qt::DisplayRole) return {};
    return section == 0 ? NameText(state_.model.ModelName + " Effect System")
                        : QStringLiteral("Send");
}

// Nothing stands between the two calls because the shared list has already changed by then. The
// reset makes the attached view drop its current cell and selection, so a caller that needs a
// current row must set it again.
void EffectSourceModel::Reset() {
    beginResetModel();
    endResetModel();
}

// ---- The Multi Effects grid ----

EffectSourceGrid::EffectSourceGrid(EffectSourceModel* model, QWidget* parent)
    : FlatGridView(model, 0, parent) {
    // Qt's model rows count from 0 and the window's rows from 1, so a click on the top entry
    // reports row 1.
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit CellClicked(index.row() + 1, index.column()); });
}

// Handles the mouse and drop events of the viewport before the table does. Returning true keeps an
// event from the base class; a break lets the table do its normal work afterwards, such as making
// the pressed row current.
bool EffectSourceGrid::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The right press is consumed here, so the table does not change the current row or
            // the selection before the menu opens.
            if (mouse->button() == Qt::RightButton) {
                setFocus(Qt::MouseFocusReason);
                emit RightPressed(mouse->globalPosition().toPoint());
                return true;
            }
            // Arms a drag when the left button goes down within the first 20 pixels: x = 19 arms
            // it, x = 20 does not. The press still reaches the table, so the pressed row is the
            // current one when the drag starts.
            pressedAt_ = mouse->position().toPoint();
            dragArmed_ = mouse->button() == Qt::LeftButton && pressedAt_.x() < DragEdgePixels;
            break;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The held button is tested again in case the release went elsewhere. The distance
            // test keeps a slightly shaky click from turning into a drag.
            if (dragArmed_ && (mouse->buttons() & Qt::LeftButton) &&
                (mouse->position().toPoint() - pressedAt_).manhattanLength() >=
                    QApplication::startDragDistance()) {
                // Disarmed before the signal, because the connected slot runs the whole drag
                // before it returns and the release may never arrive here.
                dragArmed_ = false;
                emit DragStarted();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            dragArmed_ = false;
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // One cast serves both cases, since QDragEnterEvent derives from QDragMoveEvent. Data
            // without URLs is refused, which also keeps this grid's own record drags from being
            // dropped back on it.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (drag->mimeData()->hasUrls())
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // URLs that are not local files are skipped. The signal is sent only with at least one
            // path, and the receiver relies on that when it takes the first.
            QStringList paths;
            for (const QUrl& url : drop->mimeData()->urls())
                if (url.isLocalFile()) paths << url.toLocalFile();
            drop->acceptProposedAction();
            if (!paths.isEmpty()) emit FilesDropped(paths);
            return true;
        }
        default:
            break;
    }
    return QTableView::viewportEvent(event);
}

// ---- The window ----

PhanFX::PhanFX(AppState& state, QWidget* parent)
    : FlatLibraryBase(
          state, state.library.EffectLibrary,
          NameText(EffectDestinationCaption(state.library.EffectSource.SendDestination)), parent),
      source_(state.library.EffectSource) {
    setObjectName(QStringLiteral("PhanFX"));
    // Appended to the style the base class has set, so its rules stay in force and these come
    // after them.
    setStyleSheet(styleSheet() + QString::fromLatin1(Style));
    setMinimumHeight(2610 / TwipsPerPixel);
    resize(900, 600);

    auto* destination = new QLabel(QStringLiteral("Send Destination:"), this);
    destination->setObjectName(QStringLiteral("SendDestination"));
    PanelRow()->insertWidget(2, destination);
    DestinationButton()->setToolTip(QStringLiteral("What a Send puts into the edited sound"));
    // The grids, the caption and the panel do not exist before BuildSourceSide has run; the event
    // filters and the first SourceListed below depend on them.
    BuildDestinationMenu();
    BuildSourceSide();

    // The library grid takes just the two record types that SourceDragData produces. The type is
    // all that DropOnLibrary receives.
    GridX()->Events()->AcceptRecordDrags(
        {QString::fromLatin1(SourceRowMimeType), QString::fromLatin1(SourceAllMimeType)});
    connect(GridX()->Events(), &LibraryGridEvents::RecordsDropped, this, &PhanFX::DropOnLibrary);
    GridX()->installEventFilter(this);
    gridY_->installEventFilter(this);
    label_->installEventFilter(this);

    // Set after the right side is built, because SourceListed uses the grid, its model and the
    // caption. The direct call at the end shows entries that were listed before this window
    // existed.
    source_.Notify = [this] { SourceListed(); };
    LoadFlatLibraryWindow(state_, library_);
    SourceListed();
}

PhanFX::~PhanFX() {
    // The callback captures this window while the list belongs to the application state, so
    // leaving it set would let a later notification call into a destroyed object.
    source_.Notify = nullptr;
}

void PhanFX::BuildSourceSide() {
    // The library grid under its caption on the left ...
    Body()->removeWidget(GridX());
    // Taking the grid out of the body layout neither deletes nor reparents it, so it can go into
    // the new column. That column has stretch 1 and the right one has 0, so extra width goes to
    // the library.
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    auto* listCaption = new QLabel(QStringLiteral("Effect List:"), this);
    listCaption->setObjectName(QStringLiteral("ListCaption"));
    listCaption->setProperty("gridCaption", true);
    left->addWidget(listCaption);
    left->addWidget(GridX(), 1);
    Body()->addLayout(left, 1);
    Body()->setSpacing(8);

    // ... the Multi Effects grid and the panel under it on the right.
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("label"));
    label_->setProperty("gridCaption", true);
    right->addWidget(label_);
    sourceModel_ = new EffectSourceModel(state_, this);
    gridY_ = new EffectSourceGrid(sourceModel_, this);
    gridY_->setObjectName(QStringLiteral("GridY"));
    right->addWidget(gridY_, 1);
    connect(gridY_, &EffectSourceGrid::CellClicked, this, &PhanFX::SourceCellClicked);
    connect(gridY_, &EffectSourceGrid::DragStarted, this, [this] { StartDrag(false); });
    connect(gridY_, &EffectSourceGrid::RightPressed, this, [this](QPoint at) {
        // The source side is marked active before the menu is updated, so that its entries, and a
        // Copy chosen from it, apply to the grid under the mouse.
        SetSourceGridActive(true);
        UpdateEditMenu();
        EditMenu()->popup(at);
    });
    connect(gridY_, &EffectSourceGrid::FilesDropped, this,
            [this](const QStringList& paths) { Load_FX_Files(paths.first().toStdString()); });

    bkPanel_ = new QFrame(this);
    bkPanel_->setObjectName(QStringLiteral("BkPanel"));
    auto* panel = new QGridLayout(bkPanel_);
    panel->setContentsMargins(8, 6, 8, 6);
    panel->setHorizontalSpacing(4);
    panel->setVerticalSpacing(5);
    // Makes one panel button with its object name and tool tip. The callers place it in a layout
    // and connect its click.
    auto button = [this](const QString& caption, const QString& tip, const QString& name) {
        auto* b = new Panel3D(caption, bkPanel_);
        b->setObjectName(name);
        b->setToolTip(tip);
        return b;
    };
    auto* programs = new QHBoxLayout;
    programs->setSpacing(4);
    programs->addWidget(new QLabel(QStringLiteral("Programs"), bkPanel_));
    programs->addStretch(1);
    const char* const programCaptions[] = {"A", "B", "C", "D", "G"};
    // The index is both the button's place and the bank number passed on: A to D are 0 to 3 and G
    // is 4. It is captured by value, since the loop variable is gone when a click arrives.
    for (int i = 0; i < 5; ++i) {
        bnCom_[static_cast<size_t>(i)] =
            button(QString::fromLatin1(programCaptions[i]),
                   NameText(EffectBankToolTip(EffectBankKind::Program, i)),
                   QStringLiteral("BnCom_%1").arg(i));
        programs->addWidget(bnCom_[static_cast<size_t>(i)]);
        connect(bnCom_[static_cast<size_t>(i)], &Panel3D::Click, this,
                [this, i] { ListEffectBank(state_, EffectBankKind::Program, i); });
    }
    panel->addLayout(programs, 0, 0);
    auto* combinations = new QHBoxLayout;
    combinations->setSpacing(4);
    combinations->addWidget(new QLabel(QStringLiteral("Combis"), bkPanel_));
    combinations->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        bcCom_[static_cast<size_t>(i)] = button(
            QString(QChar('A' + i)), NameText(EffectBankToolTip(EffectBankKind::Combination, i)),
            QStringLiteral("BcCom_%1").arg(i));
        combinations->addWidget(bcCom_[static_cast<size_t>(i)]);
        connect(bcCom_[static_cast<size_t>(i)], &Panel3D::Click, this,
                [this, i] { ListEffectBank(state_, EffectBankKind::Combination, i); });
    }
    bfCom_ = button(QStringLiteral("File"), QStringLiteral("Insert FX from File"),
                    QStringLiteral("BfCom"));
    combinations->addSpacing(10);
    combinations->addWidget(bfCom_);
    connect(bfCom_, &Panel3D::Click, this, [this] {
        FileDialogSpec spec;
        spec.title = "Insert FX from File";
        spec.filter = "All files (*.*)|*.*|";
        std::string path;
        if (ShowFileDialog(state_, this, spec, path)) Load_FX_Files(path);
    });
    panel->addLayout(combinations, 1, 0);
    // The three labels take grid rows 2 to 4, between the two rows of bank buttons and the bottom
    // row at 5. Their order must match the texts that ShowEntryEffectTypes writes by index.
    for (int i = 0; i < 3; ++i) {
        auto* lab = new QLabel(bkPanel_);
        lab->setObjectName(QStringLiteral("FXLab_%1").arg(i));
        lab->setProperty("fxlab", true);
        lab->setToolTip(QString::fromLatin1(i == 0 ? "Insert effect" : i == 1 ? "MFX 1" : "MFX 2"));
        fxLab_[static_cast<size_t>(i)] = lab;
        panel->addWidget(lab, 2 + i, 0);
    }
    auto* bottom = new QHBoxLayout;
    check4_ = new QCheckBox(QStringLiteral("Play Computer Keyboard "), bkPanel_);
    check4_->setObjectName(QStringLiteral("Check4"));
    check4_->setChecked(true);
    // The box takes no focus: the keys stay the window's while it is ticked.
    check4_->setFocusPolicy(Qt::NoFocus);
    bottom->addWidget(check4_);
    bottom->addStretch(1);
    ssCommand1_ = button(QStringLiteral("Exit"), {}, QStringLiteral("SSCommand1"));
    bottom->addWidget(ssCommand1_);
    // Hides the window instead of destroying it, so the callback into it stays valid.
    connect(ssCommand1_, &Panel3D::Click, this, [this] { hide(); });
    panel->addLayout(bottom, 5, 0);
    right->addWidget(bkPanel_);
    Body()->addLayout(right, 0);
    // Runs last because it sets widths on the grid, the caption and the panel, all created above.
    Set_BarBk();
}

void PhanFX::BuildDestinationMenu() {
    mnuDest_ = new QMenu(QStringLiteral("mnuDest"), this);
    const EffectDestinationMenu& menu = EffectDestinations();
    // Choosing a destination stores it in the shared list and renames the button; nothing is sent
    // yet. The menu actions hold copies of this lambda because it is local to the method.
    auto choose = [this](int destination) {
        source_.SendDestination = destination;
        DestinationButton()->SetCaption(NameText(EffectDestinationCaption(destination)));
    };
    mnuDest_->addAction(NameText(menu.system), this, [choose] { choose(0); });
    for (int unit = 0; unit < 3; ++unit) {
        QMenu* sub = mnuDest_->addMenu(NameText(menu.submenus[static_cast<size_t>(unit)]));
        for (int target = 0; target < 3; ++target) {
            // Number 0 is the system entry, and the nine submenu items follow as 1 to 9. For
            // example, unit 2 with target 1 gives 1 + 3 * 2 + 1 = 8.
            const int destination = 1 + 3 * unit + target;
            sub->addAction(
                NameText(menu.items[static_cast<size_t>(unit)][static_cast<size_t>(target)]), this,
                [choose, destination] { choose(destination); });
        }
    }
}

// ---- Public operations ----

bool PhanFX::Load_FX_Files(const std::string& path) {
    return qorvane::Load_FX_Files(state_, path);
}

void PhanFX::Set_BarBk() {
    // Fixes the right side at 24 + 330 + 46 = 400 pixels, shared by grid, caption and panel so
    // that their edges line up. The library's least width is summed likewise: its outer columns,
    // 133 pixels for the label and 24 extra.
    int width = 360 / TwipsPerPixel;
    for (int c = 0; c < 2; ++c) {
        gridY_->setColumnWidth(c, SourceColumns[c]);
        width += SourceColumns[c];
    }
    gridY_->setFixedWidth(width);
    bkPanel_->setFixedWidth(width);
    label_->setFixedWidth(width);
    gridY_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The library's label column takes the width the window gives, never less than its least.
    GridX()->setMinimumWidth(GridX()->columnWidth(0) + LeastLabelColumn + GridX()->columnWidth(2) +
                             360 / TwipsPerPixel);
}

void PhanFX::ShowEntryEffectTypes(const Bytes& entry) {
    // The three texts belong to one entry from either grid, so the labels show whichever entry was
    // clicked last.
    const std::array<std::string, 3> texts = EntryEffectTypes(state_, entry);
    for (int i = 0; i < 3; ++i)
        fxLab_[static_cast<size_t>(i)]->setText(NameText(texts[static_cast<size_t>(i)]));
}

// The keyboard box decides whether the window sees keys first. While the box has not been created
// yet, the answer is true, the same as its ticked starting state.
bool PhanFX::KeyPreview() const {
    return check4_ == nullptr || check4_->isChecked();
}

// An index outside the array gives a null pointer, here and in the two accessors below, so callers
// must check the result if their index can be out of range.
Panel3D* PhanFX::BnCom(int i) const {
    return i >= 0 && i < 5 ? bnCom_[static_cast<size_t>(i)] : nullptr;
}

Panel3D* PhanFX::BcCom(int i) const {
    return i >= 0 && i < 3 ? bcCom_[static_cast<size_t>(i)] : nullptr;
}

QLabel* PhanFX::FXLab(int i) const {
    return i >= 0 && i < 3 ? fxLab_[static_cast<size_t>(i)] : nullptr;
}

// Returns a new object that the caller must take over; StartDrag hands it to the QDrag. The data
// is the current row as decimal text, while the plain text is the caption for all entries or the
// label of the current row.
QMimeData* PhanFX::SourceDragData(bool all) const {
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(all ? SourceAllMimeType : SourceRowMimeType),
                  QByteArray::number(gridY_->CurrentItemRow()));
    data->setText(all ? label_->text() : gridY_->Text(gridY_->CurrentItemRow(), 0));
    return data;
}

// ---- The flat library's parts ----

void PhanFX::SendEntry(const Bytes& entry) {
    // The label is skipped: the effect system starts one position after it, and this span is all
    // that is sent.
    SendEffectSystem(state_, GetSpan(entry, EffectLabelSize + 1, EffectSystemSize));
}

void PhanFX::ThirdButton() {
    // Opens the destination menu directly under its button. `popup` returns at once, and the
    // choice arrives later through the menu's actions.
    Panel3D* button = DestinationButton();
    mnuDest_->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void PhanFX::EntryClicked(int row) {
    // The row counts from 1 and is not checked here, so the caller must pass the row of an
    // existing entry.
    ShowEntryEffectTypes(library_.Entries[static_cast<size_t>(row - 1)]);
}

FlatLibraryEditMenuState PhanFX::EditMenuState() const {
    // Both current rows are passed, since the state of the menu can depend on either grid.
    return EffectLibraryEditMenu(state_, GridX()->CurrentItemRow(), gridY_->CurrentItemRow());
}

bool PhanFX::CommandAllowed(LibraryCommand command) const {
    return EffectLibraryCommandAllowed(state_, command);
}

void PhanFX::Copy() {
    // With the library active, the base class does the copying. Otherwise the rows from the
    // current one to the end of the selection are copied from the source list, unless the rename
    // box is open, in which case nothing happens.
    if (source_.SourceGridActive == 0) {
        FlatLibraryBase::Copy();
        return;
    }
    if (ReText()->isVisible()) return;
    CopyEffectSourceRows(state_, gridY_->CurrentItemRow(), gridY_->SelectionEndRow());
}

// ---- The Multi Effects side ----

void PhanFX::SourceListed() {
    // Runs after each change of the source list. The grid is hidden while the model is reset and
    // shown again with the new rows, and the caption and tool tip are then taken from the same
    // list.
    gridY_->hide();
    sourceModel_->Reset();
    gridY_->show();
    label_->setText(NameText(source_.Caption));
    label_->setToolTip(QString::fromStdString(source_.ToolTip));
    // A listed row is current at once, so the caption can be dragged straight away.
    if (!source_.Entries.empty()) gridY_->SetCurrentItemRow(1);
}

void PhanFX::SourceCellClicked(int row, int column) {
    // Rows outside 1 to the number of entries are ignored, which also covers a click reported
    // after the list was emptied.
    if (row < 1 || row > static_cast<int>(source_.Entries.size())) return;
    // A copy: the send reaches windows that may list again.
    const Bytes entry = source_.Entries[static_cast<size_t>(row - 1)];
    // A click in either column shows the effect types; a click in the Send column also sends the
    // effect system.
    ShowEntryEffectTypes(entry);
    if (column == 1) SendEffectSystem(state_, GetSpan(entry, EffectLabelSize + 1, EffectSystemSize));
}

void PhanFX::StartDrag(bool all) {
    // No current row means nothing to drag, even when the whole list is meant.
    if (gridY_->CurrentItemRow() == 0) return;
    // Created on the heap and not deleted here, because Qt disposes of the drag object itself once
    // it ends. `exec` returns after the drop or the cancel, so the insertion has been done by
    // then.
    auto* drag = new QDrag(all ? static_cast<QObject*>(label_) : gridY_);
    drag->setMimeData(SourceDragData(all));
    drag->exec(Qt::CopyAction);
}

void PhanFX::DropOnLibrary(const QString& mimeType) {
    // Both positions are read before anything is inserted, because the insertion may move them.
    // They come from the grids and not from the dragged data.
    const int sourceRow = gridY_->CurrentItemRow();
    const int libraryRow = GridX()->CurrentItemRow();
    if (mimeType == QString::fromLatin1(SourceAllMimeType)) {
        // The grid is hidden during the bulk insertion to avoid repainting while rows are added,
        // and must be shown again before its new current row is set.
        GridX()->hide();
        const int row = InsertAllSourceEntries(state_, sourceRow, libraryRow);
        GridX()->show();
        MakeCurrent(row);
    } else {
        MakeCurrent(InsertSourceEntry(state_, sourceRow, libraryRow));
    }
}

void PhanFX::SetSourceGridActive(bool source) {
    // Kept in the shared list, not in the window, so that the library's commands can read it as
    // well.
    source_.SourceGridActive = source ? 1 : 0;
}

bool PhanFX::eventFilter(QObject* watched, QEvent* event) {
    // The flag changes when one of the two grids gains the focus and not when it loses it. Opening
    // a menu or clicking a button therefore leaves the last used grid as the target of Copy.
    if (event->type() == QEvent::FocusIn && (watched == GridX() || watched == gridY_)) {
        SetSourceGridActive(watched == gridY_);
    } else if (watched == label_) {
        // A QLabel has no drag support of its own, so the caption's drag is followed here. A left
        // press arms it, and a press of another button disarms it.
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            labelPressed_ = mouse->button() == Qt::LeftButton;
            labelPressedAt_ = mouse->position().toPoint();
        } else if (event->type() == QEvent::MouseMove && labelPressed_) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if ((mouse->position().toPoint() - labelPressedAt_).manhattanLength() >=
                QApplication::startDragDistance()) {
                // Cleared first, since StartDrag does not return until the drag is over and the
                // label may not see the release.
                labelPressed_ = false;
                StartDrag(true);
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            labelPressed_ = false;
        }
    }
    // Events not consumed above go on to the base class, including the focus changes just noted,
    // so its own filtering keeps working.
    return FlatLibraryBase::eventFilter(watched, event);
}

}  // namespace qorvane
