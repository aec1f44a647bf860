#include "effects/codec/effect_encoders.h"

#include <algorithm>

#include "app/app_state.h"
#include "effects/codec/effect_blocks.h"

namespace qorvane {

namespace {

constexpr int MidiClockBpm = 39;  // the BPM value shown as "MIDI"

// type, trigger indices, sync byte and bit, BPM byte, mode byte, bits and value, flag byte and
// bit. Only these types follow MIDI clock; the flag bit lies outside every row of its type.
constexpr std::array<MidiClockFlagRule, 19> FlagRules = {{
    {9, {2, 10, 11}, 14, 0, 15, 1, 7, 6, 2, 16, 7},
    {10, {7, 8, -1}, 13, 5, 14, 0, 0, 0, 0, 13, 6},
    {13, {0, 6, 7}, 14, 0, 15, 1, 0, 0, 1, 16, 7},
    {16, {5, 6, -1}, 14, 0, 15, 0, 0, 0, 0, 16, 7},
    {17, {5, 6, -1}, 14, 0, 15, 0, 0, 0, 0, 16, 7},
    {20, {7, 8, -1}, 14, 0, 15, 0, 0, 0, 0, 16, 7},
    {21, {8, 9, -1}, 13, 5, 14, 0, 0, 0, 0, 13, 6},
    {23, {6, 7, -1}, 14, 0, 15, 0, 0, 0, 0, 16, 7},
    {24, {7, 8, -1}, 13, 5, 14, 0, 0, 0, 0, 13, 6},
    {27, {6, 7, -1}, 14, 0, 15, 0, 0, 0, 0, 16, 7},
    {30, {5, 6, -1}, 14, 0, 15, 0, 0, 0, 0, 16, 7},
    {32, {6, 7, -1}, 14, 0, 15, 0, 0, 0, 0, 16, 7},
    {34, {6, 7, -1}, 14, 0, 15, 0, 0, 0, 0, 16, 7},
    {35, {5, 6, -1}, 14, 0, 15, 0, 0, 0, 0, 16, 7},
    {36, {11, 12, -1}, 14, 0, 15, 0, 0, 0, 0, 16, 7},
    {39, {5, 6, -1}, 14, 0, 15, 0, 0, 0, 0, 16, 7},
    {49, {0, -1, -1}, 0, 0, 6, 0, 0, 0, 0, 2, 2},
    {50, {0, -1, -1}, 0, 0, 5, 0, 0, 0, 0, 10, 7},
    {51, {0, -1, -1}, 0, 0, 1, 0, 0, 0, 0, 7, 0},
}};

}  // namespace

int EffectParamValue(int hi, int lo) {
    int value = (hi & 0x7F) * 128 + (lo & 0x7F);
    return (hi & 0x7F) >= 64 ? value - 16384 : value;
}

void WriteEffectParam(Bytes& block, const EffectParamDescriptor& row, int hi, int lo) {
    int width = row.TotalWidth();
    if (width <= 0 || width > 24) return;
    // Reduced to the row's width: two's complement for a negative value, and a value too large
    // for the fields loses its high bits instead of spilling into the next field.
    unsigned int bits = static_cast<unsigned int>(EffectParamValue(hi, lo)) & ((1u << width) - 1);
    for (auto f = row.fields.rbegin(); f != row.fields.rend(); ++f) {
        SetBits(block, f->position, f->high, f->low,
                static_cast<int>(bits & ((1u << f->Width()) - 1)));
        bits >>= f->Width();
    }
}

std::span<const MidiClockFlagRule> MidiClockFlagRules() {
    return FlagRules;
}

const MidiClockFlagRule* FindMidiClockFlagRule(int type) {
    for (const MidiClockFlagRule& rule : FlagRules)
        if (rule.type == type) return &rule;
    return nullptr;
}

void UpdateMidiClockFlag(Bytes& block, const MidiClockFlagRule& rule) {
    bool on = GetByte(block, rule.bpmByte) == MidiClockBpm;
    if (rule.syncByte != 0) on = on && GetBit(block, rule.syncByte, rule.syncBit);
    if (rule.modeByte != 0)
        on = on && GetBits(block, rule.modeByte, rule.modeHigh, rule.modeLow) == rule.modeValue;
    SetBit(block, rule.flagByte, rule.flagBit, on);
}

void EncodeEffectType(Bytes& block, int type, int controlIndex, int hi, int lo) {
    const EffectParamDescriptor* row = EffectDescriptors().FindRow(type, controlIndex);
    if (row == nullptr) return;
    WriteEffectParam(block, *row, hi, lo);
    const MidiClockFlagRule* rule = FindMidiClockFlagRule(type);
    if (rule != nullptr && std::find(rule->triggers.begin(), rule->triggers.end(), controlIndex) !=
                               rule->triggers.end())
        UpdateMidiClockFlag(block, *rule);
}

void ApplyEffectEdit(AppState& state, Bytes& block, int slot, int parameter, int hi, int lo) {
    int type = EffectTypeOf(block);
    if (type > HighestEffectTypeNumber) {
        Hooks::Call(state.hooks.Beep, state);
        return;
    }
    if (type > 0) EncodeEffectType(block, type, parameter, hi, lo);
    if (slot >= 0 && slot < EffectSlotCount &&
        state.EffectWindowFlags[static_cast<size_t>(slot)] == -1)
        Hooks::Call(state.hooks.ShowEffectEdit, state, slot, EffectTypeOf(block), parameter, hi,
                    lo);
}

}  // namespace qorvane
