#pragma once
// A list that picks what the user steps onto: `RowEntered` comes for the user's acts alone, a
// step of the keys or the mouse onto another row and a left press on any row, and never for the
// focus arriving (see row_entering.h). Every key does what it does in any list.
#include <QListWidget>

#include "core/ui/widgets/row_entering.h"

namespace qorvane {

class NavigationList : public RowEntering<QListWidget> {
    Q_OBJECT
  public:
    explicit NavigationList(QWidget* parent = nullptr) : RowEntering<QListWidget>(parent) {}

  signals:
    // `row` was stepped onto from `previousRow`, or pressed (then `previousRow` is the row
    // current before the press, `row` itself when it was current already).
    void RowEntered(int row, int previousRow);

  protected:
    void ReportRowEntered(int row, int previousRow) override { emit RowEntered(row, previousRow); }
};

}  // namespace qorvane
