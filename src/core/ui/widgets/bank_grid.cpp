/*
 * Shows one bank as 128 rows of location and name, and turns mouse and drag events into signals
 * for its window. The constructor creates an item for both cells of each row, and the row methods
 * rely on that, checking only the row number. The name cell is meant to be the current one, so
 * presses and moves onto the location column are sent on to it. A press is remembered until the
 * pointer has moved far enough, and the window is then asked to start the drag.
 */
#include "core/ui/widgets/bank_grid.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUrl>

#include "core/ui/widgets/name_cells.h"
#include "core/ui/window_helpers.h"

namespace qorvane {

namespace {

constexpr int LabelColumnWidth = 43;  // 515 twips

}  // namespace

BankGrid::BankGrid(int bank, const char* cellMimeType, QWidget* parent)
    : NavigationGrid(128, 2, parent),
      bank_(bank),
      cellMimeType_(QString::fromLatin1(cellMimeType)) {
    setObjectName(QStringLiteral("PrGrid%1").arg(bank));
    SetUpItemGrid(*this);
    // Just the name column gets this delegate; the location column keeps the grid's own.
    setItemDelegateForColumn(1, new NameCells(this));
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (int row = 0; row < 128; ++row) {
        auto* label = new QTableWidgetItem;
        // The location column is fixed: drawn like a header and never selected.
        label->setFlags(Qt::ItemIsEnabled);
        label->setTextAlignment(Qt::AlignCenter);
        label->setData(Qt::UserRole, QStringLiteral("fixed"));
        setItem(row, 0, label);
        auto* name = new QTableWidgetItem;
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setItem(row, 1, name);
    }
    SetColumnWidth(196);

    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int previousRow, int) {
                // Both branches make column 1 current, which calls this handler again with column
                // 1, so it does not loop. NoUpdate moves the current cell without touching the
                // selection, while setCurrentCell selects as well.
                if (row >= 0 && column == 0) {
                    // A name cell is always the current one.
                    if (Arriving())
                        selectionModel()->setCurrentIndex(model()->index(row, 1),
                                                          QItemSelectionModel::NoUpdate);
                    else
                        setCurrentCell(row, 1);
                    return;
                }
                // Leaving a row takes its bold away; a move within the same row keeps it.
                if (previousRow >= 0 && previousRow != row) SetBold(previousRow, false);
            });
}

// A row outside the grid is ignored, here and in the other setters; the getters return an empty
// string for it.
void BankGrid::SetRow(int row, const QString& label, const QString& name) {
    if (row < 0 || row >= rowCount()) return;
    item(row, 0)->setText(label);
    SetName(row, name);
}

void BankGrid::SetName(int row, const QString& name) {
    if (row < 0 || row >= rowCount()) return;
    item(row, 1)->setText(name);
    // A column folded narrow shows the locations only: each tells its name on hovering.
    item(row, 0)->setToolTip(name.trimmed());
}

QString BankGrid::Label(int row) const {
    return row >= 0 && row < rowCount() ? item(row, 0)->text() : QString();
}

QString BankGrid::Name(int row) const {
    return row >= 0 && row < rowCount() ? item(row, 1)->text() : QString();
}

// Bolding a row does not clear an earlier one; that is up to the caller. After bolding 3 and then
// 7, boldRow_ is 7, and clearing 3 leaves it at 7.
void BankGrid::SetBold(int row, bool bold) {
    if (row < 0 || row >= rowCount()) return;
    QFont font = item(row, 1)->font();
    font.setBold(bold);
    item(row, 1)->setFont(font);
    if (bold)
        boldRow_ = row;
    else if (boldRow_ == row)
        boldRow_ = -1;
}

void BankGrid::MoveCurrentRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    MoveCurrentCell(row, 1);
    scrollToItem(item(row, 1));
}

int BankGrid::ScrollBarAndFrame() const {
    // The size hint is used because the bar's actual width means nothing before the first layout.
    // The room is reserved whether or not the bar shows.
    return verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

void BankGrid::SetColumnWidth(int width) {
    // The name column takes what the location column and the scroll bar leave.
    setColumnWidth(0, std::min(LabelColumnWidth, width));
    // With 21 pixels for bar and frame, a width of 196 leaves 196 - 43 - 21 = 132 for the name. A
    // folded width of 40 gives the location 40 and the name 0, never a negative width.
    setColumnWidth(1, std::max(0, width - LabelColumnWidth - ScrollBarAndFrame()));
}

int BankGrid::WholeNameWidth() const {
    // The selected name shows in bold.
    return LabelColumnWidth + NameCellWidth(*this, true) + ScrollBarAndFrame();
}

bool BankGrid::IsCellDrag(const QMimeData* data) const {
    return data && data->hasFormat(cellMimeType_);
}

// Gives -1 below the last row. CellDragOver and CellDropped pass that on, so their receivers must
// expect it.
int BankGrid::RowAt(QPoint viewportPos) const {
    return rowAt(viewportPos.y());
}

void BankGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int row = RowAt(pos);
    // A right press leaves the current row alone and cannot start a drag.
    if (event->button() == Qt::RightButton) {
        if (row >= 0) emit RightPressed(row, event->globalPosition().toPoint());
        event->accept();
        return;
    }
    // Recorded before the two paths part, so a drag can begin from either column.
    pressed_ = event->button() == Qt::LeftButton;
    pressPos_ = pos;
    // A press on the location column enters the row's name cell.
    if (pressed_ && row >= 0 && columnAt(pos.x()) == 0) {
        // The base handler is not reached on this path, so the current cell and the focus are set
        // here.
        PressRow(row, [&] {
            setCurrentCell(row, 1);
            setFocus(Qt::MouseFocusReason);
        });
        event->accept();
        return;
    }
    NavigationGrid::mousePressEvent(event);
}

void BankGrid::mouseMoveEvent(QMouseEvent* event) {
    // No release handler clears pressed_, so the button state is tested too. With a start distance
    // of 10, a move of 6 across and 4 down is enough.
    if (pressed_ && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - pressPos_).manhattanLength() >=
            QApplication::startDragDistance()) {
        // Cleared before the signal, so that one press asks for at most one drag.
        pressed_ = false;
        if (currentRow() >= 0) emit DragRequested(currentRow());
        return;
    }
    // No rubber-band selection: a grid selects one cell.
    event->accept();
}

void BankGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const int row = RowAt(event->position().toPoint());
    // The pointer must be on a row, but the current row is the one reported.
    if (event->button() == Qt::LeftButton && row >= 0 && currentRow() >= 0)
        emit RowDoubleClicked(currentRow());
    event->accept();
}

void BankGrid::dragEnterEvent(QDragEnterEvent* event) {
    if (IsCellDrag(event->mimeData()) || event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void BankGrid::dragMoveEvent(QDragMoveEvent* event) {
    // Cells are tested before files, so data carrying both counts as a cell. File drags are
    // accepted without reporting a row.
    if (IsCellDrag(event->mimeData())) {
        emit CellDragOver(RowAt(event->position().toPoint()));
        event->acceptProposedAction();
    } else if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void BankGrid::dropEvent(QDropEvent* event) {
    if (IsCellDrag(event->mimeData())) {
        event->acceptProposedAction();
        emit CellDropped(RowAt(event->position().toPoint()));
        return;
    }
    QStringList paths;
    // Only local files are kept; a drop of nothing but web links is accepted but emits no signal.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    event->acceptProposedAction();
    if (!paths.isEmpty()) emit FilesDropped(paths);
}

}  // namespace qorvane
