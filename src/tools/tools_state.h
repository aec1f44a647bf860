#pragma once
// What the tools keep for the whole run: the Genetics parents, boxes and kids, read by the
// Genetics window, the snapshots and the phantom banks; the Patch View's export options.
#include "tools/genetics_breeding.h"
#include "tools/patch_view.h"

namespace qorvane {

struct ToolsState {
    GeneticsState genetics;
    PatchViewState patchView;
};

}  // namespace qorvane
