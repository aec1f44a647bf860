#pragma once
// The engine of the Common window `Cmb_Common`: what it shows of the 10-byte common section of
// the combination (or, in Sequencer mode, of the song) being edited, what its controls send, and
// its Edit menu, which copies, pastes, compares and initialises the combination's common
// section. The window keeps nothing: edits go out as page-0 changes and come back through the
// common applier, which rewrites the section and the window.
#include "core/bytes.h"
#include "core/shared_helpers.h"

namespace qorvane {

struct AppState;

// Shared for the whole run, across windows and modes.
struct CommonWindowState {
    ComparePair CommonCompareBuffer;
    Bytes CommonSectionClipboard;
};

// UpDateMe: every control from the common section of the combination in Combination edit, of
// the song in Sequencer mode; nothing in other modes or while that section is empty.
void UpDateCombinationCommon(AppState& state);

// Activation: the compare copy becomes the common section of the CurrentCombinationRecord, then
// UpDateMe runs with RefreshInProgress held.
void ActivateCombinationCommon(AppState& state);

// Page 0, parameter, value: sent as a combination parameter in Combination edit, as a song
// parameter in Sequencer mode; nothing in other modes.
void SendCommonParameter(AppState& state, int parameter, int value);
// `ComV`(element) moved by the user: sent as its own parameter, except the realtime-control
// slider (15), which sends parameter 14, where the appliers keep the setting.
void SendCommonSlider(AppState& state, int element, int value);
// `ComS`(6) or (7): the switch's state flips and is sent (also while a refresh runs).
void ToggleCombinationCommonSwitch(AppState& state, int element);

// The Edit menu. Paste, Compare and Initialize replace all 10 bytes of the combination's common
// section, rebuild the record and send it whole as the current combination; its loopback redraws
// the window. None of them runs in Sequencer mode (they would change the combination while the
// song is shown) or before a combination has been loaded.
void CopyCommonSection(AppState& state);  // the section shown: the combination's or the song's
bool CommonPasteEnabled(const AppState& state);
bool CommonCommandsEnabled(const AppState& state);  // Compare and Initialize
void PasteCommonSection(AppState& state);
void CompareCommonSection(AppState& state);
void InitializeCommonSection(AppState& state);

}  // namespace qorvane
