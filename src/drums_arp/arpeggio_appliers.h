#pragma once
// The applier of an arpeggiator's pattern settings (the 10-byte arpeggio section), shared by the
// Program editor (its one arpeggiator) and the Combination and Song editors (arpeggiators A and
// B). It rewrites the section, the pattern name on the editor's panel, `CurrentPattern`, and the
// Arpeggiator window's controls when that window shows this arpeggiator.
#include "core/bytes.h"
#include "core/editor_events.h"

namespace qorvane {

struct AppState;

struct ArpeggioTarget {
    Bytes& arp;
    EditorView panel;
    // The panel's pattern label: "ParV" 98 (the Program's and arpeggiator A's), 108 (B's).
    int patternLabel;
    // The Arpeggiator window shows this arpeggiator, so it follows the change.
    bool windowShowsIt;
};

// Parameter 0 pattern (nine bits: byte 1 and bit 5 of byte 2), 1 resolution (bits 2-4 of byte 2:
// "16T" .. "4"), 2 octave, 3 gate,
// 4 velocity (one byte), 5 swing (signed), 6..9 the switches Sort, Latch, Key Sync, Keyboard
// (bits 0-3 of byte 6), 10..13 top and bottom key, top and bottom velocity (bytes 7..10).
// Other parameters, and a section too short for the byte, change nothing.
void ApplyArpeggioChange(AppState& state, const ArpeggioTarget& target, int parameter, int hi,
                         int lo);

}  // namespace qorvane
