#pragma once
// A grid that uses only the navigation keys itself: every other key travels on to its window
// (notes of the keyboard note player, shortcuts) instead of starting a search in the grid.
//
// A grid that picks what the user steps onto listens to `RowEntered`: it comes once for each
// step of the keys or the mouse onto another row, and once for each left press on a row, the
// row already current too, since a press there picks it again (the item it names may no longer
// be the one in use). A press onto a new row reports it once, not once as a step and once as a
// press.
#include <QTableWidget>

namespace qorvane {

class NavigationGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit NavigationGrid(QWidget* parent = nullptr);
    NavigationGrid(int rows, int columns, QWidget* parent = nullptr);

    // Makes a cell current without reporting its row as entered.
    void MoveCurrentCell(int row, int column);

  signals:
    // `row` was stepped onto from `previousRow`, or pressed (then `previousRow` is the row
    // current before the press, `row` itself when it was current already).
    void RowEntered(int row, int previousRow);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Runs `press`, a left press at `row` that may move the current cell, and reports the row
    // entered once at its end.
    template <typename Press>
    void PressRow(int row, Press&& press) {
        const int before = currentRow();
        quiet_ = true;
        press();
        quiet_ = false;
        ReportPress(row, before);
    }

  private:
    void ReportPress(int row, int before);

    bool quiet_ = false;
};

}  // namespace qorvane
