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
    // A table's Home and End go to the ends of the row, and with Ctrl to the ends of the table.
    if (action == MoveHome || action == MoveEnd) modifiers |= Qt::ControlModifier;
    return RowEntering<QTableWidget>::moveCursor(action, modifiers);
}

}  // namespace qorvane
