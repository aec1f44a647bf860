#pragma once
// The look of the editor panels (the Program and Combination editor controls and the windows
// that open from them): dark strips like the instrument's front panel, displays in a light mono
// face, switches and buttons that look pressable. Controls take a part of it by their object
// name (Strip, PCMBar, FramX, FramY) or their "role" property (title, caption, letter, display,
// mode, button, jump, zone).
#include <QString>

namespace qorvane {

// The style sheet for a panel of class `panelClass` (its background is the panel's own).
QString EditorPanelStyle(const QString& panelClass);

}  // namespace qorvane
