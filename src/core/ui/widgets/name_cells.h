#pragma once
// Names in the windows' grids, lists and boxes. An instrument name (and a category name) is
// sixteen characters. Names show in a fixed-pitch face at the size of their place's own font:
// every name then takes the one width of sixteen characters whatever its letters, as on the
// instrument's display, and each place is made at least that wide, so no name is cut. Where a
// place must stay narrower (a bank column folded narrow), the whole name is its tool tip.
#include <QStyledItemDelegate>

class QAbstractItemView;
class QFont;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableView;

namespace qorvane {

inline constexpr int NameLength = 16;

// `font` in the names' face: its size and weight kept.
QFont NameFont(const QFont& font);

// The cells of a name column or list: drawn in the names' face, and a cell too narrow for its
// text shows the whole text as its tool tip.
class NameCells : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The width a cell of `view` needs for a whole name and `besides` more characters beside it (a
// location), in bold where `bold`: the text in the names' face at the view's font and the
// cell's margins as the view's style draws them.
int NameCellWidth(const QAbstractItemView& view, bool bold = false, int besides = 0);

// Makes `column` of `grid` a name column (`NameCells`) at least `NameCellWidth` wide. Returns
// the column's width.
int ShowNameColumn(QTableView& grid, int column);
// Makes the whole list a list of names (`NameCells`). Returns the width that shows a whole name
// and `besides` more characters beside the list's scroll bar.
int ShowNameList(QListWidget& list, int besides = 0);

// A label or box that shows a name: the names' face, at the size its style sheet gives it.
// Returns the width it needs for a whole name and `besides` more characters beside the name
// (a location, blanks), its frame, margins and padding counted.
int ShowNameBox(QLabel& box, int besides = 0);
// A text box where a name is typed (a rename box): the names' face at the size of its font.
// Returns the width it needs to show a whole name unscrolled, its frame, padding and cursor
// counted.
int ShowNameEditBox(QLineEdit& box);

// `name` in at most two lines that each fit `width` pixels of `font`: whole where it fits, else
// broken at a blank or after a "/" or "-" where both halves fit, else where the first
// line is full.
QString NameInLines(const QString& name, const QFont& font, int width);

}  // namespace qorvane
