#pragma once
// Writing an edited effect parameter into a block: the edit entry that the editors' page
// dispatchers call, the encoder that stores a value exactly where the type's row places it, and
// the MIDI clock flag that the tempo-synchronised types keep up to date.
#include <array>
#include <span>

#include "core/bytes.h"
#include "effects/codec/effect_descriptors.h"

namespace qorvane {

struct AppState;

// The signed value that a ParamValuePair stands for: hi x 128 + lo, less 16384 from hi 64 on
// (14-bit two's complement). Both halves are 7-bit.
int EffectParamValue(int hi, int lo);

// Stores the value of (hi, lo) into the row's fields, the last field taking the lowest bits.
// The value is first reduced to the row's total width (a negative one to its two's complement
// in that width), so a value that does not fit never reaches a neighbouring field; every bit
// outside the row keeps its value.
void WriteEffectParam(Bytes& block, const EffectParamDescriptor& row, int hi, int lo);

// A bit that no row shows: 1 while the effect's tempo follows MIDI clock, that is while the BPM
// byte holds 39 ("MIDI"), the sync switch (where the type has one) is on and, for two types, the
// sweep mode is LFO. Rewritten after an edit of one of the trigger indices.
struct MidiClockFlagRule {
    int type = 0;
    std::array<int, 3> triggers{-1, -1, -1};
    int syncByte = 0;  // 0: the type has no sync switch
    int syncBit = 0;
    int bpmByte = 0;
    int modeByte = 0;  // 0: no mode condition
    int modeHigh = 0;
    int modeLow = 0;
    int modeValue = 0;
    int flagByte = 0;
    int flagBit = 0;
};

std::span<const MidiClockFlagRule> MidiClockFlagRules();
const MidiClockFlagRule* FindMidiClockFlagRule(int type);
// Sets or clears the flag bit from the block as it is now; no other bit changes.
void UpdateMidiClockFlag(Bytes& block, const MidiClockFlagRule& rule);

// The encoder of a type (1..102): stores the value into the row with that control index, then
// runs the type's flag rule when the index is one of its triggers. An index without a row, type
// 0 and any other number change nothing.
void EncodeEffectType(Bytes& block, int type, int controlIndex, int hi, int lo);

// The edit entry: encodes the edit into the slot's block by the block's own type (byte 17
// modulo 128) and, while the slot's effects window is open, has it show the value. A type above
// 102 sounds the beep and changes and shows nothing.
void ApplyEffectEdit(AppState& state, Bytes& block, int slot, int parameter, int hi, int lo);

}  // namespace qorvane
