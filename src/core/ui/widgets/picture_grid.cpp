/*
 * Keeps a picture set and a state for each cell and paints them in layers: background, marked
 * column, row stripes, then each cell's glow, picture and press outline. CellRect is the one
 * source of a cell's place, shared by painting, repainting and hit-testing. A press only emits
 * CellPressed and never alters the state; a cell changes when SetCell is called.
 */
#include "core/ui/widgets/picture_grid.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/ui/pictures.h"

namespace qorvane {

// Holds a reference to `pictures`, which must outlive the grid. All columns start active.
PictureGrid::PictureGrid(const Pictures& pictures, int rows, int columns, QWidget* parent)
    : QWidget(parent), pictures_(pictures), rows_(rows), columns_(columns),
      cells_(static_cast<size_t>(rows * columns)), active_(columns) {
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void PictureGrid::SetCellGeometry(int first, int pitch, int width, int rowHeight) {
    first_ = first;
    pitch_ = pitch;
    width_ = width;
    rowHeight_ = rowHeight;
    update();
}

// Leaves one pixel free above and below: with a row height of 14, row 2 spans y 29 to 40. Row and
// column are not checked here.
QRect PictureGrid::CellRect(int row, int column) const {
    return {first_ + column * pitch_, row * rowHeight_ + 1, width_, rowHeight_ - 2};
}

int PictureGrid::CellAt(QPoint point) const {
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c)
            if (CellRect(r, c).contains(point)) return Index(r, c);
    return -1;
}

void PictureGrid::SetCell(int row, int column, int pictureSet, int state) {
    if (!Valid(row, column)) return;
    cells_[static_cast<size_t>(Index(row, column))] = {pictureSet, state};
    update(CellRect(row, column).adjusted(-1, -1, 1, 1));
}

int PictureGrid::CellState(int row, int column) const {
    // Outside the grid this gives 0, which reads the same as an unlit cell.
    return Valid(row, column) ? cells_[static_cast<size_t>(Index(row, column))].state : 0;
}

int PictureGrid::CellPictureSet(int row, int column) const {
    return Valid(row, column) ? cells_[static_cast<size_t>(Index(row, column))].pictureSet : 0;
}

void PictureGrid::SetActiveCount(int count) {
    if (count == active_) return;
    active_ = count;
    update();
}

void PictureGrid::SetMarked(int column) {
    if (column == marked_) return;
    marked_ = column;
    update();
}

void PictureGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), QColor("#0f1626"));
    if (marked_ >= 0 && marked_ < columns_)
        p.fillRect(QRect(first_ + marked_ * pitch_ - 1, 0, width_ + 2, height()), QColor("#26324d"));
    for (int r = 0; r < rows_; ++r) {
        if (r % 2 == 1)
            p.fillRect(QRect(first_ - 1, r * rowHeight_, columns_ * pitch_, rowHeight_),
                       QColor(255, 255, 255, 8));
        for (int c = 0; c < columns_; ++c) {
            const Cell& cell = cells_[static_cast<size_t>(Index(r, c))];
            const QRect place = CellRect(r, c);
            if (cell.state != 0) {
                // A small picture alone is hard to read at a glance: a lit cell glows.
                p.setPen(Qt::NoPen);
                p.setBrush(c < active_ ? QColor(240, 162, 59, 150) : QColor(240, 162, 59, 60));
                p.drawRoundedRect(place, 2, 2);
            }
            const QPixmap picture = pictures_.TwoState(cell.pictureSet, cell.state);
            if (!picture.isNull()) {
                // Fits the whole picture without distorting it: one of 24 x 12 in a cell of 12 x
                // 12 becomes 12 x 6, centred below.
                const QSize size = picture.deviceIndependentSize().toSize().scaled(
                    place.size(), Qt::KeepAspectRatio);
                QRect fitted(QPoint(0, 0), size);
                fitted.moveCenter(place.center());
                if (c >= active_) p.setOpacity(0.35);
                p.drawPixmap(fitted, picture);
                // Without this reset the press outline and the cells after it would be dimmed too.
                p.setOpacity(1.0);
            }
            if (pressed_ == Index(r, c)) {
                p.setPen(QPen(QColor("#ffffff"), 1));
                p.setBrush(Qt::NoBrush);
                // A one pixel pen draws a pixel beyond the right and bottom of the rectangle, so
                // it is shrunk to stay inside the cell.
                p.drawRect(place.adjusted(0, 0, -1, -1));
            }
        }
    }
}

void PictureGrid::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const int cell = CellAt(e->position().toPoint());
    if (cell < 0) return;
    pressed_ = cell;
    update();
    // Splits the index again: with 16 columns, cell 19 is row 1, column 3. Since pressed_ is set
    // first, a handler already finds the cell Pressed.
    emit CellPressed(cell / columns_, cell % columns_);
}

void PictureGrid::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || pressed_ < 0) return;
    pressed_ = -1;
    update();
}

}  // namespace qorvane
