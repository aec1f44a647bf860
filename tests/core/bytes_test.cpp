/*
 * Checks the byte string helpers: access by position, bit fields within a byte, and the text forms
 * for names and hex.
 */
#include "core/bytes.h"

#include <gtest/gtest.h>

namespace qorvane {
namespace {

TEST(Bytes, PositionsCountFromOneAndNeverReachOutside) {
    Bytes b = MakeBytes({0x10, 0x20, 0x30});
    EXPECT_EQ(GetByte(b, 1), 0x10);
    EXPECT_EQ(GetByte(b, 3), 0x30);
    EXPECT_EQ(GetByte(b, 0), 0);
    EXPECT_EQ(GetByte(b, 4), 0);
    // Five bytes are asked for, but just the two that exist come back.
    EXPECT_EQ(GetSpan(b, 2, 5), MakeBytes({0x20, 0x30}));
    EXPECT_EQ(GetSpan(b, 4, 1), "");
    EXPECT_EQ(GetTail(b, 2), MakeBytes({0x20, 0x30}));

    SetByte(b, 4, 0x99);  // outside: ignored
    PutSpan(b, 2, MakeBytes({1, 2, 3, 4}));
    EXPECT_EQ(b, MakeBytes({0x10, 1, 2}));  // length kept
}

TEST(Bytes, BitFieldsKeepTheirNeighbours) {
    Bytes b = MakeBytes({0xFF});
    // Bits 5 down to 2 are the mask 0x3C, so clearing them turns 0xFF into 0xC3.
    SetBits(b, 1, 5, 2, 0);
    EXPECT_EQ(GetByte(b, 1), 0xC3);
    SetBits(b, 1, 5, 2, 0x1F);  // reduced to the field's four bits
    EXPECT_EQ(GetByte(b, 1), 0xFF);
    SetBits(b, 1, 5, 2, -1);  // two's complement of the width
    EXPECT_EQ(GetBits(b, 1, 5, 2), 0xF);
    SetBit(b, 1, 7, false);
    EXPECT_FALSE(GetBit(b, 1, 7));
    EXPECT_EQ(GetByte(b, 1), 0x7F);
}

TEST(Bytes, NamesAndHex) {
    EXPECT_EQ(PadName("Piano"), "Piano           ");
    EXPECT_EQ(PadName("A name longer than sixteen"), "A name longer th");
    EXPECT_EQ(HexText(MakeBytes({0xF0, 0x42, 0x3, 0x63})), "F0 42 03 63");
    // The limit counts bytes, not characters of the text.
    EXPECT_EQ(HexText(MakeBytes({0xF0, 0x42, 0x3}), 2), "F0 42");
}

}  // namespace
}  // namespace qorvane
