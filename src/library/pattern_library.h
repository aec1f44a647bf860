#pragma once
// The pattern library (`PhanArp`): arpeggio patterns kept whole in a flat library (.ptl). A Send
// replaces the current user pattern of the instrument with a library pattern; "&Add Current
// Pattern" adds the current pattern. Everything else is the flat library's.
#include "core/bytes.h"

namespace qorvane {

struct AppState;

// Sends a 320-byte pattern as the current user pattern: a preset current is told and nothing is
// sent; otherwise, while `AskBeforeReplacingPattern` is -1, the user confirms first (and may
// tick "Do not show this again"). The dump is looped back and the store holds the pattern. True
// when it was sent.
bool SendPatternToUserSlot(AppState& state, const Bytes& record);
// "&Add Current Pattern": the current user pattern inserted before `currentRow` (a preset is
// told and nothing is added). Returns the row current afterwards.
int AddCurrentPattern(AppState& state, int currentRow);
// The pattern library's window loads: the flat library's load, and the replace question on.
void LoadPatternLibraryWindow(AppState& state);

}  // namespace qorvane
