#pragma once
// Everything the song editor keeps for the whole run: the settings of the song being edited and
// its track grid. One instance lives in AppState as `song`. The switch states its appliers
// write are the combination editor's (`CombinationEditing`), which the two editors share.
#include "combination/combination_edit_buffer.h"
#include "combination/timbre_grid.h"

namespace qorvane {

// A song's settings are a combination's sections with sixteen track sections in place of the
// eight timbres, held the same way.
using SongEditBuffer = CombinationEditBuffer;

struct SongEditing {
    SongEditBuffer EditBuffer;
    // The track grid `PrGrid` of the song editor control: row t + 1 shows track t.
    TimbreGrid PrGrid;
};

}  // namespace qorvane
