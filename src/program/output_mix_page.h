#pragma once
// The engine of the Output Mix window (Prg_Out): what it shows of both oscillators' levels and
// output sections, and which of its controls the oscillator mode leaves usable. The window shows
// the notifications addressed to EditorView::OutputMixWindow.
namespace qorvane {

struct AppState;

// UpDateMe: makes the output section of the CurrentOscillator the SectionKey, takes its compare
// reference and shows both columns (amp level, multisample levels, pan, pan modulation, sends).
// The caller holds RefreshInProgress. A section not loaded yet is skipped.
void UpDateOutputMixPage(AppState& state);

// What SwitchMode enables for an oscillator mode: the whole oscillator 2 column (DOUBLE only),
// and oscillator 1's pan and multisample levels (SINGLE and DOUBLE). Oscillator 1's level, pan
// modulation and sends stay usable in every mode.
struct OutputMixUsable {
    bool column2 = false;
    bool column1PanAndLevels = false;
};
OutputMixUsable OutputMixUsableIn(int oscillatorMode);

// The key of an oscillator's output section (283, 437 on this model).
int OutputSectionKey(const AppState& state, int oscillator);

}  // namespace qorvane
