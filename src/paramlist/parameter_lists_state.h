#pragma once
// What the parameter lists keep for the whole run: the lists of the three edit modes, the
// cursor of the effect row writers and what the Parameter List window shows. One instance lives
// in AppState as `paramLists`.
#include "paramlist/parameter_list.h"
#include "paramlist/parameter_list_window.h"

namespace qorvane {

// The effect slot being written and the entry number of the next effect row; meaningful only
// while one slot's rows are rebuilt.
struct EffectRowCursor {
    int slot = 0;
    int row = 0;
};

struct ParameterListsState {
    ParameterList ProgramParameterList;
    ParameterList CombinationParameterList;
    ParameterList SequencerParameterList;
    // The Program list is built once a run; later builds leave it (and its values) alone.
    bool ProgramListBuilt = false;
    // The Combination list likewise; the Sequencer list is built anew at every model set-up.
    bool CombinationListBuilt = false;
    EffectRowCursor effectRows;
    ParameterListWindowState window;
};

}  // namespace qorvane
