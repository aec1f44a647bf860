#pragma once
// The appliers of the common, pitch EG and per-oscillator sections of the program being edited.
// Each rewrites the addressed byte or bit field of one section string of the ProgramEditBuffer
// from a ParamValuePair (hi, lo) and then tells the panel, the open side windows and, for the
// oscillator on show, the oscillator page. A parameter that the section does not list, or a
// section that is too short for the addressed byte, changes nothing. Values are reduced to
// their field's width, so no change reaches a neighbouring field.
namespace qorvane {

struct AppState;

void ApplyProgramCommonChange(AppState& state, int parameter, int hi, int lo);
void ApplyPitchEgChange(AppState& state, int parameter, int hi, int lo);

// oscillator: 0 for pages 2..14, 1 for pages 15..27; page: as received.
void ApplyOscillatorChange(AppState& state, int oscillator, int page, int parameter, int hi,
                           int lo);
// lfo: 0 for LFO 1 (pages 3, 16), 1 for LFO 2 (pages 4, 17).
void ApplyLfoChange(AppState& state, int oscillator, int lfo, int page, int parameter, int hi,
                    int lo);
void ApplyPitchChange(AppState& state, int oscillator, int page, int parameter, int hi, int lo);
void ApplyFilterChange(AppState& state, int oscillator, int page, int parameter, int hi, int lo);
// filter: 0 for filter A (pages 7, 20), 1 for filter B (pages 8, 21).
void ApplyFilterABChange(AppState& state, int oscillator, int filter, int page, int parameter,
                         int hi, int lo);
void ApplyFilterEgChange(AppState& state, int oscillator, int page, int parameter, int hi, int lo);
void ApplyFilterKeyTrackChange(AppState& state, int oscillator, int page, int parameter, int hi,
                               int lo);
void ApplyAmpChange(AppState& state, int oscillator, int page, int parameter, int hi, int lo);
void ApplyAmpEgChange(AppState& state, int oscillator, int page, int parameter, int hi, int lo);
void ApplyAmpKeyTrackChange(AppState& state, int oscillator, int page, int parameter, int hi,
                            int lo);
void ApplyOutputChange(AppState& state, int oscillator, int page, int parameter, int hi, int lo);

}  // namespace qorvane
