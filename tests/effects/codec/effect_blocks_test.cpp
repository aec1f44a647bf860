/*
 * Pins the layout of an effect block, with byte positions counted from 1: sixteen parameter bytes,
 * the type in byte 17, the switch, chain and control channel packed into byte 18, and two bytes
 * that a default block leaves at zero. The tests start with the table of defaults, go on to the
 * write that lays such a block over a slot, and end with the setters that change single fields
 * inside a byte. Each test builds its own bytes, so their order does not matter.
 */
#include "effects/codec/effect_blocks.h"

#include <gtest/gtest.h>

#include "core/bytes.h"
#include "core/files/embedded_data.h"

namespace qorvane {
namespace {

Bytes Hex(std::initializer_list<int> values) {
    return MakeBytes(values);
}

TEST(DefaultEffectBlock, EveryTypeHasATwentyByteBlockOfItsOwn) {
    // One line per type, 0 to 102 inclusive, makes 103; this count and the loop bound have to
    // change together.
    EXPECT_EQ(EmbeddedLines("effects/default_blocks.tsv").size(), 103u);
    for (int type = 0; type <= 102; ++type) {
        Bytes block = DefaultEffectBlock(type);
        ASSERT_EQ(block.size(), 20u) << type;
        EXPECT_EQ(GetByte(block, 17), type);
        // 0x50 is switch bit 6 plus 16 in the low five bits, the global control channel, with
        // chain bit 7 clear.
        EXPECT_EQ(GetByte(block, 18), 0x50);
        EXPECT_EQ(GetByte(block, 19), 0);
        EXPECT_EQ(GetByte(block, 20), 0);
        EXPECT_EQ(EffectTypeOf(block), type);
    }
}

TEST(DefaultEffectBlock, HoldsEachTypesParameterBytes) {
    struct Case {
        int type;
        Bytes parameters;
    };
    const Case cases[] = {
        {0, Hex({0x32, 0x14, 0x50, 0x28, 0x32, 0x00, 0x64, 0x32, 0x00, 0x00, 0x01, 0x29, 0x11, 0x94,
                 0x0F, 0xA0})},
        {6, Hex({0x78, 0xC1, 0x05, 0x2B, 0xC9, 0x8E, 0x50, 0xC5, 0x06, 0x60, 0xB2, 0x40, 0x00, 0x32,
                 0x00, 0x00})},
        {46, Hex({0x1E, 0x1E, 0x46, 0x46, 0x9C, 0x10, 0x00, 0x89, 0x32, 0x20, 0x60, 0x85, 0xDD,
                  0xA0, 0xAD, 0x05})},
        {80, Hex({0x78, 0xC1, 0x0A, 0x64, 0x06, 0x7C, 0xE0, 0x33, 0x94, 0x33, 0xC8, 0x19, 0x00,
                  0x0A, 0x19, 0x00})},
        {89, Hex({0x00, 0x67, 0x8F, 0x0A, 0x00, 0x0F, 0x0A, 0x64, 0x80, 0x39, 0x32, 0x00, 0xC8,
                  0x23, 0x28, 0x00})},
        {90, Hex({0x32, 0x00, 0x00, 0x28, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00, 0x01, 0x29, 0x11,
                  0x94, 0x0F, 0xA0})},
        {102, Bytes(16, '\0')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSpan(DefaultEffectBlock(c.type), 1, 16), c.parameters) << c.type;

    // Types that share one block.
    for (auto [a, b] : {std::pair{0, 47}, std::pair{54, 55}})
        EXPECT_EQ(GetSpan(DefaultEffectBlock(a), 1, 16), GetSpan(DefaultEffectBlock(b), 1, 16));
    for (int type = 91; type <= 102; ++type)
        EXPECT_EQ(GetSpan(DefaultEffectBlock(type), 1, 16), Bytes(16, '\0')) << type;
}

TEST(DefaultEffectBlock, IsEmptyOutsideTheTypes) {
    // An unknown type gives an empty string rather than a zeroed block, which keeps it distinct
    // from types 91 to 102, whose parameters really are all zero.
    for (int type : {-1, 103, 127, 255, 65535}) EXPECT_EQ(DefaultEffectBlock(type), "") << type;
}

TEST(WriteDefaultEffectBlock, ReplacesTheEffectUnitAndKeepsTheRoutingBytes) {
    // An insert slot with the switch off, control channel 3, the chain on, bit 5 set and odd
    // kept bytes; pan 0, bus 7, sends 0 and 127.
    Bytes slot(24, '\x33');
    SetByte(slot, 17, 12);
    // This makes 0xA3. The write has to turn it into 0x50, so the switch, chain, channel and bit 5
    // all change.
    SetByte(slot, 18, 0x80 | 0x20 | 3);
    SetByte(slot, 19, 0x44);
    SetByte(slot, 20, 0x55);
    PutSpan(slot, 21, Hex({0, 7, 0, 127}));

    ASSERT_TRUE(WriteDefaultEffectBlock(slot, 89));
    ASSERT_EQ(slot.size(), 24u);
    // Bytes 19 and 20 are overwritten along with the rest of the unit; the routing starts at byte
    // 21.
    EXPECT_EQ(GetSpan(slot, 1, 20), DefaultEffectBlock(89));
    EXPECT_EQ(GetSpan(slot, 21, 4), Hex({0, 7, 0, 127}));
    EXPECT_TRUE(EffectSwitchOn(slot));
    EXPECT_EQ(EffectControlChannel(slot), GlobalControlChannel);
    EXPECT_FALSE(InsertChainOn(slot));
    EXPECT_FALSE(GetBit(slot, 18, 5));

    // A master slot stays 20 bytes; a short string is never lengthened.
    Bytes master(20, '\x7F');
    ASSERT_TRUE(WriteDefaultEffectBlock(master, 0));
    EXPECT_EQ(master, DefaultEffectBlock(0));
    Bytes shortSlot(10, '\x7F');
    // The write is cut to the 10 bytes present and still returns true: the result tells that the
    // type is known, not that a whole block fitted.
    ASSERT_TRUE(WriteDefaultEffectBlock(shortSlot, 80));
    EXPECT_EQ(shortSlot, GetSpan(DefaultEffectBlock(80), 1, 10));
}

TEST(WriteDefaultEffectBlock, ATypeOutsideTheTableChangesNothing) {
    for (int type : {-1, 103, 255}) {
        // A full 24-byte slot, so a stray write to either the effect bytes or the routing bytes
        // would show.
        Bytes slot = DefaultEffectBlock(80) + Hex({64, 0, 40, 40});
        Bytes before = slot;
        EXPECT_FALSE(WriteDefaultEffectBlock(slot, type));
        EXPECT_EQ(slot, before) << type;
    }
}

TEST(EffectControlByte, EachWriterChangesOnlyItsOwnBits) {
    struct Case {
        int before, channel, after;
        bool taken;
    };
    // The channel sits in the low five bits: 0x47 with channel 16 keeps 0x40 and becomes 0x50.
    // Channel 17 is still taken; 18, 31 and -1 return false and leave the byte alone, though five
    // bits could hold 31.
    const Case channels[] = {
        {0x50, 17, 0x51, true},  {0x47, 16, 0x50, true},  {0xFF, 0, 0xE0, true},
        {0x20, 15, 0x2F, true},  {0x50, 18, 0x50, false}, {0x50, -1, 0x50, false},
        {0x50, 31, 0x50, false},
    };
    for (const Case& c : channels) {
        Bytes block(20, '\0');
        SetByte(block, 18, c.before);
        EXPECT_EQ(SetEffectControlChannel(block, c.channel), c.taken) << c.channel;
        EXPECT_EQ(GetByte(block, 18), c.after) << c.before << " " << c.channel;
    }

    Bytes block(20, '\0');
    // All bits but the switch are set, so each call below flips exactly one: 0xBF to 0xFF, then
    // 0x7F, then 0x3F.
    SetByte(block, 18, 0xBF);
    SetEffectSwitch(block, true);
    EXPECT_EQ(GetByte(block, 18), 0xFF);
    SetInsertChain(block, false);
    EXPECT_EQ(GetByte(block, 18), 0x7F);
    SetEffectSwitch(block, false);
    EXPECT_EQ(GetByte(block, 18), 0x3F);
    // The reader returns the five bits as they are, even a number the setter refuses.
    EXPECT_EQ(EffectControlChannel(block), 31);
}

TEST(MasterEffectCommon, ChainFieldsShareByteThreeWithoutDisturbingEachOther) {
    // The upper nibble of byte 3 starts full, so a setter that rewrote the whole byte would lose
    // it.
    Bytes common = Hex({100, 90, 0xF0, 127});
    SetChainOutput(common, 2);
    SetChainDirection(common, 1);
    SetChainOn(common, true);
    EXPECT_EQ(GetByte(common, 3), 0xF0 | 0x08 | 0x04 | 0x02);
    EXPECT_EQ(ChainOutput(common), 2);
    EXPECT_EQ(ChainDirection(common), 1);
    EXPECT_TRUE(ChainOn(common));
    // A value wider than its field keeps to its own bits.
    SetChainOutput(common, 7);
    // Output has two bits, so 7 is stored as 3; direction has one, so 2 is stored as 0 and does
    // not spill into its neighbour.
    SetChainDirection(common, 2);
    SetChainOn(common, false);
    EXPECT_EQ(GetByte(common, 3), 0xF0 | 0x03);
    EXPECT_EQ(GetSpan(common, 1, 2), Hex({100, 90}));
    EXPECT_EQ(GetByte(common, 4), 127);
}

}  // namespace
}  // namespace qorvane
