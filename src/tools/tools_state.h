#pragma once
// What the tools keep for the whole run: the Genetics parents, boxes and kids, read by the
// Genetics window, the snapshots and the phantom banks; the controller mixer's values; the
// joystick panel's controller list, pad and joystick state; the Patch View's export options; the
// drum map being edited while the drum map editor is loaded.
#include "tools/controller_panels.h"
#include "tools/drum_map_editor.h"
#include "tools/genetics_breeding.h"
#include "tools/joystick_panel.h"
#include "tools/patch_view.h"
#include "tools/snapshots.h"

namespace qorvane {

struct ToolsState {
    GeneticsState genetics;
    SnapshotsState snapshots;
    ControllerMixerState mixer;
    JoystickPanelState joystick;
    PatchViewState patchView;
    DrumMapEditorState drumMap;
};

}  // namespace qorvane
