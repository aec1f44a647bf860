/*
 * Checks the bytes of the exclusive messages without sending any: changes, requests and dumps are
 * built on one shared header and compared with what is expected. Numbers too large for seven bits
 * are split over two bytes and records are packed, which keeps the bytes between F0 and F7 below
 * 80h. GetSpan and GetByte count positions from 1, so position 5 is the function byte after the
 * four header bytes.
 */
#include "core/link/sysex_messages.h"

#include <gtest/gtest.h>

#include "core/link/seven_bit_packing.h"

namespace qorvane {
namespace {

const Bytes kHeader = MakeBytes({0xF0, 0x42, 0x30, 0x63});

TEST(ParamValuePair, SplitsSignedValuesIntoFourteenBits) {
    struct Case {
        int value, hi, lo;
    };
    // Negative values are taken modulo 16384 before the split: -129 becomes 16255 = 126 x 128 +
    // 127, which is 7E 7F. The pair alone does not tell -1 from 16383, as both give 7F 7F.
    const Case cases[] = {
        {0, 0x00, 0x00},   {5, 0x00, 0x05},    {127, 0x00, 0x7F},
        {128, 0x01, 0x00}, {200, 0x01, 0x48},  {8191, 0x3F, 0x7F},
        {-1, 0x7F, 0x7F},  {-129, 0x7E, 0x7F}, {-8192, 0x40, 0x00},
        // An unsigned reading reaches 16383; beyond fourteen bits a value stays at the nearer
        // end: no byte of 80h or more.
        {16383, 0x7F, 0x7F}, {47030, 0x7F, 0x7F}, {-8193, 0x40, 0x00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitParamValue(c.value), (ParamValuePair{c.hi, c.lo})) << c.value;
}

TEST(MessageCatalogue, ChangesCarryTheirFieldsInCatalogueOrder) {
    EXPECT_EQ(
        BuildParameterChange(kHeader, 3, 31, 5, SplitParamValue(64)),
        MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x03, 0x00, 0x1F, 0x00, 0x05, 0x00, 0x40, 0xF7}));
    // Pattern 200 travels as 01 48; the step comes before the tone.
    EXPECT_EQ(BuildArpParameterChange(kHeader, 1, 200, 7, 9, 12, SplitParamValue(-1)),
              MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x6D, 0x01, 0x01, 0x48, 0x07, 0x09, 0x00, 0x0C,
                         0x7F, 0x7F, 0xF7}));
    // The first two numbers take one byte each, the third takes two (00 02), and 128 splits into
    // 01 00.
    EXPECT_EQ(BuildDrumKitParameterChange(kHeader, 3, 60, 2, SplitParamValue(128)),
              MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x53, 0x03, 0x3C, 0x00, 0x02, 0x01, 0x00, 0xF7}));
    EXPECT_EQ(BuildModeChange(kHeader, 3), MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x4E, 0x03, 0xF7}));
    // The first 11h is the function byte; the second 11h and the 22h are the two arguments.
    EXPECT_EQ(BuildWriteRequest(kHeader, 0x11, 0x22),
              MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x11, 0x11, 0x22, 0xF7}));
    // The universal identity request takes no header: 7Fh in the channel's place addresses any
    // device, whatever channel it is set to.
    EXPECT_EQ(BuildDeviceInquiry(), MakeBytes({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}));
}

TEST(MessageCatalogue, DumpsFrameThePackedRecord) {
    // 81h has both its top bit and a low bit set, so data framed without packing would show up as
    // bytes of 80h or more.
    Bytes program(444, '\x81');
    Bytes current = BuildCurrentProgramDump(kHeader, program);
    // Four header bytes, the function, one 00, 508 packed bytes and F7 make 515.
    EXPECT_EQ(current.size(), 515u);
    EXPECT_EQ(GetSpan(current, 1, 6), MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x40, 0x00}));
    EXPECT_EQ(GetSpan(current, 7, 508), EnCodeDoziData(program));
    EXPECT_EQ(GetByte(current, 515), 0xF7);

    EXPECT_EQ(GetSpan(BuildProgramDump(kHeader, ProgramDumpBankByte(1, 4), 5, program), 1, 8),
              MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x4C, 0x00, 0x21, 0x05}));
    // The combination builder adds 20h to the bank index itself, while the program builder above
    // is handed a finished bank byte.
    EXPECT_EQ(GetSpan(BuildCombiDump(kHeader, 2, 127, Bytes(352, '\0')), 5, 4),
              MakeBytes({0x4D, 0x00, 0x22, 0x7F}));
    EXPECT_EQ(GetSpan(BuildDrumKitDump(kHeader, 23, Bytes(4112, '\0')), 5, 4),
              MakeBytes({0x52, 0x01, 0x17, 0x00}));
    EXPECT_EQ(GetSpan(BuildArpPatternDump(kHeader, 200, Bytes(320, '\0')), 5, 4),
              MakeBytes({0x69, 0x40, 0x01, 0x48}));
    EXPECT_EQ(GetSpan(BuildAllArpPatternsDump(kHeader, Bytes(69120, '\0')), 5, 4),
              MakeBytes({0x69, 0x00, 0x00, 0x00}));
    // Whole banks have the sizes the model set-up expects.
    EXPECT_EQ(BuildProgramBankDump(kHeader, 3, Bytes(56832, '\0')).size(), 64960u);
    // A bank dump adds nine bytes to the packed data: header, function, three address bytes and
    // F7. Here 51493 + 9 = 51502.
    EXPECT_EQ(BuildCombiBankDump(kHeader, 0, Bytes(45056, '\0')).size(), 51502u);
    EXPECT_EQ(BuildAllDrumKitsDump(kHeader, Bytes(98688, '\0')).size(), 112796u);
    // A whole bank is marked by 10h plus its index, against 20h for a single item, so bank 3 gives
    // 13h.
    EXPECT_EQ(GetSpan(BuildProgramBankDump(kHeader, 3, ""), 5, 4),
              MakeBytes({0x4C, 0x00, 0x13, 0x00}));
}

TEST(MessageCatalogue, ProgramDumpBankByteSkipsTheGmBankIndex) {
    EXPECT_EQ(ProgramDumpBankByte(0, 4), 0x20);
    EXPECT_EQ(ProgramDumpBankByte(3, 4), 0x23);
    // Banks after the GM index move down by one: 5 - 1 = 4, which gives 24h.
    EXPECT_EQ(ProgramDumpBankByte(5, 4), 0x24);  // first expansion bank
}

TEST(MessageCatalogue, DumpRequestsByCode) {
    struct Case {
        int code, a, b, model;
        Bytes body;
    };
    // The function byte is the code's low eight bits. Adding 256 asks for one item instead of all:
    // 269 is 10Dh, function 0Dh for kit 7, and 308 is 134h, function 34h for the pattern whose
    // number is already split into 01 48. For code 52 the byte after the function depends on the
    // model.
    const Case cases[] = {
        {13, 0, 0, 99, MakeBytes({0x0D, 0x00, 0x00, 0x00})},
        {14, 0, 0, 99, MakeBytes({0x0E, 0x00})},
        {16, 0, 0, 99, MakeBytes({0x10, 0x00})},
        {18, 0, 0, 99, MakeBytes({0x12})},
        {24, 0, 0, 99, MakeBytes({0x18, 0x00})},
        {25, 0, 0, 99, MakeBytes({0x19, 0x00})},
        {28, 2, 0, 99, MakeBytes({0x1C, 0x22, 0x00, 0x00})},
        {29, 1, 77, 99, MakeBytes({0x1D, 0x21, 0x4D, 0x00})},
        {52, 0, 0, 99, MakeBytes({0x34, 0x00, 0x00, 0x00})},
        {52, 0, 0, 81, MakeBytes({0x34, 0x60, 0x00, 0x00})},
        {52, 0, 0, 82, MakeBytes({0x34, 0x20, 0x00, 0x00})},
        {269, 0, 7, 99, MakeBytes({0x0D, 0x01, 0x07, 0x00})},
        {308, 1, 0x48, 99, MakeBytes({0x34, 0x40, 0x01, 0x48})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildDumpRequest(kHeader, c.code, c.a, c.b, c.model), kHeader + c.body + "\xF7")
            << c.code;
    // A code the builder does not know yields an empty message, which callers must not take for a
    // request.
    EXPECT_EQ(BuildDumpRequest(kHeader, 15, 0, 0, 99), "");
    EXPECT_EQ(BuildBankRequest(kHeader, 28, 1, 0),
              kHeader + MakeBytes({0x1C, 0x11, 0x00, 0x00, 0xF7}));
    EXPECT_EQ(BuildBankRequest(kHeader, 29, 2, 0),
              kHeader + MakeBytes({0x1D, 0x12, 0x00, 0x00, 0xF7}));
    // Code 16 is a valid dump request above but has no bank form, so it yields nothing here.
    EXPECT_EQ(BuildBankRequest(kHeader, 16, 0, 0), "");
}

TEST(SysExStatusText, ShowsAtMostFifteenBytesWithoutLeadingZeros) {
    EXPECT_EQ(SysExStatusText(MakeBytes(
                  {0xF0, 0x42, 0x30, 0x63, 0x41, 0x03, 0x00, 0x1F, 0x00, 0x05, 0x00, 0x40, 0xF7})),
              "F0,42,30,63,41,3,0,1F,0,5,0,40,F7");
    EXPECT_EQ(SysExStatusText(MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x12, 0xF7})),
              "F0,42,30,63,12,F7");
    EXPECT_EQ(SysExStatusText(MakeBytes({0xF7})), "F7");
    EXPECT_EQ(SysExStatusText(""), "");
    Bytes fifteen(15, '\x01'), sixteen(16, '\x01');
    EXPECT_EQ(SysExStatusText(fifteen), "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
    // The sixteenth byte is dropped without any mark that the text was cut.
    EXPECT_EQ(SysExStatusText(sixteen), SysExStatusText(fifteen));
    Bytes dump = BuildCurrentProgramDump(kHeader, Bytes(444, '\0'));
    // The fifteen bytes shown are the header, the function, the 00 after it and the first nine
    // packed bytes; the closing F7 is not among them.
    EXPECT_EQ(SysExStatusText(dump), "F0,42,30,63,40,0,0,0,0,0,0,0,0,0,0");
}

}  // namespace
}  // namespace qorvane
