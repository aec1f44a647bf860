#pragma once
// Small window operations shared by many windows.
#include <QString>

class QLineEdit;
class QTableWidget;
class QWidget;

namespace qorvane {

// Places the text box exactly over the grid's current cell, fills it with `text`, keeps the
// current row (as decimal text) in the box's "tag" property, and opens it for typing.
void ShowRenameBox(QLineEdit* box, QTableWidget* grid, const QString& text);

// Keeps the window above all others, at the place and size it had, and shows it.
void ShowWindowOnTop(QWidget* window);

// Lays `frame` over `control` (same geometry) and shows it: the pressed look of a panel.
void PlaceFrameOver(QWidget* control, QWidget* frame);

}  // namespace qorvane
