#include "library/ui/library_grid.h"

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QUrl>

#include "core/ui/window_helpers.h"

namespace qorvane {

LibraryGrid::LibraryGrid(const QStringList& labels, const QList<int>& widths, QWidget* parent)
    : QTableWidget(0, static_cast<int>(labels.size()), parent) {
    setHorizontalHeaderLabels(labels);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(19);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < widths.size() && c < columnCount(); ++c) setColumnWidth(c, widths[c]);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(false);
    setWordWrap(false);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    viewport()->setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QTableWidget::cellClicked, this,
            [this](int row, int column) { emit CellClicked(row + 1, column); });
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { emit CellDoubleClicked(row + 1, column); });
}

QTableWidgetItem* LibraryGrid::Cell(int row, int column) {
    if (row < 1 || row > rowCount() || column < 0 || column >= columnCount()) return nullptr;
    QTableWidgetItem* cell = item(row - 1, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row - 1, column, cell);
    }
    return cell;
}

void LibraryGrid::SetItemCount(int count) {
    clearContents();
    setRowCount(std::max(0, count));
    Renumber();
}

int LibraryGrid::AppendItemRow() {
    const int row = rowCount() + 1;
    setRowCount(row);
    SetText(row, 0, QString::number(row));
    return row;
}

void LibraryGrid::Renumber() {
    for (int row = 1; row <= rowCount(); ++row) SetText(row, 0, QString::number(row));
}

void LibraryGrid::SetText(int row, int column, const QString& text) {
    if (QTableWidgetItem* cell = Cell(row, column)) cell->setText(text);
}

QString LibraryGrid::Text(int row, int column) const {
    if (row < 1 || row > rowCount()) return {};
    const QTableWidgetItem* cell = item(row - 1, column);
    return cell ? cell->text() : QString();
}

int LibraryGrid::CurrentItemRow() const {
    return currentRow() + 1;
}

int LibraryGrid::SelectionEndRow() const {
    const int current = currentRow();
    if (current < 0) return 0;
    for (const QTableWidgetSelectionRange& range : selectedRanges()) {
        if (current < range.topRow() || current > range.bottomRow()) continue;
        // The end of the selected run away from the current row.
        return (current == range.topRow() ? range.bottomRow() : range.topRow()) + 1;
    }
    return current + 1;
}

void LibraryGrid::SetCurrentItemRow(int row, int column) {
    if (row < 1 || row > rowCount()) return;
    setCurrentCell(row - 1, column);
    scrollToItem(item(row - 1, column) ? item(row - 1, column) : item(row - 1, 0));
}

void LibraryGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        emit RightPressed(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    const int row = rowAt(pos.y());
    exchangeFrom_ = event->button() == Qt::LeftButton && row >= 0 && columnAt(pos.x()) == 0
                        ? row + 1
                        : 0;
    QTableWidget::mousePressEvent(event);
}

void LibraryGrid::mouseMoveEvent(QMouseEvent* event) {
    if (exchangeFrom_ == 0 || !(event->buttons() & Qt::LeftButton)) {
        QTableWidget::mouseMoveEvent(event);
        return;
    }
    // A drag in the number column points out the row to exchange with; it selects nothing.
    const QPoint pos = event->position().toPoint();
    const int row = rowAt(pos.y());
    if (columnAt(pos.x()) == 0 && row >= 0) {
        viewport()->setCursor(Qt::SizeVerCursor);
        emit ExchangeHover(exchangeFrom_, row + 1);
    } else {
        viewport()->unsetCursor();
        emit ExchangeEnded();
    }
    event->accept();
}

void LibraryGrid::mouseReleaseEvent(QMouseEvent* event) {
    const int from = exchangeFrom_;
    exchangeFrom_ = 0;
    viewport()->unsetCursor();
    const QPoint pos = event->position().toPoint();
    const int row = rowAt(pos.y());
    if (from > 0 && event->button() == Qt::LeftButton && columnAt(pos.x()) == 0 && row >= 0) {
        QTableWidget::mouseReleaseEvent(event);
        emit RowsExchanged(from, row + 1);
        return;
    }
    emit ExchangeEnded();
    QTableWidget::mouseReleaseEvent(event);
}

void LibraryGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QTableWidget::mouseDoubleClickEvent(event);
}

void LibraryGrid::keyPressEvent(QKeyEvent* event) {
    if (IsGridNavigationKey(*event)) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    event->ignore();
}

QString LibraryGrid::RecordType(const QMimeData* data) const {
    if (!data) return {};
    for (const QString& type : recordTypes_)
        if (data->hasFormat(type)) return type;
    return {};
}

void LibraryGrid::dragEnterEvent(QDragEnterEvent* event) {
    if (!RecordType(event->mimeData()).isEmpty() || event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void LibraryGrid::dragMoveEvent(QDragMoveEvent* event) {
    if (!RecordType(event->mimeData()).isEmpty() || event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void LibraryGrid::dropEvent(QDropEvent* event) {
    const QString type = RecordType(event->mimeData());
    event->acceptProposedAction();
    if (!type.isEmpty()) {
        emit RecordsDropped(type);
        return;
    }
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    if (!paths.isEmpty()) emit FilesDropped(paths);
}

QIcon SendPicture() {
    QPixmap pm(16, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#1b2950"));
    const QPointF cone[] = {{1, 5}, {4, 5}, {8, 1.5}, {8, 12.5}, {4, 9}, {1, 9}};
    p.drawPolygon(cone, 6);
    p.setPen(QPen(QColor("#2f62e0"), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(7, 3.5, 5, 7), -50 * 16, 100 * 16);
    p.drawArc(QRectF(7, 1, 8, 12), -50 * 16, 100 * 16);
    return QIcon(pm);
}

}  // namespace qorvane
