#pragma once
// What the tools keep for the whole run: the Genetics parents, boxes and kids, read by the
// Genetics window, the snapshots and the phantom banks.
#include "tools/genetics_breeding.h"
#include "tools/snapshots.h"

namespace qorvane {

struct ToolsState {
    GeneticsState genetics;
    SnapshotsState snapshots;
};

}  // namespace qorvane
