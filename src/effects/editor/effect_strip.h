#pragma once
// The effect strip of an editor panel (Program, Combination, Song) and the effects windows of its
// slots, drawn from a whole section as a load hands it over: the type names, the switch pictures,
// the insert sends and the master effect returns and chain. The editors differ only in the panel
// that shows the strip and in the switch states they keep.
#include <array>

#include "core/bytes.h"
#include "core/editor_events.h"
#include "core/model/effect_slots.h"

namespace qorvane {

struct AppState;

// Insert slot 0..4: its type name, switch and sends on the panel, the switch on its window, and
// the window rebuilt for the type.
void ShowInsertEffectSection(AppState& state, EditorView panel,
                             std::array<int, EffectSlotCount>& switches, int insertSlot,
                             const Bytes& block);
// Master slot 5 or 6 the same way (no sends).
void ShowMasterEffectSection(AppState& state, EditorView panel,
                             std::array<int, EffectSlotCount>& switches, int slot,
                             const Bytes& block);
// The two return levels on the panel and the chain on both master effect windows.
void ShowMasterEffectCommonSection(AppState& state, EditorView panel, const Bytes& common);

}  // namespace qorvane
