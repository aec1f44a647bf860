#pragma once
// What the tools keep for the whole run: the Genetics parents, boxes and kids, read by the
// Genetics window, the snapshots and the phantom banks; the controller mixer's values; the
// joystick panel's controller list, pad and joystick state.
#include "tools/controller_panels.h"
#include "tools/genetics_breeding.h"
#include "tools/joystick_panel.h"

namespace qorvane {

struct ToolsState {
    GeneticsState genetics;
    ControllerMixerState mixer;
    JoystickPanelState joystick;
};

}  // namespace qorvane
