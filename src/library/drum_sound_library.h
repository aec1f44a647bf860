#pragma once
// The drum sound library (`PhanDrm`): single drum key sounds, each a 32-byte key and an
// 80-character label (`DrumSoundRecord`), kept in a flat library (.dtl). A Send puts a sound into
// the current key of the current user kit; "&Add Current Drum Sound" adds the current key's.
#include "core/bytes.h"

namespace qorvane {

struct AppState;

// The entry's key into the current key of the current kit, sent as drum parameter changes. A
// ROM kit current is told and nothing changes. True when pasted.
bool SendDrumSound(AppState& state, const Bytes& entry);
// "&Add Current Drum Sound": the current key of the current kit (user or ROM) with its sample
// names as the label, inserted before `currentRow`. Returns the row current afterwards.
int AddCurrentDrumSound(AppState& state, int currentRow);

}  // namespace qorvane
