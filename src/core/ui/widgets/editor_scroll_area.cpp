#include "core/ui/widgets/editor_scroll_area.h"

#include <QKeyEvent>

namespace qorvane {

EditorScrollArea::EditorScrollArea(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
}

void EditorScrollArea::keyPressEvent(QKeyEvent* e) {
    e->ignore();
}

}  // namespace qorvane
