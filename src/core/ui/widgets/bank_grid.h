#pragma once
// One bank grid of the Program or Combination window (`PrGrid` element i): 128 rows, a fixed
// location column and the name column. It reports the presses, drags and drops the window acts
// on; what a row shows comes from the window, which reads the engine. A cell drag carries the
// grid's own kind of cell, so that a grid takes cell drops only from grids of its window's kind.
// The grid uses the navigation keys only; every other key travels on to the window (notes,
// Ctrl-key shortcuts). A row is entered (`RowEntered`) by each step onto it and by each left
// press on it, the highlighted row too: a press there picks it again.
#include <QPoint>
#include <QStringList>

#include "core/ui/widgets/navigation_grid.h"

class QMimeData;

namespace qorvane {

class BankGrid : public NavigationGrid {
    Q_OBJECT
  public:
    static constexpr const char* ProgramCellMimeType = "application/x-qorvane-program-cell";
    static constexpr const char* CombinationCellMimeType =
        "application/x-qorvane-combination-cell";

    BankGrid(int bank, const char* cellMimeType, QWidget* parent = nullptr);
    int Bank() const { return bank_; }
    QString CellMimeType() const { return cellMimeType_; }

    // Writes a row's location label and name; `bold` marks the selected item.
    void SetRow(int row, const QString& label, const QString& name);
    void SetName(int row, const QString& name);
    QString Label(int row) const;
    QString Name(int row) const;
    void SetBold(int row, bool bold);
    // The row shown in bold; -1 when none.
    int BoldRow() const { return boldRow_; }
    // Moves the current row without reporting it as entered.
    void MoveCurrentRow(int row);
    // Column widths in pixels for a column of `width` pixels (location column fixed).
    void SetColumnWidth(int width);
    // The width of a grid whose name column shows every name whole, the bold one too.
    int WholeNameWidth() const;

  signals:
    void RowDoubleClicked(int row);
    void RightPressed(int row, QPoint globalPos);
    // The left button moved on a row far enough to start a drag.
    void DragRequested(int row);
    // A cell drag from any bank grid passes over this grid at `row` or is dropped there.
    void CellDragOver(int row);
    void CellDropped(int row);
    void FilesDropped(const QStringList& paths);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    int RowAt(QPoint viewportPos) const;
    int ScrollBarAndFrame() const;
    bool IsCellDrag(const QMimeData* data) const;

    int bank_;
    QString cellMimeType_;
    int boldRow_ = -1;
    QPoint pressPos_;
    bool pressed_ = false;
};

}  // namespace qorvane
