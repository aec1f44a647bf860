#pragma once
// What the editor's notifications change on a control, shown the same way in every window of
// the editor: captions, enabled, visible, highlight, tag and tool tip.
#include <QString>
#include <string>

#include "core/editor_events.h"

class QWidget;

namespace qorvane {

// Shows a change of caption, enabled, visible, highlight, tag or tool tip on `control`. False,
// with nothing done, for a value or a picture, whose widgets each window shows its own way, and
// for a grid's cell or a call of a window's operation, which only the window knows.
bool ShowCommonControlChange(QWidget* control, const ControlChange& change);

}  // namespace qorvane
