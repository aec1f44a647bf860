/*
 * Checks the packing that carries eight-bit data in bytes of seven bits: up to seven bytes travel
 * as one byte of their top bits, then their low seven bits. Fixed examples pin the layout and the
 * lengths, and seeded random data goes there and back, with the plain and the large-data encoders
 * held to the same output.
 */
#include "core/link/seven_bit_packing.h"

#include <gtest/gtest.h>

#include <random>

namespace qorvane {
namespace {

Bytes Unpack(std::string_view packed) {
    Bytes out;
    DeCodeDoziData(packed, out);
    return out;
}

Bytes RandomBytes(size_t n, std::mt19937& rng) {
    Bytes b(n, '\0');
    for (char& c : b) c = static_cast<char>(rng() & 0xFF);
    return b;
}

TEST(SevenBitPacking, GroupLayout) {
    struct Case {
        Bytes data, packed;
    };
    // Bit 0 of the top-bit byte belongs to the first byte of its group: 82h, 84h and 86h at places
    // 1, 3 and 5, counted from 0, give 2Ah. The eighth byte, FFh, opens a second group, 01 7F.
    const Case cases[] = {
        {"", ""},
        {MakeBytes({0x80}), MakeBytes({0x01, 0x00})},
        {Bytes(7, '\xFF'), Bytes(8, '\x7F')},
        {MakeBytes({0x01, 0x82, 0x03, 0x84, 0x05, 0x86, 0x07, 0xFF}),
         MakeBytes({0x2A, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x01, 0x7F})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnCodeDoziData(c.data), c.packed) << HexText(c.data);
        EXPECT_EQ(EnCodeDoziLargeData(c.data), c.packed);
        EXPECT_EQ(Unpack(c.packed), c.data);
    }
}

TEST(SevenBitPacking, ShortLastGroups) {
    std::mt19937 rng(444);
    Bytes program = RandomBytes(444, rng);
    Bytes packed = EnCodeDoziData(program);
    ASSERT_EQ(packed.size(), 508u);  // last group: top-bit byte and 3 data bytes
    EXPECT_EQ(Unpack(packed), program);

    // A lone ninth byte is a top-bit byte with no data.
    EXPECT_EQ(Unpack(Bytes(9, '\x01')).size(), 7u);
    EXPECT_EQ(Unpack(MakeBytes({0x7F})), "");
}

TEST(SevenBitPacking, LengthsOfThisModelsDumps) {
    struct Case {
        size_t data, packed;
    };
    // A part group still costs a top-bit byte: 850 = 121 x 7 + 3 packs to 121 x 8 + 4 = 972.
    const Case cases[] = {{444, 508},     {352, 403},      {850, 972},    {56832, 64951},
                          {45056, 51493}, {98688, 112787}, {69120, 78995}};
    for (const Case& c : cases) {
        EXPECT_EQ(PackedLength(c.data), c.packed);
        EXPECT_EQ(UnpackedLength(c.packed), c.data);
    }
}

TEST(SevenBitPacking, RoundTripsEveryLengthAndEveryBankSize) {
    std::mt19937 rng(7);
    std::vector<size_t> lengths;
    for (size_t n = 0; n <= 300; ++n) lengths.push_back(n);
    // 35007 is 7 x 5001, so these seven lengths leave each remainder from 0 to 6 in the last
    // group.
    for (size_t n = 35007; n <= 35013; ++n) lengths.push_back(n);
    for (size_t n : {56832u, 45056u, 98688u, 69120u, 112014u, 112020u}) lengths.push_back(n);
    for (size_t n : lengths) {
        Bytes data = RandomBytes(n, rng);
        Bytes packed = EnCodeDoziLargeData(data);
        ASSERT_EQ(packed.size(), PackedLength(n));
        ASSERT_EQ(packed, EnCodeDoziData(data)) << n;
        for (char c : packed) ASSERT_LT(static_cast<unsigned char>(c), 0x80u);
        Bytes back;
        DeCodeDoziLargeData(packed, back);
        ASSERT_EQ(back, data) << n;
    }
}

}  // namespace
}  // namespace qorvane
