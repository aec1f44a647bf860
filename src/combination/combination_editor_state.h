#pragma once
// Everything the Combination editor keeps for the whole run: the edit buffer, the timbre grid,
// and the switch states that the appliers of the combination and of the song write and their
// windows read. One instance lives in AppState as `combination`.
#include <array>
#include <string>

#include "combination/combination_edit_buffer.h"
#include "combination/combination_summary.h"
#include "combination/common_window.h"
#include "combination/timbre_grid.h"
#include "combination/zone_editor.h"
#include "core/model/effect_slots.h"

namespace qorvane {

struct CombinationEditing {
    CombinationEditBuffer EditBuffer;
    TimbreGrid PrGrid;

    // Shared by the combination and the song (whose effect switches are the effect editor's
    // `CombinationEffectSwitches`): the arpeggiator switches [0] on, [1] run A, [2] run B; the
    // common section's SW 1 / SW 2 states, indexed by their parameter numbers 6 and 7.
    std::array<int, 3> ArpSwitchStates{};
    std::array<int, 8> CommonSwitchStates{};
    // The Common window's compare pair and clipboard.
    CommonWindowState window;
    // Copy / Paste / Initialize Channel of the combination and the song: one copied
    // TimbreSection (empty while nothing is copied) and the caption Copy gave the Paste entry.
    Bytes TimbreClipboard;
    std::string PasteChannelCaption = "&Paste Channel";
    // The combination the properties window `PROP_CMB` shows.
    Dirodu_Combi_Class PropertiesCombination;

    // The zones of the song's sixteen tracks as the song editor last set them, kept for its
    // zone windows `SeqKZ` and `SeqVL` (made when first shown) by the keeper, which
    // ConnectCombinationEditor puts on the editor channel.
    ZoneEditor SongZones{16, SequencerZoneSender()};
    ZoneCallKeeper SongZoneKeeper{SongZones, EditorView::SequencerKeyZones,
                                  EditorView::SequencerVelocityZones};
};

}  // namespace qorvane
