/*
 * Builds a scroll area that grows its control with the viewport, never below the control's minimum
 * size, and leaves key presses unhandled.
 */
#include "core/ui/widgets/editor_scroll_area.h"

#include <QKeyEvent>

#include "core/ui/widgets/page_wheel.h"

namespace qorvane {

EditorScrollArea::EditorScrollArea(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    ScrollPageByWheel(this);
}

void EditorScrollArea::keyPressEvent(QKeyEvent* e) {
    e->ignore();
}

}  // namespace qorvane
