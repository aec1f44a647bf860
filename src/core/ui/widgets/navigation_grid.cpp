#include "core/ui/widgets/navigation_grid.h"

#include <QKeyEvent>

#include "core/ui/window_helpers.h"

namespace qorvane {

void NavigationGrid::keyPressEvent(QKeyEvent* event) {
    if (IsGridNavigationKey(*event)) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    event->ignore();
}

}  // namespace qorvane
