/*
 * Checks the effect parameter rows at two levels: first the text format on literal lines, then the
 * data in the embedded row files. A line is parsed into a descriptor, a numeric range is derived
 * from its range text, and a table groups the descriptors by type. The data tests read the shared
 * EffectDescriptors() table, and one also builds a separate table for each file. Row files may be
 * absent, so these tests take their expectations from what is loaded and pass over types without
 * rows, except that the rows of types 80 to 89 must be there.
 */
#include "effects/codec/effect_descriptors.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "core/files/embedded_data.h"
#include "effects/codec/effect_rows_support.h"

namespace qorvane {
namespace {

using testing::Row;
using testing::RowFileLoaded;
using testing::RowFileOfType;
using testing::TypeRowsLoaded;

// Rows per type, types 0..102.
constexpr int ExpectedRowCounts[EffectTypeCount] = {
    0,  4,  12, 16, 13, 10, 24, 20, 12, 19,  // 0..
    21, 17, 12, 18, 18, 17, 20, 21, 22, 10,  // 10..
    17, 20, 13, 19, 20, 13, 20, 19, 19, 21,  // 20..
    19, 10, 16, 12, 16, 22, 20, 11, 15, 16,  // 30..
    17, 9,  10, 17, 16, 17, 20, 15, 16, 22,  // 40..
    21, 16, 10, 10, 10, 10, 12, 12, 18, 24,  // 50..
    23, 23, 22, 17, 11, 20, 20, 17, 17, 16,  // 60..
    22, 19, 16, 15, 12, 14, 15, 15, 14, 18,  // 70..
    24, 24, 22, 12, 10, 12, 8,  18, 19, 17,  // 80..
    9,  13, 24, 16, 24, 18, 24, 9,  17, 16,  // 90..
    22, 21, 11,                              // 100..
};

// A row has eight tab-separated columns: type, control index, label, bit fields, range, unit code,
// sign modulus and a 0/1 wide flag. The fields column joins its fields with colons, the one with
// the most significant bits first.
TEST(EffectParamRowParser, ReadsEveryFieldShape) {
    // A position without brackets, here "1", means the whole byte, bits 7 to 0.
    EffectParamDescriptor whole = Row("86\t3\tLFO Frequency\t1\t01~E6\tHz_0220\t0\t0");
    ASSERT_EQ(whole.fields.size(), 1u);
    EXPECT_EQ(whole.fields[0].position, 1);
    EXPECT_EQ(whole.fields[0].high, 7);
    EXPECT_EQ(whole.fields[0].low, 0);

    // The widths add up across bytes: bits 1-0 give 2 and bits 7-4 give 4, so the value has 6 bits
    // and its sign modulus is 2^6 = 64.
    EffectParamDescriptor two = Row("81\t7\tMid 1 :Gain\t9[1~0]:10[7~4]\tEE~12\tdB\t64\t0");
    ASSERT_EQ(two.fields.size(), 2u);
    EXPECT_EQ(two.fields[0].position, 9);
    EXPECT_EQ(two.fields[0].high, 1);
    EXPECT_EQ(two.fields[1].position, 10);
    EXPECT_EQ(two.fields[1].low, 4);
    EXPECT_EQ(two.TotalWidth(), 6);
    EXPECT_EQ(two.signModulus, 64);

    // Only the first and last characters of a bit run count: "5-0" is "5~0".
    EffectParamDescriptor dash = Row("6\t1\tLow Cutoff\t3[5-0]\t00~31\tKHZ20_1\t0\t0");
    EXPECT_EQ(dash.fields[0].high, 5);
    EXPECT_EQ(dash.fields[0].low, 0);

    // A single number in brackets is both the high and the low bit; both ends count, so the width
    // is 1 and not 0.
    EffectParamDescriptor bit = Row("80\t0\tDriveMode\t4[0]\t00~01\tOVERHIGAIN\t0\t0");
    EXPECT_EQ(bit.fields[0].Width(), 1);

    // The last column sets the wide flag, which goes with five-character decimal ranges. The width
    // is 4 + 8 + 2 = 14 bits, enough for 6800 because 2^14 is 16384.
    EffectParamDescriptor three =
        Row("44\t1\tR Delay Time\t13[3~0]:14[7~0]:15[7~6]\t00000~06800\tmsec680\t0\t1");
    EXPECT_TRUE(three.wide);
    EXPECT_EQ(three.TotalWidth(), 14);

    // Labels keep their blanks; the unit of a "WS" row may be empty.
    EffectParamDescriptor blanks = Row("88\t0\tPhaser:  LFO Waveform \t13[0]\t00~01\t\t0\t0");
    EXPECT_EQ(blanks.label, "Phaser:  LFO Waveform ");
    EXPECT_EQ(blanks.unitCode, "");
}

TEST(EffectParamRowParser, RefusesMalformedLines) {
    // Most entries are the valid row "80, 0, X, 4[0], 00~01, N, 0, 0" with one column spoiled, so
    // a failure points at one rule. Those without a remark cover a bit above 7, empty or unclosed
    // brackets, a colon with no field after it, a one-digit range end, a negative or non-numeric
    // modulus, and a wide flag other than 0 or 1.
    const char* bad[] = {
        "",
        "80\t0\tDriveMode\t4[0]\t00~01\tOVERHIGAIN\t0",            // seven columns
        "80\t0\tDriveMode\t4[0]\t00~01\tOVERHIGAIN\t0\t0\textra",  // nine
        "0\t0\tX\t4[0]\t00~01\tN\t0\t0",                           // type 0 has no rows
        "103\t0\tX\t4[0]\t00~01\tN\t0\t0",
        "80\t24\tX\t4[0]\t00~01\tN\t0\t0",  // index above 23
        "80\t-1\tX\t4[0]\t00~01\tN\t0\t0",
        "80\t0\t\t4[0]\t00~01\tN\t0\t0",     // no label
        "80\t0\tX\t0[0]\t00~01\tN\t0\t0",    // position 0
        "80\t0\tX\t17\t00~01\tN\t0\t0",      // position 17
        "80\t0\tX\t4[0~7]\t00~01\tN\t0\t0",  // low above high
        "80\t0\tX\t4[8]\t00~01\tN\t0\t0",
        "80\t0\tX\t4[]\t00~01\tN\t0\t0",
        "80\t0\tX\t4[7~0\t00~01\tN\t0\t0",
        "80\t0\tX\t4:\t00~01\tN\t0\t0",
        "80\t0\tX\t1[0]:2:3[7]\t00~01\tN\t0\t0",             // three fields, compact
        "80\t0\tX\t1[0]:2:3[7]:4[7]\t00000~00001\tN\t0\t1",  // four fields
        "80\t0\tX\t4[0]\t0G~01\tN\t0\t0",                    // not hexadecimal
        "80\t0\tX\t4[0]\t00~1\tN\t0\t0",
        "80\t0\tX\t4[0]\t00010~00480\tN\t0\t0",  // decimal range, compact
        "80\t0\tX\t4[0]\t00~01\tN\t0\t1",        // hexadecimal range, wide
        "80\t0\tX\t4[0]\t00~01\tN\t-64\t0",
        "80\t0\tX\t4[0]\t00~01\tN\tx\t0",
        "80\t0\tX\t4[0]\t00~01\tN\t0\t2",
    };
    for (const char* line : bad) EXPECT_FALSE(ParseEffectParamRow(line).has_value()) << line;
}

TEST(EffectParamRowParser, RangeTextsGiveMinimumMaximumAndSign) {
    struct Case {
        const char* range;
        bool wide;
        int minimum, maximum;
        bool isSigned;
    };
    // Compact ranges are two-digit hexadecimal bytes. A first byte greater than the second marks a
    // signed range, and the first is then taken minus 256: 9Ch is 156, above 64h = 100, so the
    // range is -100 to 100. In "27~F0" the first byte is the smaller, so F0h stays 240. Wide
    // ranges are decimal and carry their own minus sign, padded to five characters, so the
    // separator stands at a fixed place even when it is itself a dash.
    const Case cases[] = {
        {"00~64", false, 0, 100, false},        {"9C~64", false, -100, 100, true},
        {"EE~12", false, -18, 18, true},        {"27~F0", false, 39, 240, false},
        {"00-1F", false, 0, 31, false},         {"D0~00", false, -48, 0, true},
        {"E2~1E", false, -30, 30, true},        {"00010~00480", true, 10, 480, false},
        {" -250~00250", true, -250, 250, true}, {"00000-01360", true, 0, 1360, false},
    };
    for (const Case& c : cases) {
        // Only the range text and the wide flag are filled in, so the result has to come from
        // these two and not from the bit fields or the sign modulus.
        EffectParamDescriptor row;
        row.range = c.range;
        row.wide = c.wide;
        EffectRange r = RangeOf(row);
        EXPECT_EQ(r.minimum, c.minimum) << c.range;
        EXPECT_EQ(r.maximum, c.maximum) << c.range;
        EXPECT_EQ(r.isSigned, c.isSigned) << c.range;
    }
}

TEST(EffectDescriptorTable, KeepsFileOrderAndSetsAsideBadLines) {
    EffectDescriptorTable table;
    // The text mixes a CRLF ending, a blank line, a malformed line in the middle and a last line
    // without a newline. The row after the malformed line must still be read.
    table.AddRows("a.tsv",
                  "80\t2\tB\t3[5~0]\t00~32\tN\t0\t0\r\n"
                  "\n"
                  "80\t0\tA\t4[0]\t00~01\tN\t0\t0\n"
                  "not a row\n"
                  "81\t0\tC\t4[0]\t00~01\tN\t0\t0");
    ASSERT_EQ(table.RowsOf(80).size(), 2u);
    EXPECT_EQ(table.RowsOf(80)[0].label, "B");
    EXPECT_EQ(table.RowsOf(80)[1].label, "A");
    EXPECT_EQ(table.RowsOf(81).size(), 1u);
    // FindRow goes by control index, not by place in the list: index 0 is the second row added,
    // and index 1 gives null although two rows exist.
    EXPECT_EQ(table.FindRow(80, 0)->label, "A");
    EXPECT_EQ(table.FindRow(80, 1), nullptr);
    EXPECT_TRUE(table.RowsOf(0).empty());
    EXPECT_TRUE(table.RowsOf(-1).empty());
    EXPECT_TRUE(table.RowsOf(103).empty());
    // The blank line is skipped without being recorded, and a rejected line is kept without its
    // line ending.
    EXPECT_EQ(table.RejectedLines(), std::vector<std::string>{"not a row"});
}

// Every row file present: its rows are well formed and lie in its own range of types, and each
// of its types has as many rows as the type's table holds.
TEST(EffectDescriptorTable, EveryRowFileHoldsItsTypesWithTheirRowCounts) {
    // The loop below skips absent files, so with none loaded it would check nothing. Requiring
    // this one file prevents an empty pass.
    EXPECT_TRUE(RowFileLoaded("effects/rows_080_089.tsv"));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(EffectDescriptors().RejectedLines().empty())
        << EffectDescriptors().RejectedLines().front();
    for (std::string_view file : EffectRowFiles) {
        if (!RowFileLoaded(file)) continue;
        // A fresh table for each file shows a row placed in the wrong file, which the merged table
        // would hide. Types that belong to another file must count 0 here.
        EffectDescriptorTable single;
        single.AddRows(file, EmbeddedFile(file));
        EXPECT_TRUE(single.RejectedLines().empty()) << file;
        for (int type = 0; type <= HighestEffectTypeNumber; ++type) {
            bool own = RowFileOfType(type) == file;
            int expected = own ? ExpectedRowCounts[type] : 0;
            EXPECT_EQ(static_cast<int>(single.RowsOf(type).size()), expected)
                << file << " type " << type;
        }
    }
    // The merged table must have no rows for a type whose file is absent, and a file added twice
    // would show as a doubled count.
    for (int type = 0; type <= HighestEffectTypeNumber; ++type) {
        int expected = TypeRowsLoaded(type) ? ExpectedRowCounts[type] : 0;
        EXPECT_EQ(static_cast<int>(EffectDescriptors().RowsOf(type).size()), expected) << type;
    }
}

TEST(EffectDescriptorTable, EveryTypeKeepsTheTableInvariants) {
    for (int type = 1; type <= HighestEffectTypeNumber; ++type) {
        auto rows = EffectDescriptors().RowsOf(type);
        if (rows.empty()) continue;
        std::map<std::pair<int, int>, int> bitOwner;  // (position, bit) -> control index
        std::set<int> indices;
        std::map<std::string, int> wetDry;
        for (const EffectParamDescriptor& row : rows) {
            SCOPED_TRACE("type " + std::to_string(type) + " index " +
                         std::to_string(row.controlIndex));
            EXPECT_TRUE(indices.insert(row.controlIndex).second) << "index used twice";
            if (row.label == "WL" || row.label == "WS" || row.label == "WA") ++wetDry[row.label];
            // Each bit of a byte may belong to one row only, otherwise an edit of one parameter
            // would change another. emplace refuses a key already present, so an overlap inside a
            // single row fails as well.
            for (const EffectBitField& f : row.fields)
                for (int bit = f.low; bit <= f.high; ++bit)
                    EXPECT_TRUE(
                        bitOwner.emplace(std::pair(f.position, bit), row.controlIndex).second)
                        << "byte " << f.position << " bit " << bit << " shared";
            int width = row.TotalWidth();
            EXPECT_LE(width, 16);
            // Negative values are stored as value plus modulus, so the modulus must be exactly
            // 2^width: in 6 bits, -5 is stored as 59.
            if (RangeOf(row).isSigned) {
                EXPECT_EQ(row.signModulus, 1 << width);
            }
            // The shape every multi-field row has: the upper field runs down to bit 0, the next
            // field starts at bit 7 of the next byte, and a middle field is a whole byte.
            for (size_t i = 1; i < row.fields.size(); ++i) {
                // A middle field is checked on two passes, for high bit 7 as the later field and
                // for low bit 0 as the earlier one; together these make it a whole byte.
                EXPECT_EQ(row.fields[i - 1].low, 0);
                EXPECT_EQ(row.fields[i].position, row.fields[i - 1].position + 1);
                EXPECT_EQ(row.fields[i].high, 7);
            }
        }
        // Indexing the map creates a missing label with count 0, so an absent row fails here just
        // as a repeated one does.
        EXPECT_EQ(wetDry["WL"], 1) << type;
        EXPECT_EQ(wetDry["WS"], 1) << type;
        EXPECT_EQ(wetDry["WA"], 1) << type;
    }
}

// A few rows offer more values than their fields hold; an edit of such a value is reduced to the
// field's width (see the encoder tests). Any other row whose range outgrows its fields is new.
TEST(EffectDescriptorTable, OnlyTheKnownRowsOfferMoreThanTheirFieldsHold) {
    const std::set<std::pair<int, int>> known = {{27, 4},  {59, 13}, {59, 14}, {60, 16}, {60, 17},
                                                 {61, 16}, {61, 17}, {62, 15}, {68, 6}};
    std::set<std::pair<int, int>> found;
    for (int type = 1; type <= HighestEffectTypeNumber; ++type) {
        for (const EffectParamDescriptor& row : EffectDescriptors().RowsOf(type)) {
            EffectRange r = RangeOf(row);
            long values = 1L << row.TotalWidth();
            // Unsigned values are stored as they are, without subtracting the minimum, so the
            // maximum itself must be below 2^width: 100 fits 7 bits but not 6. For a signed range
            // the number of values counts: -15 to 15 is 31 values and fits 5 bits.
            bool tooWide = r.isSigned ? r.maximum - r.minimum + 1 > values : r.maximum >= values;
            if (tooWide) found.emplace(type, row.controlIndex);
        }
    }
    std::set<std::pair<int, int>> expected;
    for (const auto& k : known)
        if (TypeRowsLoaded(k.first)) expected.insert(k);
    // Equality works both ways: a new row that is too wide fails, and so does a listed row that
    // now fits and must leave the list.
    EXPECT_EQ(found, expected);
}

TEST(EffectDescriptorTable, RowsOfTypes80To89StandWhereTheirTablesPlaceThem) {
    struct Case {
        int type, index;
        const char* label;
        const char* fields;  // position[high~low] ...
        int minimum, maximum, modulus;
    };
    const Case cases[] = {
        {80, 0, "DriveMode", "4[0~0]", 0, 1, 0},
        {81, 0, "DriveM ode", "4[0~0]", 0, 1, 0},
        {81, 3, "Low Cutoff", "2[3~0]3[7~6]", 0, 49, 0},
        {81, 7, "Mid 1 :Gain", "9[1~0]10[7~4]", -18, 18, 64},
        {82, 19, "WA", "13[0~0]14[7~1]", -100, 100, 256},
        {84, 1, "Sampling Freq", "5[1~0]6[7~1]", 10, 480, 0},
        {85, 1, "Sampling Freq", "5[0~0]6[7~0]", 10, 480, 0},
        {84, 3, "Resolution", "3[4~0]4[7~7]", 4, 24, 0},
        {85, 3, "Resolution", "3[4~0]4[7~7]", 4, 24, 0},
        {86, 2, "LFO Shape", "15[7~0]", -100, 100, 256},
        {87, 16, "Pre L EQ Gain", "6[7~0]", -15, 15, 256},
        {88, 0, "Phaser:  LFO Waveform", "13[0~0]", 0, 1, 0},
        {88, 17, "Pre L EQ Gain", "1[7~3]", -15, 15, 32},
        {89, 0, "ReverbT ime", "4[6~0]", 1, 100, 0},
        {89, 11, "WL", "11[5~0]12[7~7]", 0, 100, 0},
    };
    for (const Case& c : cases) {
        const EffectParamDescriptor* row = EffectDescriptors().FindRow(c.type, c.index);
        ASSERT_NE(row, nullptr) << c.type << "/" << c.index;
        EXPECT_EQ(row->label, c.label);
        // The fields are spelled out again with both bit numbers and no colons, so a single bit
        // reads "4[0~0]" and a whole byte "6[7~0]". Expected texts must use this form, not that of
        // the row files.
        std::string fields;
        for (const EffectBitField& f : row->fields)
            fields += std::to_string(f.position) + "[" + std::to_string(f.high) + "~" +
                      std::to_string(f.low) + "]";
        EXPECT_EQ(fields, c.fields) << c.type << "/" << c.index;
        EffectRange r = RangeOf(*row);
        EXPECT_EQ(r.minimum, c.minimum) << c.type << "/" << c.index;
        EXPECT_EQ(r.maximum, c.maximum) << c.type << "/" << c.index;
        EXPECT_EQ(row->signModulus, c.modulus) << c.type << "/" << c.index;
    }
    // The flanger depth of type 88 holds 6 bits; it takes the 0..50 scale of the other depths.
    const EffectParamDescriptor* depth = EffectDescriptors().FindRow(88, 9);
    ASSERT_NE(depth, nullptr);
    // 32h is 50, which fits 6 bits (0 to 63), so this row does not belong in the list of rows that
    // are too wide.
    EXPECT_EQ(depth->range, "00~32");
    EXPECT_EQ(depth->unitCode, "*2");
}

}  // namespace
}  // namespace qorvane
