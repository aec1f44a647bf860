#pragma once
// A grid that uses only the navigation keys itself: every other key travels on to its window
// (notes of the keyboard note player, shortcuts) instead of starting a search in the grid. Its
// rows are its items, as in a list: Home and End go to the first and last row, in the column of
// the current cell.
//
// A grid that picks what the user steps onto listens to `RowEntered`: it comes for the user's
// acts alone, a step of the keys or the mouse onto another row and a left press on any row, and
// never for the focus arriving (see row_entering.h).
#include <QTableWidget>

#include "core/ui/widgets/row_entering.h"

namespace qorvane {

class NavigationGrid : public RowEntering<QTableWidget> {
    Q_OBJECT
  public:
    explicit NavigationGrid(QWidget* parent = nullptr);
    NavigationGrid(int rows, int columns, QWidget* parent = nullptr);

    // Makes a cell current without reporting its row as entered.
    void MoveCurrentCell(int row, int column);
    // Makes the first cell current and outlined, unselected and not entered, as the focus
    // arriving does in a grid with no current row: the first key steps from there.
    void OutlineFirstRow();

  signals:
    // `row` was stepped onto from `previousRow`, or pressed (then `previousRow` is the row
    // current before the press, `row` itself when it was current already).
    void RowEntered(int row, int previousRow);

  protected:
    void ReportRowEntered(int row, int previousRow) override { emit RowEntered(row, previousRow); }
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};

}  // namespace qorvane
