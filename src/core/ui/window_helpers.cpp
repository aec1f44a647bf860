#include "core/ui/window_helpers.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace qorvane {

void ShowRenameBox(QLineEdit* box, QTableWidget* grid, const QString& text) {
    if (!box || !grid) return;
    int row = grid->currentRow(), column = grid->currentColumn();
    QRect cell = grid->visualRect(grid->model()->index(qMax(row, 0), qMax(column, 0)));
    // The cell's rectangle is in the grid's viewport; bring it into the box's parent.
    QPoint topLeft = grid->viewport()->mapTo(box->parentWidget() ? box->parentWidget() : grid,
                                             cell.topLeft());
    box->setGeometry(QRect(topLeft, cell.size()));
    box->setText(text);
    box->setProperty("tag", QString::number(row));
    box->raise();
    box->show();
    box->setFocus();
    box->selectAll();
}

void ShowWindowOnTop(QWidget* window) {
    if (!window) return;
    QRect place = window->geometry();
    window->hide();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->setGeometry(place);
    window->show();
}

void PlaceFrameOver(QWidget* control, QWidget* frame) {
    if (!control || !frame) return;
    frame->setGeometry(control->geometry());
    frame->raise();
    frame->show();
}

}  // namespace qorvane
