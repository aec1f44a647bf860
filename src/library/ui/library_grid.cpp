#include "library/ui/library_grid.h"

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QUrl>
#include <functional>

#include "core/ui/widgets/name_cells.h"
#include "core/ui/window_helpers.h"

namespace qorvane {

// ---- What every library grid reports ----

LibraryGridEvents::LibraryGridEvents(QTableView* view) : QObject(view), view_(view) {
    view->viewport()->installEventFilter(this);
    connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        emit CellClicked(index.row() + 1, index.column());
    });
    connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        emit CellDoubleClicked(index.row() + 1, index.column());
    });
}

bool LibraryGridEvents::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_->viewport()) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            return MousePress(static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            return MouseMove(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            MouseRelease(static_cast<QMouseEvent*>(event));
            return false;
        case QEvent::MouseButtonDblClick:
            // Only the left button renames.
            return static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!RecordType(drag->mimeData()).isEmpty() || drag->mimeData()->hasUrls())
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString type = RecordType(drop->mimeData());
            drop->acceptProposedAction();
            if (!type.isEmpty()) {
                emit RecordsDropped(type);
                return true;
            }
            QStringList paths;
            for (const QUrl& url : drop->mimeData()->urls())
                if (url.isLocalFile()) paths << url.toLocalFile();
            if (!paths.isEmpty()) emit FilesDropped(paths);
            return true;
        }
        default:
            return false;
    }
}

bool LibraryGridEvents::MousePress(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        emit RightPressed(event->globalPosition().toPoint());
        event->accept();
        return true;
    }
    const int row = view_->rowAt(pos.y());
    exchangeFrom_ = event->button() == Qt::LeftButton && row >= 0 && view_->columnAt(pos.x()) == 0
                        ? row + 1
                        : 0;
    return false;
}

bool LibraryGridEvents::MouseMove(QMouseEvent* event) {
    if (exchangeFrom_ == 0 || !(event->buttons() & Qt::LeftButton)) return false;
    // A drag in the number column points out the row to exchange with; it selects nothing.
    const QPoint pos = event->position().toPoint();
    const int row = view_->rowAt(pos.y());
    if (view_->columnAt(pos.x()) == 0 && row >= 0) {
        view_->viewport()->setCursor(Qt::SizeVerCursor);
        emit ExchangeHover(exchangeFrom_, row + 1);
    } else {
        view_->viewport()->unsetCursor();
        emit ExchangeEnded();
    }
    event->accept();
    return true;
}

void LibraryGridEvents::MouseRelease(QMouseEvent* event) {
    const int from = exchangeFrom_;
    exchangeFrom_ = 0;
    view_->viewport()->unsetCursor();
    const QPoint pos = event->position().toPoint();
    const int row = view_->rowAt(pos.y());
    if (from > 0 && event->button() == Qt::LeftButton && view_->columnAt(pos.x()) == 0 && row >= 0)
        emit RowsExchanged(from, row + 1);
    else
        emit ExchangeEnded();
}

QString LibraryGridEvents::RecordType(const QMimeData* data) const {
    if (!data) return {};
    for (const QString& type : recordTypes_)
        if (data->hasFormat(type)) return type;
    return {};
}

int CurrentItemRow(const QTableView& view) {
    return view.currentIndex().isValid() ? view.currentIndex().row() + 1 : 0;
}

int SelectionEndRow(const QTableView& view) {
    const QModelIndex current = view.currentIndex();
    if (!current.isValid()) return 0;
    const int row = current.row();
    if (view.selectionModel()) {
        for (const QItemSelectionRange& range : view.selectionModel()->selection()) {
            if (row < range.top() || row > range.bottom()) continue;
            // The end of the selected run away from the current row.
            return (row == range.top() ? range.bottom() : range.top()) + 1;
        }
    }
    return row + 1;
}

void SetCurrentItemRow(QTableView& view, int row, int column) {
    QAbstractItemModel* model = view.model();
    if (!model || row < 1 || row > model->rowCount()) return;
    const QModelIndex index = model->index(row - 1, column);
    view.setCurrentIndex(index);
    view.scrollTo(index);
}

void SetUpLibraryGrid(QTableView& view) {
    SetUpItemGrid(view);
    view.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.horizontalHeader()->setHighlightSections(false);
    view.setSelectionMode(QAbstractItemView::ContiguousSelection);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
}

void SizeLibraryColumns(QTableView& view, std::span<const int> twips, std::span<const int> least) {
    constexpr int TwipsPerPixel = 15;
    const int columns = view.model() ? view.model()->columnCount() : 0;
    int width = 360 / TwipsPerPixel;
    for (int c = 0; c < static_cast<int>(twips.size()) && c < columns; ++c) {
        const size_t floor = std::min(static_cast<size_t>(c), least.size() - 1);
        int pixels = std::max(twips[static_cast<size_t>(c)] / TwipsPerPixel, least[floor]);
        view.setColumnWidth(c, pixels);
        // The names' column, which takes what the others leave, shows a whole name.
        if (c == 1) pixels = ShowNameColumn(view, c);
        width += pixels;
    }
    view.setMinimumWidth(width);
    view.horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    view.horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

// ---- The program library's and phantom banks' grid ----

LibraryGrid::LibraryGrid(const QStringList& labels, const QList<int>& widths, QWidget* parent)
    : NavigationKeysOnly<QTableWidget>(0, static_cast<int>(labels.size()), parent),
      events_(new LibraryGridEvents(this)) {
    setHorizontalHeaderLabels(labels);
    SetUpLibraryGrid(*this);
    for (int c = 0; c < widths.size() && c < columnCount(); ++c) setColumnWidth(c, widths[c]);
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

namespace {

// A 16 x 14 picture on a clear ground, drawn smooth.
QIcon Picture(const std::function<void(QPainter&)>& draw) {
    QPixmap pm(16, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    draw(p);
    p.end();
    return QIcon(pm);
}

}  // namespace

QIcon SendPicture() {
    return Picture([](QPainter& p) {
        p.setBrush(QColor("#1b2950"));
        const QPointF cone[] = {{1, 5}, {4, 5}, {8, 1.5}, {8, 12.5}, {4, 9}, {1, 9}};
        p.drawPolygon(cone, 6);
        p.setPen(QPen(QColor("#2f62e0"), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(7, 3.5, 5, 7), -50 * 16, 100 * 16);
        p.drawArc(QRectF(7, 1, 8, 12), -50 * 16, 100 * 16);
    });
}

QIcon ArrangerPicture() {
    // Three stacked tracks, the middle one moved on by an arrow: a combination taken apart.
    return Picture([](QPainter& p) {
        p.setBrush(QColor("#1b2950"));
        p.drawRect(QRectF(1, 1.5, 9, 2.5));
        p.drawRect(QRectF(1, 10, 9, 2.5));
        p.setBrush(QColor("#2f62e0"));
        p.drawRect(QRectF(1, 5.75, 6, 2.5));
        const QPointF arrow[] = {{9, 4}, {15, 7}, {9, 10}};
        p.drawPolygon(arrow, 3);
    });
}

}  // namespace qorvane
