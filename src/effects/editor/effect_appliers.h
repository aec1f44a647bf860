#pragma once
// The appliers of an editor's effect strip pages: insert effect routing, master effects and the
// master EQ. The Program, Combination and Song editors apply these pages alike; they differ in
// where their sections live, the panel that shows the strip, the switch states they keep, and
// whether Signal Flow and Mixer windows and control channels join in. Each applier rewrites its
// bytes, then tells the panel, the effects windows, the Master EQ window and (when the editor
// has them) the Signal Flow and Mixer windows.
#include <array>

#include "core/bytes.h"
#include "core/editor_events.h"
#include "core/model/effect_slots.h"

namespace qorvane {

struct AppState;

struct EffectStripTarget {
    EditorView panel = EditorView::ProgramPanel;
    // By EffectSlot; null for a slot the editor does not have.
    std::array<Bytes*, EffectSlotCount> blocks{};
    Bytes* masterCommon = nullptr;
    Bytes* masterEq = nullptr;
    std::array<int, EffectSlotCount>* switches = nullptr;
    // The combination and the song show their routing in a Signal Flow and a Mixer window and
    // give the effects and the EQ control channels.
    bool routed = false;
    // The editor takes the control channels of its effects (insert parameter 6, master 10 and
    // 11); routed editors always do.
    bool controlChannels = false;
    EditorView flow = EditorView::CombinationFlow;
    EditorView mixer = EditorView::CombinationMixer;
};

// The routing parameters of insert slot 0..4: 0 type, 1 switch, 2 pan, 3 bus, 4 and 5 sends,
// 6 control channel (editors that take control channels only). Other parameters change nothing.
void ApplyInsertRoutingChange(AppState& state, const EffectStripTarget& target, int insertSlot,
                              int parameter, int lo);

// The master effect page: 0, 1 types of MFX 1 / 2; 2, 3 their switches; 4, 5 return levels;
// 6 chain on, 7 direction, 8 output, 9 level; editors that take control channels also 10, 11
// those of MFX 1 / 2, and routed editors 12 the master EQ's control channel.
void ApplyMasterEffectChange(AppState& state, const EffectStripTarget& target, int parameter,
                             int lo);

// The master EQ page: parameter k is EQ byte k + 1 (signed: lo + 128 when hi > 0), within the
// section's length; 0..8 are shown (gains, frequencies, Q, modulation sources).
void ApplyMasterEqChange(AppState& state, const EffectStripTarget& target, int parameter, int hi,
                         int lo);

}  // namespace qorvane
