#include "core/ui/widgets/navigation_grid.h"

#include <QKeyEvent>

#include "core/ui/window_helpers.h"

namespace qorvane {

NavigationGrid::NavigationGrid(QWidget* parent) : NavigationGrid(0, 0, parent) {}

NavigationGrid::NavigationGrid(int rows, int columns, QWidget* parent)
    : RowEntering<QTableWidget>(rows, columns, parent) {}

void NavigationGrid::MoveCurrentCell(int row, int column) {
    MoveQuietly([&] { setCurrentCell(row, column); });
}

void NavigationGrid::OutlineFirstRow() {
    OutlineQuietly(model()->index(0, 0));
}

void NavigationGrid::keyPressEvent(QKeyEvent* event) {
    if (IsGridNavigationKey(*event)) {
        RowEntering<QTableWidget>::keyPressEvent(event);
        return;
    }
    event->ignore();
}

QModelIndex NavigationGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action != MoveHome && action != MoveEnd)
        return RowEntering<QTableWidget>::moveCursor(action, modifiers);
    // A table's Home and End go to the ends of the row, and with Ctrl to the corners of the
    // table. Here they go to the first and last row and keep the column, as Up and Down do: a
    // corner may be a cell that is never selected (a bank column's location), and the row landed
    // on would then not show highlighted.
    const QModelIndex to =
        RowEntering<QTableWidget>::moveCursor(action, modifiers | Qt::ControlModifier);
    const QModelIndex from = currentIndex();
    if (!to.isValid() || !from.isValid() || to.column() == from.column()) return to;
    return model()->index(to.row(), from.column(), rootIndex());
}

}  // namespace qorvane
