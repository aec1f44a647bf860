#pragma once
// A grid of picture cells, as the pattern step editor's tone cells: rows by columns, each cell
// showing the off or on picture of a two-state set of the shared `Pictures`, fitted into the
// cell. Pressing a cell draws its border until the button goes up and raises CellPressed; the
// window decides the new state and shows it when the change comes back.
#include <QWidget>
#include <vector>

namespace qorvane {

class Pictures;

class PictureGrid : public QWidget {
    Q_OBJECT
  public:
    PictureGrid(const Pictures& pictures, int rows, int columns, QWidget* parent = nullptr);

    // Column c starts at first + c * pitch, `width` wide; row r at r * rowHeight.
    void SetCellGeometry(int first, int pitch, int width, int rowHeight);
    QRect CellRect(int row, int column) const;
    // The cell under a point, as row * columns + column, or -1.
    int CellAt(QPoint point) const;

    void SetCell(int row, int column, int pictureSet, int state);
    int CellState(int row, int column) const;
    int CellPictureSet(int row, int column) const;
    bool Pressed(int row, int column) const { return pressed_ == Index(row, column); }
    // Columns from `count` on are drawn dimmed, the marked column lighter.
    void SetActiveCount(int count);
    void SetMarked(int column);

  signals:
    void CellPressed(int row, int column);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    struct Cell {
        int pictureSet = 0;
        int state = 0;
    };
    int Index(int row, int column) const { return row * columns_ + column; }
    bool Valid(int row, int column) const {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }

    const Pictures& pictures_;
    int rows_, columns_;
    std::vector<Cell> cells_;
    int first_ = 0, pitch_ = 14, width_ = 12, rowHeight_ = 14;
    int pressed_ = -1;
    int active_;
    int marked_ = -1;
};

}  // namespace qorvane
