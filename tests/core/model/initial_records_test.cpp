/*
 * Pins the blank records byte by byte, together with the parser for records written as text.
 * Positions given to GetSpan, GetByte and GetTail count from 1. The insert effect block is checked
 * against literal bytes once, and the program and combination are then compared with that block. A
 * model number passed to a maker selects the layout, and without one the layout with a single
 * insert effect is built. The global record is also read through ApplyGlobalRecord, which puts its
 * names into the state.
 */
#include "core/model/initial_records.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/model/record_text.h"

namespace qorvane {
namespace {

// White space separates the tokens: a hex pair in either case, a quoted text, or a count with x
// and a pair, so 3x7F gives 7F 7F 7F. A # inside quotes is text, elsewhere it starts a comment up
// to the line end. One malformed token, a zero count or an open quote makes the whole result
// nullopt, whereas empty text is a valid empty record.
TEST(RecordText, ParsesBytesTextRunsAndComments) {
    struct Case {
        const char* text;
        std::optional<Bytes> expected;
    };
    const Case cases[] = {
        {"00 7f FF", MakeBytes({0x00, 0x7F, 0xFF})},
        {"# a comment 99 zz\n01\r\n02 # another\n", MakeBytes({0x01, 0x02})},
        {"\"AB C\" 0A", MakeBytes({'A', 'B', ' ', 'C', 0x0A})},
        {"\"a#b\"", Bytes("a#b")},
        {"3x7F 1x00", MakeBytes({0x7F, 0x7F, 0x7F, 0x00})},
        {"", Bytes()},
        {"0", std::nullopt},
        {"123", std::nullopt},
        {"G0", std::nullopt},
        {"\"open", std::nullopt},
        {"x00", std::nullopt},
        {"0x00", std::nullopt},
        {"-1x00", std::nullopt},
        {"2x0", std::nullopt},
        {"\"AB\"CD", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRecordText(c.text), c.expected) << c.text;
}

TEST(InitialRecords, InsertEffectBlock) {
    EXPECT_EQ(MakeInitialIfxBlock(),
              MakeBytes({0x00, 0x64, 0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x10, 0x64, 0x00, 0x28,
                         0x00, 0x00, 0x0A, 0x00, 0x08, 0x40, 0x00, 0x00, 0x40, 0x00, 0x7F, 0x7F}));
}

TEST(InitialRecords, ProgramHasItsSectionsByteForByte) {
    Bytes p = MakeInitialProgram();
    // An assertion ends the test here, before positions up to 444 are read from a shorter record.
    ASSERT_EQ(p.size(), 444u);
    EXPECT_EQ(GetSpan(p, 1, 16), "INITIAL PROGRAM ");
    EXPECT_EQ(GetSpan(p, 17, 24), MakeInitialIfxBlock());
    EXPECT_EQ(GetByte(p, 41), 0x14);  // MFX 1 starts
    EXPECT_EQ(GetByte(p, 57), 0x10);  // MFX 1 type
    EXPECT_EQ(GetByte(p, 77), 0x35);  // MFX 2 type
    EXPECT_EQ(GetSpan(p, 81, 4), MakeBytes({0x41, 0x5F, 0x00, 0x7F}));
    EXPECT_EQ(GetByte(p, 111), 0x00);  // category
    EXPECT_EQ(GetByte(p, 147), 0x82);  // oscillator 1 LFO 1
    EXPECT_EQ(GetByte(p, 229), 0x63);  // oscillator 1 filter EG
    EXPECT_EQ(GetByte(p, 250), 0x9D);  // end of oscillator 1 filter keyboard track
    EXPECT_EQ(GetByte(p, 299), 0x01);  // oscillator 2 differs from oscillator 1 (02)
    EXPECT_EQ(GetByte(p, 145), 0x02);
    EXPECT_EQ(GetSpan(p, 437, 8), MakeBytes({0x00, 0x40, 0x0E, 0x00, 0x7F, 0x7F, 0x00, 0x00}));
    EXPECT_EQ(MakeInitialProgram(), p);  // nothing accumulates between calls
}

TEST(InitialRecords, CombinationHasItsTimbres) {
    Bytes c = MakeInitialCombination();
    ASSERT_EQ(c.size(), 352u);
    EXPECT_EQ(GetSpan(c, 1, 16), "INITIAL COMBI   ");
    EXPECT_EQ(GetSpan(c, 17, 24), MakeInitialIfxBlock());
    EXPECT_EQ(GetSpan(c, 41, 40), GetSpan(MakeInitialProgram(), 41, 40));
    EXPECT_EQ(GetSpan(c, 81, 4), MakeBytes({0x00, 0x00, 0x00, 0x7F}));
    EXPECT_EQ(GetByte(c, 119), 0x00);
    // Timbres start at byte 129 and take 28 bytes, so byte b of timbre t is at 128 + 28 * t + b:
    // timbre 1 byte 10 is 128 + 28 + 10 = 166.
    EXPECT_EQ(GetByte(c, 131), 0x10);  // timbre 0 byte 3
    EXPECT_EQ(GetByte(c, 159), 0x01);  // timbre 1 byte 3
    EXPECT_EQ(GetByte(c, 166), 0x05);  // timbre 1 byte 10
    EXPECT_EQ(GetByte(c, 327), 0x07);  // timbre 7 byte 3
    EXPECT_EQ(GetByte(c, 313), 0x01);  // timbre 6 byte 17
    EXPECT_EQ(GetByte(c, 341), 0x00);  // timbre 7 byte 17
    EXPECT_EQ(GetSpan(c, 349, 4), MakeBytes({0x7F, 0x01, 0x00, 0x00}));
}

TEST(InitialRecords, FiveInsertEffectLayoutsRepeatTheBlock) {
    Bytes p = MakeInitialProgram(80);
    Bytes c = MakeInitialCombination(82);
    ASSERT_EQ(p.size(), 540u);
    ASSERT_EQ(c.size(), 448u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(GetSpan(p, 17 + 24 * i, 24), MakeInitialIfxBlock());
        EXPECT_EQ(GetSpan(c, 17 + 24 * i, 24), MakeInitialIfxBlock());
    }
    // Four more blocks of 24 bytes take 96 bytes, so what stands at 41 in the short layout stands
    // at 137 here, and 444 grows to 540.
    EXPECT_EQ(GetTail(p, 137), GetTail(MakeInitialProgram(), 41));
    EXPECT_EQ(GetTail(c, 137), GetTail(MakeInitialCombination(), 41));
}

TEST(InitialRecords, GlobalCarriesTheDefaultCategoryNames) {
    Bytes g = MakeInitialGlobal();
    ASSERT_EQ(g.size(), 850u);
    EXPECT_EQ(GetSpan(g, 1, 8), MakeBytes({0x00, 0x00, 0x03, 0x02, 0x18, 0x00, 0x00, 0x00}));
    EXPECT_EQ(GetSpan(g, 9, 320), Bytes(320, '\0'));
    // Program category names start at 329 and combination category names at 585, 16 bytes each, so
    // entry 2 is at 361 and at 617.
    EXPECT_EQ(GetSpan(g, 361, 16), "Bell/Mallet     ");
    EXPECT_EQ(GetSpan(g, 617, 16), "Bell/Mallet/Perc");
    EXPECT_EQ(GetSpan(g, 633, 16), "Strings         ");
    EXPECT_EQ(GetSpan(g, 841, 10),
              MakeBytes({0x7F, 0x00, 0x00, 0x00, 0x0C, 0x7F, 0x7F, 0x00, 0x00, 0x0C}));

    AppState state;
    ApplyGlobalRecord(state, g);
    EXPECT_EQ(state.ProgramCategoryNames[0], "Keyboard        ");
    EXPECT_EQ(state.ProgramCategoryNames[15], "Drums           ");
    EXPECT_EQ(state.CombinationCategoryNames[13], "Complex & SE    ");
    EXPECT_EQ(state.CombinationCategoryNames[15], "Ds/Hits         ");

    Bytes g81 = MakeInitialGlobal(81);
    ASSERT_EQ(g81.size(), 870u);
    // The longer record keeps the 850 bytes as its beginning and adds 20 behind them.
    EXPECT_EQ(GetSpan(g81, 1, 850), g);
    EXPECT_EQ(GetSpan(g81, 866, 5), MakeBytes({0x7F, 0x7F, 0x00, 0x00, 0x0C}));
    EXPECT_EQ(MakeInitialGlobal(80).size(), 850u);
}

TEST(InitialRecords, PatternAndBlankKit) {
    Bytes pattern = MakeInitialPattern();
    ASSERT_EQ(pattern.size(), 320u);
    EXPECT_EQ(GetSpan(pattern, 1, 16), "Initial Pattern ");
    EXPECT_EQ(GetByte(pattern, 18), 8);
    EXPECT_EQ(GetSpan(pattern, 21, 12), Bytes(12, '\x3C'));
    const Bytes step = MakeBytes({0x00, 0x32, 0x40, 0x00, 0x00, 0x00});
    // The steps follow 32 leading bytes: 32 + 48 * 6 = 320, so the loop reaches the last byte.
    for (int s = 0; s < 48; ++s) EXPECT_EQ(GetSpan(pattern, 33 + 6 * s, 6), step) << s;

    EXPECT_EQ(MakeBlankDrumKit(), Bytes(4112, '\0'));
}

}  // namespace
}  // namespace qorvane
