#include "effects/codec/effect_encoders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/app_state.h"
#include "core/bytes.h"
#include "effects/codec/effect_blocks.h"
#include "effects/codec/effect_decoder.h"
#include "effects/codec/effect_rows_support.h"

namespace qorvane {
namespace {

using testing::Row;
using testing::TypeRowsLoaded;

// The ParamValuePair of a signed value, as a sender splits it.
std::pair<int, int> Pair(int value) {
    int v = (value + 16384) % 16384;
    return {v / 128, v % 128};
}

// A 20-byte block filled with `fill`, of the given type.
Bytes FilledBlock(int type, int fill) {
    Bytes block(EffectBlockSize, static_cast<char>(fill));
    SetByte(block, EffectTypeByte, type);
    return block;
}

// Bit mask per parameter byte (index 0 = byte 1) of the bits a row owns.
std::vector<int> RowMask(const EffectParamDescriptor& row) {
    std::vector<int> mask(EffectParameterBytes, 0);
    for (const EffectBitField& f : row.fields)
        for (int bit = f.low; bit <= f.high; ++bit)
            mask[static_cast<size_t>(f.position - 1)] |= 1 << bit;
    return mask;
}

// The bytes of `after` equal those of `before` in every bit outside `mask`.
::testing::AssertionResult OnlyMaskedBitsChanged(const Bytes& before, const Bytes& after,
                                                 const std::vector<int>& mask) {
    if (before.size() != after.size()) return ::testing::AssertionFailure() << "length changed";
    for (size_t i = 0; i < before.size(); ++i) {
        int keep = i < mask.size() ? ~mask[i] & 0xFF : 0xFF;
        int b = static_cast<uint8_t>(before[i]), a = static_cast<uint8_t>(after[i]);
        if ((b & keep) != (a & keep))
            return ::testing::AssertionFailure()
                   << "byte " << i + 1 << " was " << b << ", is " << a;
    }
    return ::testing::AssertionSuccess();
}

TEST(EffectParamValue, ReadsTheFourteenBitTwosComplement) {
    struct Case {
        int hi, lo, value;
    };
    const Case cases[] = {{0, 5, 5},      {1, 0, 128},     {1, 127, 255},  {53, 16, 6800},
                          {127, 127, -1}, {127, 78, -50},  {127, 0, -128}, {126, 0, -256},
                          {125, 0, -384}, {63, 127, 8191}, {64, 0, -8192}};
    for (const Case& c : cases)
        EXPECT_EQ(EffectParamValue(c.hi, c.lo), c.value) << c.hi << " " << c.lo;
}

TEST(WriteEffectParam, StoresEachRowShapeInItsOwnBits) {
    struct Case {
        const char* name;
        const char* row;
        int hi, lo;
        std::vector<std::pair<int, int>> bytes;  // expected (position, value) from a 5Ah fill
    };
    const Case cases[] = {
        {"signed whole byte", "1\t3\tWA\t4\t9C~64\t\t256\t0", 127, 78, {{4, 206}}},
        {"whole byte above 127", "16\t6\tBPM\t15\t27~F0\tMIDI_240\t0\t0", 1, 72, {{15, 200}}},
        // -5 in bits 7-2 is 59 there; bits 1-0 (10b of 5Ah) stay.
        {"signed six bits at 7~2",
         "1\t0\tX\t5[7~2]\tEE~12\tdB\t64\t0",
         127,
         123,
         {{5, 59 * 4 + 2}}},
        // 6800: low = 0, middle = 1700 mod 256 = 164, high = 6; the other bits of bytes 13 and
        // 15 (5h in 13's top nibble, 1Ah in 15's bits 5-0) stay.
        {"three fields, H 3, R 6",
         "44\t1\tR Delay Time\t13[3~0]:14[7~0]:15[7~6]\t00000~06800\tmsec680\t0\t1",
         53,
         16,
         {{13, 0x56}, {14, 164}, {15, 0x1A}}},
        // 4999 with R 5: low = 4999 mod 8 = 7, middle = 624 mod 256 = 112, high = 4999 div 2048
        // = 2.
        {"three fields, R 5",
         "98\t0\tX\t2[3~0]:3[7~0]:4[7~5]\t00000~04999\tN\t0\t1",
         39,
         7,
         {{2, 0x52}, {3, 112}, {4, 0xFA}}},
        {"two fields, signed nine bits",
         "50\t5\tAdjust\t11:12[7]\t -250~00250\tN\t512\t1",
         126,
         6,
         {{11, 0x83}, {12, 0x5A}}},
    };
    for (const Case& c : cases) {
        Bytes block = FilledBlock(1, 0x5A);
        Bytes before = block;
        EffectParamDescriptor row = Row(c.row);
        WriteEffectParam(block, row, c.hi, c.lo);
        for (auto [position, value] : c.bytes)
            EXPECT_EQ(GetByte(block, position), value) << c.name << ", byte " << position;
        EXPECT_TRUE(OnlyMaskedBitsChanged(before, block, RowMask(row))) << c.name;
        EXPECT_EQ(ReadEffectParam(block, row), EffectParamValue(c.hi, c.lo)) << c.name;
    }
}

TEST(EncodeEffectType, RowsOfTypes80To89StoreWhereTheirTablesSay) {
    // Type 81 "Mid 1 :Gain" -5: 59 over bits 1-0 of byte 9 and bits 7-4 of byte 10; "Mid 1 :Q"
    // (bits 3-0 of byte 10) and "WL" (bits 7-1 of byte 11) keep their values.
    Bytes block = DefaultEffectBlock(81);
    Bytes before = block;
    EncodeEffectType(block, 81, 7, 127, 123);
    EXPECT_EQ(GetBits(block, 9, 1, 0), 59 >> 4);
    EXPECT_EQ(GetBits(block, 10, 7, 4), 59 & 15);
    EXPECT_EQ(GetBits(block, 10, 3, 0), GetBits(before, 10, 3, 0));
    EXPECT_EQ(GetBits(block, 11, 7, 1), GetBits(before, 11, 7, 1));
    EXPECT_EQ(ReadEffectParam(block, *EffectDescriptors().FindRow(81, 7)), -5);

    // Type 89 "WL" 100: 50 in bits 5-0 of byte 11, 0 in bit 7 of byte 12; "EQ Trim" (bits 7-6
    // of byte 11) and "Input Reverb Mix" (bits 6-0 of byte 12) keep theirs.
    block = FilledBlock(89, 0xFF);
    EncodeEffectType(block, 89, 11, 0, 100);
    EXPECT_EQ(GetBits(block, 11, 5, 0), 50);
    EXPECT_EQ(GetBits(block, 12, 7, 7), 0);
    EXPECT_EQ(GetBits(block, 11, 7, 6), 3);
    EXPECT_EQ(GetBits(block, 12, 6, 0), 127);

    // Type 82 "WA" -100: bit 0 of byte 13 then bits 7-1 of byte 14.
    block = FilledBlock(82, 0);
    EncodeEffectType(block, 82, 19, 127, 28);
    EXPECT_EQ(GetByte(block, 13), 1);
    EXPECT_EQ(GetByte(block, 14), (156 & 127) << 1);
    EXPECT_EQ(GetByte(block, 16), 0);

    // Type 88 "Flng:Depth": 100 does not fit its six bits and loses its high bit; "Feedback"
    // beside it keeps its bits.
    block = FilledBlock(88, 0);
    EncodeEffectType(block, 88, 10, 127, 78);  // Feedback -50
    Bytes withFeedback = block;
    EncodeEffectType(block, 88, 9, 0, 100);
    EXPECT_EQ(ReadEffectParam(block, *EffectDescriptors().FindRow(88, 9)), 100 % 64);
    EXPECT_EQ(ReadEffectParam(block, *EffectDescriptors().FindRow(88, 10)), -50);
}

// Encode a value, decode it and get it back, for every row of every type: from blocks of several
// fills, at the ends of the range, around zero and in the middle; no other row's value and no bit
// outside the row moves (apart from a MIDI clock flag after an edit of one of its triggers).
TEST(EncodeEffectType, EveryRowRoundTripsAndLeavesTheOtherRowsAlone) {
    int rowsChecked = 0;
    for (int type = 1; type <= HighestEffectTypeNumber; ++type) {
        auto rows = EffectDescriptors().RowsOf(type);
        const MidiClockFlagRule* rule = FindMidiClockFlagRule(type);
        for (const EffectParamDescriptor& row : rows) {
            ++rowsChecked;
            EffectRange r = RangeOf(row);
            int width = row.TotalWidth();
            // Values the fields can carry back: a signed row decodes MAX + 1 - 2^width .. MAX.
            int lowest = r.isSigned ? std::max(r.minimum, r.maximum + 1 - (1 << width)) : r.minimum;
            int highest = r.isSigned ? r.maximum : std::min(r.maximum, (1 << width) - 1);
            std::vector<int> values = {lowest, highest, (lowest + highest) / 2, lowest + 1};
            if (lowest <= 0 && highest >= 0) values.insert(values.end(), {0, -1, 1});
            std::vector<int> mask = RowMask(row);
            bool trigger =
                rule != nullptr && std::find(rule->triggers.begin(), rule->triggers.end(),
                                             row.controlIndex) != rule->triggers.end();
            if (trigger) mask[static_cast<size_t>(rule->flagByte - 1)] |= 1 << rule->flagBit;

            for (int fill : {0x00, 0xFF, 0x5A, 0xA5}) {
                for (int value : values) {
                    if (value < lowest || value > highest) continue;
                    Bytes block = FilledBlock(type, fill);
                    Bytes before = block;
                    auto [hi, lo] = Pair(value);
                    EncodeEffectType(block, type, row.controlIndex, hi, lo);
                    SCOPED_TRACE("type " + std::to_string(type) + " index " +
                                 std::to_string(row.controlIndex) + " value " +
                                 std::to_string(value) + " fill " + std::to_string(fill));
                    EXPECT_EQ(ReadEffectParam(block, row), value);
                    EXPECT_TRUE(OnlyMaskedBitsChanged(before, block, mask));
                    for (const EffectParamDescriptor& other : rows) {
                        if (&other == &row) continue;
                        EXPECT_EQ(ReadEffectParam(block, other), ReadEffectParam(before, other))
                            << "row " << other.controlIndex;
                    }
                }
            }
        }
    }
    EXPECT_GE(rowsChecked, 166);
}

// A value outside a row's width, sent or received, reaches no bit outside the row.
TEST(EncodeEffectType, NoValueSpillsIntoANeighbouringField) {
    const std::pair<int, int> pairs[] = {{63, 127}, {64, 0}, {1, 127}, {2, 0}, {127, 0}, {125, 1}};
    for (int type = 1; type <= HighestEffectTypeNumber; ++type) {
        const MidiClockFlagRule* rule = FindMidiClockFlagRule(type);
        for (const EffectParamDescriptor& row : EffectDescriptors().RowsOf(type)) {
            std::vector<int> mask = RowMask(row);
            if (rule != nullptr)
                mask[static_cast<size_t>(rule->flagByte - 1)] |= 1 << rule->flagBit;
            for (auto [hi, lo] : pairs) {
                Bytes block = FilledBlock(type, 0xA5);
                Bytes before = block;
                EncodeEffectType(block, type, row.controlIndex, hi, lo);
                EXPECT_TRUE(OnlyMaskedBitsChanged(before, block, mask))
                    << "type " << type << " index " << row.controlIndex << " pair " << hi << " "
                    << lo;
            }
        }
    }
}

TEST(EncodeEffectType, AnIndexWithoutARowOrATypeWithoutRowsChangesNothing) {
    Bytes block = DefaultEffectBlock(80);
    Bytes before = block;
    EncodeEffectType(block, 80, 24, 0, 1);
    EncodeEffectType(block, 0, 0, 0, 1);
    EncodeEffectType(block, 103, 0, 0, 1);
    EncodeEffectType(block, -1, 0, 0, 1);
    EXPECT_EQ(block, before);
    block = DefaultEffectBlock(86);
    before = block;
    EncodeEffectType(block, 86, 8, 0, 1);  // type 86 has indices 0..7
    EXPECT_EQ(block, before);
}

// The shared routines of types 52..55 and 56..57: identical rows give identical blocks.
TEST(EncodeEffectType, TypesWithIdenticalRowsEncodeAlike) {
    for (auto [first, last] : {std::pair{52, 55}, std::pair{56, 57}}) {
        if (!TypeRowsLoaded(first)) GTEST_SKIP() << "the reverb types have no rows yet";
        for (int type = first + 1; type <= last; ++type) {
            auto a = EffectDescriptors().RowsOf(first);
            auto b = EffectDescriptors().RowsOf(type);
            ASSERT_EQ(a.size(), b.size());
            for (const EffectParamDescriptor& row : a) {
                Bytes x = FilledBlock(first, 0x5A), y = FilledBlock(type, 0x5A);
                EncodeEffectType(x, first, row.controlIndex, 0, 7);
                EncodeEffectType(y, type, row.controlIndex, 0, 7);
                EXPECT_EQ(GetSpan(x, 1, 16), GetSpan(y, 1, 16)) << type << "/" << row.controlIndex;
            }
        }
    }
}

// The MIDI clock flag of each tempo-synchronised type sits outside every row, and its triggers
// are the rows that hold the BPM byte, the sync bit and the sweep mode it reads.
TEST(MidiClockFlag, RulesAgreeWithTheRows) {
    int checked = 0;
    for (const MidiClockFlagRule& rule : MidiClockFlagRules()) {
        if (!TypeRowsLoaded(rule.type)) continue;
        ++checked;
        SCOPED_TRACE("type " + std::to_string(rule.type));
        auto holds = [&](int position, int high, int low) -> const EffectParamDescriptor* {
            for (const EffectParamDescriptor& row : EffectDescriptors().RowsOf(rule.type))
                for (const EffectBitField& f : row.fields)
                    if (f.position == position && f.high >= high && f.low <= low) return &row;
            return nullptr;
        };
        auto isTrigger = [&](const EffectParamDescriptor* row) {
            return row != nullptr && std::find(rule.triggers.begin(), rule.triggers.end(),
                                               row->controlIndex) != rule.triggers.end();
        };
        EXPECT_EQ(holds(rule.flagByte, rule.flagBit, rule.flagBit), nullptr);
        const EffectParamDescriptor* bpm = holds(rule.bpmByte, 7, 0);
        ASSERT_TRUE(isTrigger(bpm));
        EXPECT_EQ(bpm->label, "BPM");
        EXPECT_EQ(bpm->fields.size(), 1u);
        if (rule.syncByte != 0) {
            const EffectParamDescriptor* sync = holds(rule.syncByte, rule.syncBit, rule.syncBit);
            ASSERT_TRUE(isTrigger(sync));
            EXPECT_EQ(sync->label.substr(0, 7), "BPM/MID");
        }
        if (rule.modeByte != 0) {
            const EffectParamDescriptor* mode = holds(rule.modeByte, rule.modeHigh, rule.modeLow);
            ASSERT_TRUE(isTrigger(mode));
            EXPECT_EQ(mode->label, "Sweep Mode");
        }
    }
    if (checked == 0) GTEST_SKIP() << "no tempo-synchronised type has rows yet";
}

// The MIDI clock flag follows the BPM byte, the sync switch and, in types 9 and 13, the sweep
// mode, after an edit of any of them; it changes no other bit of its byte.
TEST(MidiClockFlag, FollowsBpmSyncAndSweepMode) {
    struct Step {
        int index, hi, lo;
        bool flag;
    };
    struct Case {
        int type;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {16,
         {{6, 0, 39, false},
          {5, 0, 1, true},
          {6, 0, 40, false},
          {6, 0, 39, true},
          {5, 0, 0, false}}},
        {17, {{5, 0, 1, false}, {6, 0, 39, true}, {6, 1, 72, false}}},
        {20, {{7, 0, 1, false}, {8, 0, 39, true}, {7, 0, 0, false}}},
        {35, {{5, 0, 1, false}, {6, 0, 39, true}, {6, 1, 72, false}}},
        {36, {{11, 0, 1, false}, {12, 0, 39, true}, {12, 1, 72, false}}},
        {39, {{5, 0, 1, false}, {6, 0, 39, true}, {6, 1, 72, false}}},
        {10, {{7, 0, 1, false}, {8, 0, 39, true}, {7, 0, 0, false}}},
        {21, {{8, 0, 1, false}, {9, 0, 39, true}}},
        {24, {{7, 0, 1, false}, {8, 0, 39, true}}},
        {23, {{6, 0, 1, false}, {7, 0, 39, true}}},
        {27, {{6, 0, 1, false}, {7, 0, 39, true}}},
        {30, {{5, 0, 1, false}, {6, 0, 39, true}}},
        {32, {{6, 0, 1, false}, {7, 0, 39, true}}},
        {34, {{6, 0, 1, false}, {7, 0, 39, true}}},
        {49, {{0, 1, 39, false}, {0, 0, 39, true}, {0, 1, 39, false}}},
        {50, {{0, 0, 39, true}, {0, 1, 39, false}}},
        {51, {{0, 0, 43, false}, {0, 0, 39, true}}},
        // Sweep mode "LFO" is 2 in bits 7-6 of byte 1 in type 9 and 1 in bit 0 in type 13.
        {9, {{10, 0, 1, false}, {11, 0, 39, false}, {2, 0, 2, true}, {2, 0, 1, false}}},
        {13, {{6, 0, 1, false}, {7, 0, 39, false}, {0, 0, 1, true}, {0, 0, 0, false}}},
    };
    int checked = 0;
    for (const Case& c : cases) {
        if (!TypeRowsLoaded(c.type)) continue;
        ++checked;
        const MidiClockFlagRule* rule = FindMidiClockFlagRule(c.type);
        ASSERT_NE(rule, nullptr) << c.type;
        // Every bit of the flag's byte set but the flag: the others must survive every step.
        Bytes block = FilledBlock(c.type, 0);
        SetByte(block, rule->flagByte, 0xFF & ~(1 << rule->flagBit));
        for (const Step& s : c.steps) {
            int othersBefore = GetByte(block, rule->flagByte) & ~(1 << rule->flagBit);
            EncodeEffectType(block, c.type, s.index, s.hi, s.lo);
            EXPECT_EQ(GetBit(block, rule->flagByte, rule->flagBit), s.flag)
                << "type " << c.type << " index " << s.index << " value " << s.hi * 128 + s.lo;
            // The step's own row may share the flag's byte; only compare when it does not.
            const EffectParamDescriptor* row = EffectDescriptors().FindRow(c.type, s.index);
            bool rowInFlagByte =
                std::any_of(row->fields.begin(), row->fields.end(),
                            [&](const EffectBitField& f) { return f.position == rule->flagByte; });
            if (!rowInFlagByte) {
                EXPECT_EQ(GetByte(block, rule->flagByte) & ~(1 << rule->flagBit), othersBefore)
                    << "type " << c.type;
            }
        }
    }
    if (checked == 0) GTEST_SKIP() << "no tempo-synchronised type has rows yet";
}

TEST(MidiClockFlag, SourceValuesAboveFifteenLeaveTheSyncBitOfType21Alone) {
    if (!TypeRowsLoaded(21)) GTEST_SKIP() << "type 21 has no rows yet";
    const EffectParamDescriptor* source = nullptr;
    for (const EffectParamDescriptor& row : EffectDescriptors().RowsOf(21))
        if (row.label == "LFO Frequency:Src") source = &row;
    ASSERT_NE(source, nullptr);
    Bytes block = FilledBlock(21, 0);
    EncodeEffectType(block, 21, 8, 0, 1);   // sync on
    EncodeEffectType(block, 21, 9, 0, 39);  // BPM "MIDI"
    for (int value = 16; value <= 31; ++value) {
        EncodeEffectType(block, 21, source->controlIndex, 0, value);
        EXPECT_TRUE(GetBit(block, 13, 5)) << value;
        EXPECT_TRUE(GetBit(block, 13, 6)) << value;
        EXPECT_EQ(ReadEffectParam(block, *source), value);
    }
}

struct EditProbe {
    AppState state;
    int beeps = 0;
    std::vector<std::vector<int>> shown;  // slot, type, index, hi, lo

    EditProbe() {
        state.hooks.Beep = [this](CoreState&) { ++beeps; };
        state.hooks.ShowEffectEdit = [this](CoreState&, int slot, int type, int index, int hi,
                                            int lo) {
            shown.push_back({slot, type, index, hi, lo});
        };
    }
};

TEST(ApplyEffectEdit, EncodesByTheBlocksTypeAndShowsOnlyInAnOpenWindow) {
    EditProbe probe;
    Bytes block = DefaultEffectBlock(89);
    block.resize(InsertEffectBlockSize, '\x11');
    ApplyEffectEdit(probe.state, block, 0, 2, 0, 77);  // "Pre Delay"
    EXPECT_EQ(GetByte(block, 15), 77);
    EXPECT_TRUE(probe.shown.empty());
    EXPECT_EQ(block.size(), 24u);

    probe.state.EffectWindowFlags[0] = -1;
    ApplyEffectEdit(probe.state, block, 0, 2, 0, 78);
    EXPECT_EQ(GetByte(block, 15), 78);
    ASSERT_EQ(probe.shown.size(), 1u);
    EXPECT_EQ(probe.shown[0], (std::vector<int>{0, 89, 2, 0, 78}));

    // The type is byte 17 modulo 128.
    Bytes high = DefaultEffectBlock(80);
    SetByte(high, EffectTypeByte, 128 + 80);
    ApplyEffectEdit(probe.state, high, 5, 13, 0, 99);
    EXPECT_EQ(GetByte(high, 15), 99);
    EXPECT_EQ(probe.shown.size(), 1u);  // slot 5's window is closed

    // An index without a row stores nothing but is still shown.
    Bytes before = block;
    ApplyEffectEdit(probe.state, block, 0, 23, 0, 1);
    EXPECT_EQ(block, before);
    EXPECT_EQ(probe.shown.size(), 2u);
    EXPECT_EQ(probe.beeps, 0);

    // A slot outside 0..6 is encoded but has no window.
    ApplyEffectEdit(probe.state, block, 7, 2, 0, 5);
    ApplyEffectEdit(probe.state, block, -1, 2, 0, 5);
    EXPECT_EQ(GetByte(block, 15), 5);
    EXPECT_EQ(probe.shown.size(), 2u);
}

TEST(ApplyEffectEdit, TypeZeroStoresNothingAndTypesAbove102Beep) {
    EditProbe probe;
    probe.state.EffectWindowFlags.fill(-1);
    Bytes none = DefaultEffectBlock(0);
    Bytes before = none;
    ApplyEffectEdit(probe.state, none, 6, 0, 0, 1);
    EXPECT_EQ(none, before);
    ASSERT_EQ(probe.shown.size(), 1u);
    EXPECT_EQ(probe.shown[0][1], 0);  // the type-0 writer, which shows nothing

    for (int typeByte : {103, 127, 255}) {
        Bytes block = DefaultEffectBlock(80);
        SetByte(block, EffectTypeByte, typeByte);
        before = block;
        ApplyEffectEdit(probe.state, block, 0, 1, 0, 50);
        EXPECT_EQ(block, before) << typeByte;
    }
    EXPECT_EQ(probe.beeps, 3);
    EXPECT_EQ(probe.shown.size(), 1u);
}

}  // namespace
}  // namespace qorvane
