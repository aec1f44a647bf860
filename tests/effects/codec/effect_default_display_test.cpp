// What the effects window shows for the default blocks whose bytes lie outside a row's range:
// the value is decoded as it stands and formatted as it is, and nothing corrects the block.
#include <gtest/gtest.h>

#include <string>

#include "core/bytes.h"
#include "effects/codec/effect_blocks.h"
#include "effects/codec/effect_decoder.h"
#include "effects/codec/effect_value_formatters.h"

namespace qorvane {
namespace {

// The text beside a decoded row: the wet/dry group's own formatters, or the row's unit code.
std::string DisplayText(const EffectRowView& row) {
    switch (row.kind) {
        case EffectRowKind::WetDryBalance:
            if (row.unitCode == "D~W") return FormatUnit_DRYWET(row.value);
            if (row.unitCode == "-Wet~Wet") return FormatSignedDryWet(row.value);
            if (row.unitCode == "N") return std::to_string(row.value);
            return {};
        case EffectRowKind::WetDrySource:
            return FormatUnit_TEMPO(row.value);
        case EffectRowKind::WetDryAmount:
            return std::to_string(row.value);
        case EffectRowKind::Plain:
            break;
    }
    return FormatEffectValue(row.unitCode, row.value);
}

TEST(EffectDefaultDisplay, OutOfRangeDefaultsShowTheirRawValue) {
    struct Case {
        int type;
        const char* label;
        int value;
        const char* text;
    };
    const Case cases[] = {
        {24, "WL", 206, "206:-106"},  // the unsigned balance holds CEh
        {39, "Depth", 251, "251"},
        {58, "WS", 100, ""},  // no modulation source has the number 100
        {90, "WS", 100, ""},
        // The all-zero blocks of types 91 to 102 read 0 below rows that start at 1 or more.
        {91, "Attack", 0, "0"},
        {91, "Release", 0, "0"},
        {92, "Mid 1 Cutoff", 0, "200 Hz"},
        {92, "Drive", 0, "0"},
        {94, "LFO Frequency", 0, "0.00 Hz"},
        {96, "Rotor Ratio", 0, "0.00"},
        {96, "Horn Ratio", 0, "0.00"},
        {97, "ER Time", 0, "0"},
        {100, "BPM", 0, "0 bpm"},
        {101, "BPM", 0, "0 bpm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.label);
        const Bytes block = DefaultEffectBlock(c.type);
        bool seen = false;
        for (const EffectRowView& row : DecodeEffectParams(block, c.type)) {
            if (row.label != c.label) continue;
            seen = true;
            EXPECT_TRUE(row.value < row.minimum || row.value > row.maximum);
            EXPECT_EQ(row.value, c.value);
            EXPECT_EQ(DisplayText(row), c.text);
        }
        EXPECT_TRUE(seen);
        EXPECT_EQ(block, DefaultEffectBlock(c.type));
    }
}

// Whatever a block holds (a received or loaded one need not keep to the ranges), every row of
// every type decodes and reads as some text without reaching outside a word list.
TEST(EffectDefaultDisplay, EveryRowOfEveryByteValueHasAText) {
    for (int type = 1; type <= HighestEffectTypeNumber; ++type) {
        for (int fill : {0x00, 0x55, 0xAA, 0xFF}) {
            Bytes block = DefaultEffectBlock(type);
            for (int pos = 1; pos <= 16; ++pos) SetByte(block, pos, fill);
            for (const EffectRowView& row : DecodeEffectParams(block, type)) {
                std::string text = DisplayText(row);
                EXPECT_LE(text.size(), 32u) << type << " " << row.label;
            }
        }
    }
}

}  // namespace
}  // namespace qorvane
