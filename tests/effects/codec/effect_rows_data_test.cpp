// The effect parameter rows of types 0-79 and 90-102 as the data tables hold them: every
// row present in display order, its texts kept exactly (blanks included).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/files/embedded_data.h"
#include "effects/codec/effect_descriptors.h"

namespace qorvane {
namespace {

// One table file and the inclusive span of effect types that its rows may carry.
struct TableFile {
    const char* name;
    int first_type;
    int last_type;
};

// Listed by rising type, so that ReadAll, which appends one file after another, returns the rows
// in type order. The spans leave out 80-89, so rows of those types are neither read nor counted
// here.
const TableFile kFiles[] = {
    {"effects/rows_000_019.tsv", 0, 19},   {"effects/rows_020_039.tsv", 20, 39},
    {"effects/rows_040_059.tsv", 40, 59},  {"effects/rows_060_079.tsv", 60, 79},
    {"effects/rows_090_102.tsv", 90, 102},
};

// The text of one column of a line (tab-separated), for what parsing does not keep.
std::string Column(const std::string& line, int n) {
    // Columns count from 0, and each pass moves start just behind the next tab. The line must hold
    // at least n tabs: a failed find returns npos, and npos + 1 wraps to 0, which would restart
    // the search at the first column.
    size_t start = 0;
    for (int i = 0; i < n; ++i) start = line.find('\t', start) + 1;
    // For the last column find returns npos; the length is then larger than what remains, and
    // substr cuts it at the end of the line.
    return line.substr(start, line.find('\t', start) - start);
}

// Keeps the order of the lines. A line that does not parse fails the running test but is left out
// of the result, so one run reports every bad line of the file.
std::vector<EffectParamDescriptor> ReadFile(const TableFile& file) {
    std::vector<EffectParamDescriptor> rows;
    for (const std::string& line : EmbeddedLines(file.name)) {
        std::optional<EffectParamDescriptor> row = ParseEffectParamRow(line);
        EXPECT_TRUE(row.has_value()) << file.name << ": " << line;
        // Bit runs are written with "~" only.
        EXPECT_EQ(Column(line, 3).find('-'), std::string::npos) << line;
        if (row) rows.push_back(*row);
    }
    return rows;
}

// Parses all files anew on each call, so any parse failure is reported again in every test that
// calls it.
std::vector<EffectParamDescriptor> ReadAll() {
    std::vector<EffectParamDescriptor> all;
    for (const TableFile& f : kFiles) {
        std::vector<EffectParamDescriptor> rows = ReadFile(f);
        all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
}

// Number of rows of every type, 1-79 and 90-102 (type 0 has none).
// clang-format off
const std::map<int, int> kRowsPerType = {
    {1, 4},   {2, 12},  {3, 16},  {4, 13},  {5, 10},  {6, 24},  {7, 20},  {8, 12},  {9, 19},
    {10, 21}, {11, 17}, {12, 12}, {13, 18}, {14, 18}, {15, 17}, {16, 20}, {17, 21}, {18, 22},
    {19, 10}, {20, 17}, {21, 20}, {22, 13}, {23, 19}, {24, 20}, {25, 13}, {26, 20}, {27, 19},
    {28, 19}, {29, 21}, {30, 19}, {31, 10}, {32, 16}, {33, 12}, {34, 16}, {35, 22}, {36, 20},
    {37, 11}, {38, 15}, {39, 16}, {40, 17}, {41, 9},  {42, 10}, {43, 17}, {44, 16}, {45, 17},
    {46, 20}, {47, 15}, {48, 16}, {49, 22}, {50, 21}, {51, 16}, {52, 10}, {53, 10}, {54, 10},
    {55, 10}, {56, 12}, {57, 12}, {58, 18}, {59, 24}, {60, 23}, {61, 23}, {62, 22}, {63, 17},
    {64, 11}, {65, 20}, {66, 20}, {67, 17}, {68, 17}, {69, 16}, {70, 22}, {71, 19}, {72, 16},
    {73, 15}, {74, 12}, {75, 14}, {76, 15}, {77, 15}, {78, 14}, {79, 18}, {90, 9},  {91, 13},
    {92, 24}, {93, 16}, {94, 24}, {95, 18}, {96, 24}, {97, 9},  {98, 17}, {99, 16}, {100, 22},
    {101, 21}, {102, 11},
};
// clang-format on

TEST(EffectRowsData, EveryTypeHasItsRowsInItsOwnFile) {
    std::map<int, int> counts;
    size_t total = 0;
    for (const TableFile& f : kFiles) {
        // Starting at the first allowed type gives the first row a lower bound too. Equal
        // neighbours pass, since a type's rows follow one another; a type that comes back after a
        // higher one fails.
        int previous = f.first_type;
        for (const EffectParamDescriptor& r : ReadFile(f)) {
            EXPECT_GE(r.effectType, f.first_type) << f.name;
            EXPECT_LE(r.effectType, f.last_type) << f.name;
            EXPECT_GE(r.effectType, previous) << f.name << ": types must stay grouped in order";
            previous = r.effectType;
            ++counts[r.effectType];
            ++total;
        }
    }
    // The sum of the counts in kRowsPerType, so both must change when a row is added or removed.
    EXPECT_EQ(total, 1516u);
    // Comparing whole maps also catches a type that should have no rows: a single row of type 0
    // would add a key that kRowsPerType lacks.
    EXPECT_EQ(counts, kRowsPerType);
}

// A decimal range (two five-character numbers) is exactly what makes a wide row.
TEST(EffectRowsData, WideRowsAreTheRowsWithADecimalRange) {
    int wide = 0;
    for (const EffectParamDescriptor& r : ReadAll()) {
        // Eleven is 5 + 1 + 5 characters, as in " -240~00240", whereas a hexadecimal range such as
        // "00~02" has five. Only the length counts, so "00000-05000" with its hyphen is wide as
        // well.
        EXPECT_EQ(r.wide, r.range.size() == 11) << r.effectType << " " << r.label;
        wide += r.wide;
    }
    EXPECT_EQ(wide, 27);
}

// The fields of a parsed row in the notation of the tables (a whole byte alone).
std::string FieldsText(const EffectParamDescriptor& r) {
    std::string text;
    for (const EffectBitField& f : r.fields) {
        if (!text.empty()) text += ":";
        text += std::to_string(f.position);
        // One bit is written without a run: bit 3 of byte 1 gives "1[3]".
        if (f.high == f.low) {
            // The brackets are dropped for a whole byte only in the first field: "11:12[7]" starts
            // with a bare 11, but the middle of "1[1~0]:2[7~0]:3[7~5]" is spelled out. The address
            // comparison finds the first field, so f must stay a reference; a copy would never
            // match.
            text += "[" + std::to_string(f.high) + "]";
        } else if (!(f.high == 7 && f.low == 0 && &f == &r.fields.front())) {
            text += "[" + std::to_string(f.high) + "~" + std::to_string(f.low) + "]";
        }
    }
    return text;
}

// Rows at known places of the display order, with the texts the instrument shows.
TEST(EffectRowsData, SampleRowsKeepTheirExactTexts) {
    std::vector<EffectParamDescriptor> all = ReadAll();
    // Finds row k, counted from 0, among the rows of one type. The && lowers k only on rows of
    // that type: for type 6 and k = 1 the first such row takes k to 0 and the second is returned.
    auto nth = [&](int type, size_t k) -> EffectParamDescriptor {
        for (const EffectParamDescriptor& r : all) {
            if (r.effectType == type && k-- == 0) return r;
        }
        // Too few rows give a default row, whose label matches no case, so the comparisons fail
        // instead of reading past the end.
        return {};
    };
    // position is the place among the type's rows, while param is the index stored in the row;
    // they differ, as in type 10, where row 18 holds parameter 19. A signed row has sign = 2 to
    // the number of its bits: "1[1~0]:2[7~4]" has 2 + 4 bits, hence 64, and "11:12[7]" has 9,
    // hence 512. Unsigned rows have 0.
    struct Case {
        int type;
        size_t position;
        int param;
        const char* label;
        const char* fields;
        const char* range;
        const char* unit;
        int sign;
    };
    const Case cases[] = {
        {1, 0, 0, "AMP Simulator", "1", "00~02", "AMPSYM", 0},
        {3, 0, 9, "Trigger Moniter", "1[3]", "00~01", "OFFON", 0},
        {6, 1, 12, "Low Cutoff:Gain", "1[1~0]:2[7~4]", "EE~12", "dB", 64},
        {6, 5, 2, "Wah Switch", "4[0]", "00~01", "TogglMom", 0},
        {10, 18, 19, "WL", "8", "9C~64", "-Wet~Wet", 256},
        {11, 11, 13, "Pre H EQ Gain", "14[2~0]:15[7~4]", "E2~1E", "1/2dB", 128},
        {14, 12, 3, "Sampling Freq:Amt", "13[0]:14[7~0]", " -240~00240", "KHZ_4848", 512},
        {15, 7, 7, "Click Level", "7[6~0]", "00~64", "N", 0},
        {15, 12, 6, "Noise Level:Amt", "14", "9C~64", "N", 256},
        {18, 20, 19, "WL", "6[5~0]:7[7]", "00~64", "D~W", 0},
        {18, 21, 20, "WS", "7[6~2]", "00-1F", "Tap1Feedback:Src", 0},
        {28, 2, 8, "R Delay Time", "1[1~0]:2[7~0]:3[7~5]", "00000-05000", "500msec", 0},
        {35, 9, 13, "Phaser Depth:Amt", "7[4~0]:8[7~6]", "CE~32", "*2", 128},
        {44, 11, 1, "R Delay Time", "13[3~0]:14[7~0]:15[7~6]", "00000~06800", "msec680", 0},
        {63, 11, 10, "Routing", "14[0]", "00~01", "CMPWAH", 0},
        {97, 1, 1, "ER Time", "2", "0A~AA", "N", 0},
        {101, 12, 4, "L Delay :Adjust", "11:12[7]", " -250~00250", "PerCent05", 512},
        {102, 10, 9, "WA", "8", "9C~64", "ATM", 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.position));
        EffectParamDescriptor r = nth(c.type, c.position);
        EXPECT_EQ(r.controlIndex, c.param);
        EXPECT_EQ(r.label, c.label);
        EXPECT_EQ(FieldsText(r), c.fields);
        EXPECT_EQ(r.range, c.range);
        EXPECT_EQ(r.unitCode, c.unit);
        EXPECT_EQ(r.signModulus, c.sign);
    }
    // Labels keep their blanks: the two types differ only by a trailing one.
    auto has_label = [&](int type, const std::string& label) {
        for (const EffectParamDescriptor& r : all) {
            if (r.effectType == type && r.label == label) return true;
        }
        return false;
    };
    EXPECT_TRUE(has_label(28, "Fade-In Delay "));
    EXPECT_TRUE(has_label(27, "Fade-In Delay"));
}

}  // namespace
}  // namespace qorvane
