#pragma once
// The oscillator page refreshers: they show whole sections of the edit buffer for the
// CurrentOscillator on the oscillator page, decoding each byte as the section appliers encode
// it, rebuilding the page's switch states and handing every value with its caption to the page's
// UpdateCon. Each refresher makes its section the SectionKey and keeps the section as shown as
// its compare reference, so the section edit menu acts on the section last shown.

namespace qorvane {

struct AppState;

// Runs the eleven refreshers with RefreshInProgress held, so nothing the page moves is sent.
// The page calls it only while it is visible; a hidden page is refreshed when shown again.
void RefreshOscillatorPage(AppState& state);

// Shows every amp EG control of the CurrentOscillator from the amp EG section (after a paste,
// compare or initialize of that section).
void UpDatePrg_AmpEG(AppState& state);

}  // namespace qorvane
