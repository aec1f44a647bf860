#include "core/ui/widgets/navigation_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "core/ui/window_helpers.h"

namespace qorvane {

NavigationGrid::NavigationGrid(QWidget* parent) : NavigationGrid(0, 0, parent) {}

NavigationGrid::NavigationGrid(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent) {
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                if (!quiet_ && row >= 0 && row != previousRow) emit RowEntered(row, previousRow);
            });
}

void NavigationGrid::MoveCurrentCell(int row, int column) {
    quiet_ = true;
    setCurrentCell(row, column);
    quiet_ = false;
}

void NavigationGrid::ReportPress(int row, int before) {
    // The pressed row, whether the press made it current or found it so; a press that moved the
    // current row elsewhere reports where it went.
    const int now = currentRow();
    if (now >= 0 && (now == row || now != before)) emit RowEntered(now, before);
}

void NavigationGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QTableWidget::mousePressEvent(event);
        return;
    }
    PressRow(rowAt(event->position().toPoint().y()), [&] { QTableWidget::mousePressEvent(event); });
}

void NavigationGrid::keyPressEvent(QKeyEvent* event) {
    if (IsGridNavigationKey(*event)) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    event->ignore();
}

}  // namespace qorvane
