#pragma once
// A grid that uses only the navigation keys itself: every other key travels on to its window
// (notes of the keyboard note player, shortcuts) instead of starting a search in the grid.
#include <QTableWidget>

namespace qorvane {

class NavigationGrid : public QTableWidget {
    Q_OBJECT
  public:
    using QTableWidget::QTableWidget;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace qorvane
