/*
 * Unpacks sections of an edit buffer into the values and display texts of fixed parameter-list
 * rows. Each filler returns at once on an empty section, so the rows keep what they held. Packed
 * bytes are split and signed ones converted before `SetValue`, because the stored number, not the
 * text, is what the row-by-row transmit later sends. The fillers keep no state of their own; the
 * two for the master effects write interleaved rows, so both are needed for a complete group.
 */
#include "paramlist/list_section_fills.h"

#include <cstdlib>

#include "app/app_state.h"
#include "core/model/kit_pattern_names.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"
#include "effects/codec/effect_value_formatters.h"
#include "paramlist/parameter_list.h"

namespace qorvane {

namespace {

std::string Number(int v) {
    return std::to_string(v);
}

// A number of tenths as a decimal with one place ("-3.5", "0.5").
std::string Tenths(int tenths) {
    // The sign is written separately because integer division would lose it: -5 / 10 is 0, yet the
    // text must be "-0.5".
    const int a = std::abs(tenths);
    return (tenths < 0 ? "-" : "") + Number(a / 10) + "." + Number(a % 10);
}

int Bit(const Bytes& s, int pos, int bit) {
    return GetBits(s, pos, bit, bit);
}

std::string OnOff(int v) {
    return FormatOnOff(v);
}

}  // namespace

void FillArpSettingsRows(ParameterList& list, const Bytes& section, ArpSettingsLayout layout) {
    if (section.empty()) return;
    const int tempo = GetByte(section, layout.tempoByte);
    list.SetValue(100, tempo, Number(tempo) + " bmp");
    // Bits 0, 1 and 2 go to rows 101, 102 and 103.
    for (int bit = 0; bit < 3; ++bit) {
        const int on = Bit(section, layout.switchByte, bit);
        list.SetValue(101 + bit, on, OnOff(on));
    }
}

void FillArpRows(const AppState& state, ParameterList& list, const Bytes& s, int firstRow) {
    if (s.empty()) return;
    auto put = [&](int k, int value, std::string text) {
        list.SetValue(firstRow + k, value, std::move(text));
    };
    // The pattern number needs nine bits: bit 5 of the next byte adds 256, so a low byte of 44
    // with that bit set is pattern 300.
    const int pattern = GetByte(s, 1) + 256 * Bit(s, 2, 5);
    put(0, pattern, ArpPatternName(state, pattern));
    // The stored value starts at 0 and the text at 1; the row keeps the stored one.
    const int octave = GetBits(s, 2, 1, 0);
    put(1, octave, Number(octave + 1));
    const int resolution = GetBits(s, 2, 4, 2);
    put(2, resolution, FormatArpResolution(resolution));
    const int gate = GetByte(s, 3);
    // 101 lies just past the percentages and stands for "STEP"; 100 still shows as "100%".
    put(3, gate, gate == 101 ? "STEP" : Number(gate) + "%");
    const int velocity = GetByte(s, 4);
    put(4, velocity, FormatArpVelocity(velocity));
    const int swingByte = GetByte(s, 5);
    // Bytes above 100 are negative numbers: 246 becomes -10.
    const int swing = swingByte > 100 ? swingByte - 256 : swingByte;
    put(5, swing, Number(swing));
    for (int bit = 0; bit < 4; ++bit) put(6 + bit, Bit(s, 6, bit), OnOff(Bit(s, 6, bit)));
    put(10, GetByte(s, 7), FormatNoteName(GetByte(s, 7)));
    put(11, GetByte(s, 8), FormatNoteName(GetByte(s, 8)));
    put(12, GetByte(s, 9), Number(GetByte(s, 9)));
    put(13, GetByte(s, 10), Number(GetByte(s, 10)));
}

void FillCommonRows(const AppState& state, ParameterList& list, const Bytes& s, int firstByte,
                    const std::array<std::string, 16>& categoryNames) {
    if (s.empty()) return;
    const NameTables& names = state.names;
    // `n` counts from 1, so `byte(1)` is the byte at `firstByte`.
    auto byte = [&](int n) { return GetByte(s, firstByte + n - 1); };
    // One byte holds two fields: 53 gives category 5 from the low four bits and bus 3, shown as 4,
    // from the high four. The remainder also keeps the index inside the 16 names.
    const int category = byte(1) % 16;
    list.SetValue(132, category, categoryNames[static_cast<size_t>(category)]);
    const int mossBus = byte(1) / 16;
    list.SetValue(133, mossBus, Number(mossBus + 1));
    list.SetValue(134, byte(2), NameAt(names.ScaleTypeNames, byte(2)));
    list.SetValue(135, byte(3), FormatScaleKey(byte(3)));
    list.SetValue(136, byte(4), byte(4) == 0 ? "NORM" : Number(byte(4)));
    for (int sw = 0; sw < 2; ++sw) {
        // Each switch byte feeds three rows, 137 to 139 and then 140 to 142. A byte of 197 splits
        // into assignment 5, mode 1 and on.
        const int b = byte(5 + sw);
        const int row = 137 + 3 * sw;
        list.SetValue(row, b % 64, NameAt(names.SwitchAssignNames, b % 64));
        list.SetValue(row + 1, (b >> 6) & 1, FormatSwitchMode((b >> 6) & 1));
        list.SetValue(row + 2, (b >> 7) & 1, OnOff((b >> 7) & 1));
    }
    // The two bits sit on top of the first two knob bytes and select A to D; only the second one
    // set gives 2, "C". The knob loop below strips them with `% 128`.
    const int realtime = ((byte(7) >> 7) & 1) + 2 * ((byte(8) >> 7) & 1);
    list.SetValue(143, realtime, std::string(1, static_cast<char>('A' + realtime)));
    for (int k = 0; k < 4; ++k) {
        const int knob = byte(7 + k) % 128;
        list.SetValue(144 + k, knob, NameAt(names.KnobAssignNames, knob));
    }
}

void FillMfxRows(const AppState& state, ParameterList& list, const Bytes& block, int which) {
    if (block.empty()) return;
    // The third row of each four, 150 or 154, is left to `FillMfxRoutingRows`, whose section holds
    // its value.
    const int first = 148 + 4 * which;
    const int type = GetByte(block, 17) % 128;
    list.SetValue(first, type, NameAt(state.names.EffectTypeNames, type));
    const int on = Bit(block, 18, 6);
    list.SetValue(first + 1, on, OnOff(on));
    const int channel = GetByte(block, 18) % 32;
    list.SetValue(first + 3, channel, NameAt(state.names.ControlChannelNames, channel));
}

void FillMfxRoutingRows(ParameterList& list, const Bytes& s) {
    if (s.empty()) return;
    list.SetValue(150, GetByte(s, 1), Number(GetByte(s, 1)));
    list.SetValue(154, GetByte(s, 2), Number(GetByte(s, 2)));
    const int output = GetBits(s, 3, 1, 0);
    list.SetValue(156, output, FormatChainOutput(output));
    list.SetValue(157, Bit(s, 3, 2), FormatChainDirection(Bit(s, 3, 2)));
    list.SetValue(158, Bit(s, 3, 3), OnOff(Bit(s, 3, 3)));
    list.SetValue(159, GetByte(s, 4), Number(GetByte(s, 4)));
}

void FillEqRows(const AppState& state, ParameterList& list, const Bytes& s) {
    if (s.empty()) return;
    list.SetValue(160, GetByte(s, 10), FormatControlChannel(GetByte(s, 10)));
    for (int k = 0; k < 3; ++k) {
        const int b = GetByte(s, 1 + k);
        // The gain is a signed byte in half-decibel steps: 250 becomes -6, which is -30 tenths and
        // shows as "-3.0 dB".
        const int gain = b > 128 ? b - 256 : b;
        list.SetValue(161 + k, gain, Tenths(5 * gain) + " dB ");
    }
    // Each band has its own step and offset: 9 is 200 Hz for low, 7 is 1000 Hz for mid and 5 is
    // 1000 Hz for high.
    const int low = GetByte(s, 4), mid = GetByte(s, 5), high = GetByte(s, 6);
    list.SetValue(164, low, Number(20 * low + 20) + " Hz ");
    list.SetValue(165, mid, Number(100 * mid + 300) + " Hz ");
    list.SetValue(166, high, Number(100 * high + 500) + " Hz ");
    // 0.5 + 0.1 x value, without a trailing ".0" (1.5 for 10, 1 for 5).
    const int q = GetByte(s, 7);
    const int tenths = 5 + q;
    list.SetValue(167, q, tenths % 10 == 0 ? Number(tenths / 10) : Tenths(tenths));
    for (int k = 0; k < 2; ++k) {
        const int source = GetByte(s, 8 + k);
        list.SetValue(168 + k, source, NameAt(state.names.DynamicModSourceNames, source));
    }
}

void FillIfxRows(const AppState& state, ParameterList& list, const Bytes& block,
                 const IfxRowIds& ids) {
    if (block.empty()) return;
    auto put = [&](int row, int value, std::string text) {
        // Without this test a row the list does not have would be written to entry 0, which is a
        // group number.
        if (row != 0) list.SetValue(row, value, std::move(text));
    };
    const int type = GetByte(block, 17) % 128;
    put(ids.type, type, NameAt(state.names.EffectTypeNames, type));
    // Byte 18 is shared by three rows: 195 gives channel 3 from the low five bits, with the switch
    // in bit 6 and the chain in bit 7 both on.
    const int channel = GetByte(block, 18) % 32;
    put(ids.controlChannel, channel, NameAt(state.names.ControlChannelNames, channel));
    put(ids.onOff, Bit(block, 18, 6), OnOff(Bit(block, 18, 6)));
    put(ids.chain, Bit(block, 18, 7), OnOff(Bit(block, 18, 7)));
    put(ids.pan, GetByte(block, 21), FormatPanValue(GetByte(block, 21)));
    put(ids.bus, GetByte(block, 22), FormatIfxBusSelect(GetByte(block, 22)));
    put(ids.send1, GetByte(block, 23), Number(GetByte(block, 23)));
    put(ids.send2, GetByte(block, 24), Number(GetByte(block, 24)));
}

}  // namespace qorvane
