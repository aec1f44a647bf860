#pragma once
// A Bank Manager document filled with reproducible records: every internal bank, the 24 user
// kits, the 216 user patterns and the global data of this model, all marked present. Used by
// the all-data file's tests, benchmark and fuzz target.
#include "app/app_state.h"
#include "support/random_bytes.h"

namespace qorvane {

inline SynthMemory FilledTrmDocument(const AppState& state, unsigned seed) {
    const ModelSetup& m = state.model;
    SynthMemory d;
    for (int b = 0; b < m.ProgramBankCount; ++b) {
        for (int n = 0; n < 128; ++n)
            d.ProgramStore[b][n] = RandomBytes(static_cast<size_t>(m.ProgramRecordSize), seed++);
        d.ProgramBankPresent[b] = true;
    }
    for (int b = 0; b < m.CombinationBankCount; ++b) {
        for (int n = 0; n < 128; ++n)
            d.CombinationStore[b][n] =
                RandomBytes(static_cast<size_t>(m.CombinationRecordSize), seed++);
        d.CombinationBankPresent[b] = true;
    }
    for (int k = 0; k <= m.LastUserKit; ++k)
        d.DrumKitStore[k] = RandomBytes(static_cast<size_t>(m.DrumKitRecordSize), seed++);
    for (int p = 0; p <= m.LastUserPattern; ++p)
        d.PatternStore[m.FirstUserPattern + p] =
            RandomBytes(static_cast<size_t>(m.PatternRecordSize), seed++);
    d.GlobalRecord = RandomBytes(850, seed++);
    d.LastUserKit = m.LastUserKit;
    d.LastUserPattern = m.LastUserPattern;
    d.DrumKitsPresent = d.PatternsPresent = d.GlobalPresent = true;
    return d;
}

}  // namespace qorvane
