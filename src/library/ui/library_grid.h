#pragma once
// The grids of the library windows and what they share: row r shows item r of the shown list,
// column 0 its number; the events every library window acts on; the send picture.
#include <QIcon>
#include <QKeyEvent>
#include <QPoint>
#include <QStringList>
#include <QTableWidget>
#include <span>

#include "core/ui/window_helpers.h"

namespace qorvane {

// What every library grid reports, whatever holds its rows: attached to a table view, it turns
// the view's mouse and drops into the library windows' events (rows counted from 1). A click on a
// cell, a double-click, the right button, a drag in the number column from one row to another
// (the two rows exchange their items), records dragged from another window, and files dropped
// from the desktop.
class LibraryGridEvents : public QObject {
    Q_OBJECT
  public:
    explicit LibraryGridEvents(QTableView* view);

    // Drags carrying one of these formats are taken (records of another window's grid).
    void AcceptRecordDrags(const QStringList& mimeTypes) { recordTypes_ = mimeTypes; }

  signals:
    // A left click on a cell (row from 1).
    void CellClicked(int row, int column);
    void CellDoubleClicked(int row, int column);
    void RightPressed(QPoint globalPos);
    // The left button went down in the number column on `from` and is now over `to`.
    void ExchangeHover(int from, int to);
    // ... and went up there: the two rows exchange their items.
    void RowsExchanged(int from, int to);
    // The left button went up outside a number-column drag.
    void ExchangeEnded();
    // A drag of records (one of the accepted formats) was dropped on the grid.
    void RecordsDropped(const QString& mimeType);
    void FilesDropped(const QStringList& paths);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool MousePress(QMouseEvent* event);
    bool MouseMove(QMouseEvent* event);
    void MouseRelease(QMouseEvent* event);
    QString RecordType(const QMimeData* data) const;

    QTableView* view_;
    QStringList recordTypes_;
    // The row (from 1) where the left button went down in the number column; 0 when not there.
    int exchangeFrom_ = 0;
};

// The current row of a library grid and the other end of its selection, counted from 1 (0 when
// none); making a row current, in a column, and showing it.
int CurrentItemRow(const QTableView& view);
int SelectionEndRow(const QTableView& view);
void SetCurrentItemRow(QTableView& view, int row, int column = 1);

// The look and habits of every library grid: fixed columns, whole rows selected in one run.
void SetUpLibraryGrid(QTableView& view);
// Sizes the columns to their design widths in twips, each at least its `least` pixels (the last
// of `least` for the columns past it), and the grid to hold them all; the name column (1) takes
// what a wider window gives, and the header texts are centred.
void SizeLibraryColumns(QTableView& view, std::span<const int> twips, std::span<const int> least);

// A grid that uses the navigation keys only; every other key travels on to the window (notes,
// Ctrl-key shortcuts).
template <class View>
class NavigationKeysOnly : public View {
  public:
    using View::View;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (IsGridNavigationKey(*event))
            View::keyPressEvent(event);
        else
            event->ignore();
    }
};

// The grid of the program library and the phantom banks: row r shows item r of the shown list,
// column 0 its number, the other columns texts or pictures of the item (the window says which).
class LibraryGrid : public NavigationKeysOnly<QTableWidget> {
    Q_OBJECT
  public:
    // `columns` counts the number column; `widths` in pixels, `labels` the header texts.
    LibraryGrid(const QStringList& labels, const QList<int>& widths, QWidget* parent = nullptr);

    LibraryGridEvents* Events() const { return events_; }
    // Drags carrying one of these formats are taken (records of another window's grid).
    void AcceptRecordDrags(const QStringList& mimeTypes) { events_->AcceptRecordDrags(mimeTypes); }

    // Rows 1..count, each numbered in column 0, the other cells empty.
    void SetItemCount(int count);
    // Writes the numbers 1..last into column 0 again.
    void Renumber();
    void SetText(int row, int column, const QString& text);
    QString Text(int row, int column) const;
    // The current row and the other end of the selection, counted from 1 (0 when none).
    int CurrentItemRow() const { return qorvane::CurrentItemRow(*this); }
    int SelectionEndRow() const { return qorvane::SelectionEndRow(*this); }
    // Makes row `row` (from 1) current, in column `column`, and shows it.
    void SetCurrentItemRow(int row, int column = 1) { qorvane::SetCurrentItemRow(*this, row, column); }

  private:
    QTableWidgetItem* Cell(int row, int column);

    LibraryGridEvents* events_;
};

// The send picture of the library grids' send column: a small loudspeaker with a sound wave.
QIcon SendPicture();
// The arranger picture of the combination library's "Arrg" column.
QIcon ArrangerPicture();

}  // namespace qorvane
