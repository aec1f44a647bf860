#pragma once
// The Program parameter list: every parameter of the program being edited as a row under its
// group, what the Parameter List window shows and the list transmit sends in program edit. It is
// built once a run from data/paramlist/program_list.tsv; the fills write the rows' values and
// texts from the `ProgramEditBuffer` and rebuild the effect rows of the slots they reach.
#include "core/bytes.h"

namespace qorvane {

struct AppState;

// Writes every group header and row, values 0 and texts empty; later calls do nothing, so values
// and effect rows written since stay. The effect groups are empty until their slot is filled.
void BuildProgramParameterList(AppState& state);

// Refills the whole list from the edit buffer, with `RefreshInProgress` held: insert effect 1
// (and 2..5 on a model that has them), master effects 1 and 2, their routing, the master EQ,
// the arpeggio settings, the arpeggio and the common section.
void FillProgramParameterList(AppState& state);

// One section each; an empty section changes nothing. The effect fillers first rebuild their
// slot's effect rows in the list of the `CurrentMode`.
void FillProgramArpSettingsRows(AppState& state, const Bytes& section);
void FillProgramArpRows(AppState& state, const Bytes& section);
void FillProgramCommonRows(AppState& state, const Bytes& section);
void FillProgramMfx1Rows(AppState& state, const Bytes& block);
void FillProgramMfx2Rows(AppState& state, const Bytes& block);
void FillProgramMfxRoutingRows(AppState& state, const Bytes& section);
void FillProgramEqRows(AppState& state, const Bytes& section);
// Insert effect `slot` (0..4) and its block.
void FillProgramIfxRows(AppState& state, const Bytes& block, int slot);

}  // namespace qorvane
