// The Pattern Tone Map's engine.
#include "drums_arp/pattern_tone_map.h"

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/link/sysex_senders.h"
#include "core/model/kit_pattern_names.h"
#include "drums_arp/arp_pattern_record.h"
#include "drums_arp/pattern_step_editor.h"

namespace qorvane {

namespace {

constexpr int ParamToneNote = 5;

}  // namespace

// The position in this list is the source number that `ChooseToneMapSource` stores: 0 is "Key" and
// kit k stands at k + 1. `LastUserKit` is an index, not a count, hence the + 1: 33 kits give a
// menu of 34 entries.
std::vector<std::string> ToneMapMenuItems(const AppState& state) {
    std::vector<std::string> items{"Key"};
    const int kits = state.model.LastUserKit + state.model.GmDrumKitCount + 1;
    for (int k = 0; k < kits; ++k) items.push_back(DrumKitName(state, k));
    return items;
}

std::optional<ToneMapView> ToneMapViewOf(const AppState& state) {
    const int n = CurrentUserPattern(state);
    if (n < 0) return std::nullopt;
    const Bytes& record =
        state.EditorMemory.PatternStore[static_cast<size_t>(state.selection.CurrentPattern)];
    // A record shorter than a whole pattern counts as not there, so the twelve note bytes are read
    // only from a complete one.
    if (static_cast<long>(record.size()) < state.model.PatternRecordSize) return std::nullopt;
    ToneMapView v;
    for (int t = 0; t < ArpToneCount; ++t) {
        const auto i = static_cast<size_t>(t);
        v.notes[i] = GetByte(record, ArpToneNoteByte + t);
        v.names[i] = ArpToneName(state, v.notes[i]);
    }
    return v;
}

std::optional<ToneMapView> ShowToneMap(AppState& state) {
    const auto v = ToneMapViewOf(state);
    if (!v) return v;
    for (int t = 0; t < ArpToneCount; ++t)
        NotifyCaption(state, EditorView::PatternStepEditor, "ToneN", t,
                      v->names[static_cast<size_t>(t)]);
    return v;
}

// A tone outside 0 to `ArpToneCount` - 1 or a note outside 0 to 127 is dropped without a message:
// note 127 goes out, note 128 does not.
void SendToneNote(AppState& state, int tone, int note) {
    const int n = CurrentUserPattern(state);
    if (n < 0 || state.RefreshInProgress || tone < 0 || tone >= ArpToneCount || note < 0 ||
        note > 127)
        return;
    SendArpParameterChange(state, PatternEditMode(state), state.selection.CurrentArpeggiator, n,
                           tone, 0, ParamToneNote, note);
}

void ChooseToneMapSource(AppState& state, int source) {
    // Stored before the names are read again, so `ShowToneMap` already names the tones by the new
    // source.
    state.settings.PatternMapChoice = source;
    ShowToneMap(state);
}

}  // namespace qorvane
