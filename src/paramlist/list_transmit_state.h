#pragma once
// Where the row-by-row transmit of a parameter list stands. The transmit window sets the group
// flag and the starting group; the list's start and step operations set and advance the rows.
// Its "Sync to Dirodu" flag is `LinkState::ListTransmitSyncFlag`, next to the other flags that
// the receive dispatcher reads on every acknowledgement.
#include "core/bytes.h"

namespace qorvane {

struct ListTransmitState {
    int FirstRow = 0;
    int LastRow = 0;
    int CurrentRow = 0;
    int CurrentGroup = 0;
    // 0: only the starting group; -1: every group from it on.
    int GroupFlag = 0;
    // The item being edited as it was when the transmit started, and whether an effect type has
    // been sent since (which makes both sides load that type's default block).
    Bytes RecordBefore;
    bool EffectTypeSent = false;
};

}  // namespace qorvane
