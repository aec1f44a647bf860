#pragma once
// What the editor's notifications change on a control, shown the same way in every window of
// the editor: captions, enabled, visible, highlight and tag.
#include <QString>
#include <string>

#include "core/editor_events.h"

class QWidget;

namespace qorvane {

// Shows a change of caption, enabled, visible, highlight or tag on `control`. False, with
// nothing done, for a value or a picture, whose widgets each window shows its own way.
bool ShowCommonControlChange(QWidget* control, const ControlChange& change);

}  // namespace qorvane
