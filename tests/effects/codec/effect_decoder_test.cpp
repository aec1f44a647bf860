/*
 * Checks how a tab-separated descriptor row turns bytes of an effect block into a number, and what
 * range and ticks it gives the slider. A row holds type, index, label, bit fields, range, unit,
 * modulus and a wide flag; compact ranges are two-digit hex, wide ones five-digit decimal. The
 * first two tests feed single handwritten rows, while the last two run the loaded descriptor table
 * over the default blocks and so depend on that data as well.
 */
#include "effects/codec/effect_decoder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/bytes.h"
#include "effects/codec/effect_blocks.h"
#include "effects/codec/effect_rows_support.h"

namespace qorvane {
namespace {

using testing::Row;
using testing::TypeRowsLoaded;

// A block of 20 zero bytes with the given (1-based position, value) bytes set.
Bytes Block(std::initializer_list<std::pair<int, int>> bytes) {
    // Starting from zero means unnamed positions add nothing to a joined field.
    Bytes block(EffectBlockSize, '\0');
    for (auto [position, value] : bytes) SetByte(block, position, value);
    return block;
}

// Fields are joined with the first one most significant, then the modulus is subtracted if the raw
// value lies above MAX. In the nine-bit row 1 x 256 + 16 is 272, above 240, so 272 - 512 gives
// -240.
TEST(ReadEffectParam, JoinsFieldsAndAppliesTheSignRule) {
    struct Case {
        const char* name;
        const char* row;
        Bytes block;
        int expected;
    };
    // Some blocks also set bits outside the named field, to prove they are masked off: 0xC0 | 59
    // leaves 59, above 12, so 59 - 64 is -5. The width of each lower field sets the shift: fields
    // of 4, 8 and 2 bits give 1 x 1024 + 44 x 4 + 0 = 1200.
    const Case cases[] = {
        {"signed whole byte, negative", "1\t3\tWA\t4\t9C~64\t\t256\t0", Block({{4, 206}}), -50},
        {"signed whole byte, positive", "1\t3\tWA\t4\t9C~64\t\t256\t0", Block({{4, 100}}), 100},
        {"signed six bits", "80\t10\tMid 2 :Gain\t8[5~0]\tEE~12\tdB\t64\t0",
         Block({{8, 0xC0 | 59}}), -5},
        {"a one-bit lower field doubles the upper one", "80\t0\tX\t3[5~0]:4[7]\t00~64\tN\t0\t0",
         Block({{3, 50}, {4, 0x80}}), 101},
        {"wide, nine bits signed", "14\t3\tAmt\t13[0]:14[7~0]\t -240~00240\tN\t512\t1",
         Block({{13, 1}, {14, 16}}), -240},
        {"wide with two fields reads as a two-field row",
         "14\t1\tSampling Freq\t11[0]:12[7~0]\t00010~00480\tKHZ1_48\t0\t1",
         Block({{11, 1}, {12, 0xE0}}), 480},
        {"\"5-0\" names bits 5 to 0", "6\t1\tX\t3[5-0]\t00~3F\tN\t0\t0", Block({{3, 0xEA}}), 42},
        {"\"0~0\" names bit 0", "6\t1\tX\t3[0~0]\t00~01\tN\t0\t0", Block({{3, 0xFF}}), 1},
        {"two fields, signed on seven bits",
         "11\t13\tPre H EQ Gain\t14[2~0]:15[7~4]\tE2~1E\t1/2dB\t128\t0",
         Block({{14, 0x06}, {15, 0x40}}), -28},
        {"three fields", "44\t1\tR Delay Time\t13[3~0]:14[7~0]:15[7~6]\t00000~06800\tmsec680\t0\t1",
         Block({{13, 0x01}, {14, 0x2C}, {15, 0x00}}), 1200},
        {"(byte 2 mod 16) x 4 + byte 3 div 64",
         "81\t3\tLow Cutoff\t2[3~0]:3[7~6]\t00~31\tKHZ20_1\t0\t0", Block({{2, 0xF7}, {3, 0x9F}}),
         30},
        {"a raw value equal to MAX stays positive",
         "80\t15\tFeedback\t6[3~0]:7[7~5]\tCE~32\t*2\t128\t0", Block({{6, 6}, {7, 0x40}}), 50},
        {"MAX + 1 loses the modulus", "80\t15\tFeedback\t6[3~0]:7[7~5]\tCE~32\t*2\t128\t0",
         Block({{6, 6}, {7, 0x60}}), 51 - 128},
        {"\"D0~00\": every value above 0 is negative", "1\t0\tX\t5\tD0~00\tN\t256\t0",
         Block({{5, 1}}), -255},
        {"a signed row without a modulus keeps its value", "1\t0\tX\t5\t9C~64\tN\t0\t0",
         Block({{5, 200}}), 200},
    };
    // The limit for the sign is MAX, not half the modulus: with MAX 50, a raw 50 stays and 51
    // becomes -77; with MAX 0, a raw 1 already becomes -255.
    for (const Case& c : cases)
        EXPECT_EQ(ReadEffectParam(c.block, Row(c.row)), c.expected) << c.name;
}

TEST(DecodeEffectParamRow, GivesSliderRangeTicksAndWetDryKinds) {
    struct Case {
        const char* row;
        EffectRowKind kind;
        int minimum, maximum, ticks;
    };
    // Small plain ranges get one tick per value, as -9 to 9 gives 19, while those here with 21
    // values or more get 13 and wet/dry rows get none. E2 is 226, and 226 - 256 is -30 although
    // that row's modulus is 128.
    const Case cases[] = {
        {"1\t0\tX\t1\tF7~09\tN\t256\t0", EffectRowKind::Plain, -9, 9, 19},
        {"1\t0\tX\t1\tF6~0A\tN\t256\t0", EffectRowKind::Plain, -10, 10, 13},
        {"1\t0\tX\t1\t00~14\tN\t0\t0", EffectRowKind::Plain, 0, 20, 13},
        {"1\t0\tX\t1\t00~07\tN\t0\t0", EffectRowKind::Plain, 0, 7, 8},
        // The slider minimum is MIN - 256 whatever the width of the row.
        {"1\t0\tX\t1[6~0]\tE2~1E\t1/2dB\t128\t0", EffectRowKind::Plain, -30, 30, 13},
        {"1\t0\tX\t1[0]:2\t00000~01360\tN\t0\t1", EffectRowKind::Plain, 0, 1360, 13},
        {"1\t0\tWL\t1\t00~64\tD~W\t0\t0", EffectRowKind::WetDryBalance, 0, 100, 0},
        {"1\t0\tWS\t1[4~0]\t00-1F\t\t0\t0", EffectRowKind::WetDrySource, 0, 31, 0},
        {"1\t0\tWA\t1\t9C~64\t\t256\t0", EffectRowKind::WetDryAmount, -100, 100, 0},
        // Only compact rows feed the wet/dry group.
        {"1\t0\tWL\t1[0]:2\t00000~00100\tD~W\t0\t1", EffectRowKind::Plain, 0, 100, 13},
    };
    for (const Case& c : cases) {
        // One zero block serves all the cases, since the fields compared here follow from the row
        // and not from the bytes.
        EffectRowView view = DecodeEffectParamRow(Block({}), Row(c.row));
        EXPECT_EQ(view.kind, c.kind) << c.row;
        EXPECT_EQ(view.minimum, c.minimum) << c.row;
        EXPECT_EQ(view.maximum, c.maximum) << c.row;
        EXPECT_EQ(view.tickCount, c.ticks) << c.row;
    }
}

TEST(DecodeEffectParams, ReadsTheDefaultBlockOfType89) {
    std::map<std::string, int> values;
    // Keyed by label, so two rows with the same label would collapse into one and lower the count.
    for (const EffectRowView& view : DecodeEffectParams(DefaultEffectBlock(89), 89))
        values[view.label] = view.value;
    // The count has to come before the lookups, because operator[] on a missing label would add an
    // entry with value 0.
    EXPECT_EQ(values.size(), 17u);
    EXPECT_EQ(values["WL"], 100);
    EXPECT_EQ(values["EQ Trim"], 100);
    EXPECT_EQ(values["Pre Delay"], 40);
    // The label must match the table's spelling exactly, misplaced space included.
    EXPECT_EQ(values["ReverbT ime"], 10);
    // Having no rows is a normal result: type 0 has a default block but nothing to decode from it,
    // and 103 lies past the last type.
    EXPECT_TRUE(DecodeEffectParams(DefaultEffectBlock(0), 0).empty());
    EXPECT_TRUE(DecodeEffectParams(Bytes(20, '\0'), 103).empty());
}

// The default blocks of a few types hold values outside their rows' ranges; they are shown as
// they are and nothing corrects them. Any other type's defaults decode within every row.
TEST(DecodeEffectParams, DefaultBlocksDecodeWithinTheirRanges) {
    // The sets are compared both ways: a type that newly strays fails the test, and so does a
    // listed type whose defaults now fit.
    const std::set<int> outside = {24, 39, 58, 90, 91, 92, 94, 96, 97, 100, 101};
    std::set<int> found;
    // Type 0 is left out because it has no rows to check.
    for (int type = 1; type <= HighestEffectTypeNumber; ++type) {
        Bytes block = DefaultEffectBlock(type);
        for (const EffectParamDescriptor& row : EffectDescriptors().RowsOf(type)) {
            EffectRange r = RangeOf(row);
            int value = ReadEffectParam(block, row);
            // A set counts a type once, however many of its rows stray.
            if (value < r.minimum || value > r.maximum) found.insert(type);
        }
    }
    std::set<int> expected;
    // A listed type is expected only if its rows are loaded, since a type without rows can never
    // enter the found set.
    for (int type : outside)
        if (TypeRowsLoaded(type)) expected.insert(type);
    EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace qorvane
