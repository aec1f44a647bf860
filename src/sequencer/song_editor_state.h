#pragma once
// Everything the song editor keeps for the whole run: the settings of the song being edited, its
// track grid and the Song Select window's state. One instance lives in AppState as `song`. The switch states its appliers
// write are the combination editor's (`CombinationEditing`), which the two editors share.
#include <string>

#include "combination/combination_edit_buffer.h"
#include "combination/timbre_grid.h"
#include "core/bytes.h"

namespace qorvane {

// A song's settings are a combination's sections with sixteen track sections in place of the
// eight timbres, held the same way.
using SongEditBuffer = CombinationEditBuffer;

// The Song Select window's state: the song found during this visit (empty until a search finds
// one), the hint under the text box, and a search waiting for the sequencer data it requested.
struct SongSelectState {
    Bytes FoundSong;
    std::string Hint;
    bool WaitingForData = false;
    std::string PendingName;
};

struct SongEditing {
    SongEditBuffer EditBuffer;
    // The track grid `PrGrid` of the song editor control: row t + 1 shows track t.
    TimbreGrid PrGrid;
    SongSelectState select;
};

}  // namespace qorvane
