#pragma once
// The combination editor and the song editor are one family: the same sections, setters, page
// dispatcher, appliers and timbre grid, over eight timbres or sixteen tracks. A `TimbreFamily`
// says what differs: the edit buffer and grid it works on, the number of parts, the pages its
// changes arrive on, the windows that show it, the mode its sender uses and the current part.
// The engine code of the family takes one and never asks which editor it serves.
#include "combination/combination_edit_buffer.h"
#include "combination/timbre_grid.h"
#include "core/editor_events.h"

namespace qorvane {

struct AppState;
struct CoreState;
struct CombinationSectionTable;

// The ParamPage of each kind of change. Part t is edited on page firstPart + t.
struct TimbrePageMap {
    int common;
    int firstPart;
    int arpCommon, arpA, arpB;
    int insertRouting, insertEffect;
    int masterEffects, masterFx1, masterFx2;
    int masterEq;
};
inline constexpr TimbrePageMap CombinationPages{0, 1, 9, 10, 11, 12, 13, 14, 15, 16, 17};

// The windows that show the family's own data. The shared windows (Common, effects, master
// EQ, arpeggiator) are the same for every family.
//
// Zone lines are moved by Call notifications on `keyZones` / `velocityZones`: "LimU" and "LimL"
// (top and bottom key), "VimT" and "VimB" (top and bottom velocity), element = part, value = the
// key or velocity. A route is redrawn by the Call "SetBusLines" on `flow` and `mixer`, element =
// part, value = the bus select.
struct TimbreViews {
    EditorView panel;
    EditorView flow;
    EditorView mixer;
    EditorView keyZones;
    EditorView velocityZones;
    // The mode window whose panel `Cat` names the category; none for a family without one.
    bool hasCategory;
    EditorView categoryWindow;
};

struct TimbreFamily {
    CombinationEditBuffer& buffer;
    TimbreGrid& grid;
    const CombinationSectionTable& sections;
    TimbrePageMap pages;
    TimbreViews views;
    // The SynthMode of the changes the family's windows send and its dispatcher takes.
    int mode;
    // CurrentTimbre or CurrentTrack.
    int& currentPart;
    // Sends one change of the family: SendCombinationParameter or SendSequencerParameter.
    void (*send)(CoreState& state, int mode, int page, int parameter, int value);

    int Parts() const;
};

// Makes `part` the family's current part, the one a choice in Program Select goes to, and tells
// Program Select, which names it.
void MakePartCurrent(CoreState& state, const TimbreFamily& family, int part);

// The combination's family: CombinationEditBuffer, PrGrid, CombinationSections, pages 0..17,
// mode 1, CurrentTimbre. Shapes the grid on first use.
TimbreFamily CombinationFamily(AppState& state);

}  // namespace qorvane
