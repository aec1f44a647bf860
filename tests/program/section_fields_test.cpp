/*
 * Checks the table that places program parameters at a byte and bit range inside their section.
 * One test walks the loaded rows and compares them with the section lengths from the model, so the
 * model must be set up first. The other passes single lines to the parser and needs no state.
 */
#include "program/section_fields.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/model/model_setup.h"

namespace qorvane {
namespace {

// Ties a section name used in the table to the model section that supplies its length, and to the
// number of rows expected, so that a row lost or added is noticed.
struct SectionOfTable {
    const char* name;
    OscSection section;
    size_t rows;
};

// Sections with a twin are measured on one of the two: "lfo" against Lfo1, "filter_ab" against
// FilterA.
const SectionOfTable kSections[] = {
    {"lfo", OscSection::Lfo1, 13},
    {"pitch", OscSection::Pitch, 22},
    {"filter", OscSection::Filter, 8},
    {"filter_ab", OscSection::FilterA, 15},
    {"filter_eg", OscSection::FilterEG, 26},
    {"key_track", OscSection::FilterKeyTrack, 4},
    {"amp", OscSection::Amp, 10},
    {"amp_eg", OscSection::AmpEG, 25},
    {"output", OscSection::Output, 5},
};

// The whole table: every line a row, each section with its rows, every field inside its
// section, one row a parameter and no bit written by two rows.
TEST(SectionFieldTable, EveryRowFitsItsSectionAndNoTwoShareABit) {
    AppState state;
    SetUpModel(state, "99");
    EXPECT_TRUE(RejectedSectionFieldLines().empty());
    for (const SectionOfTable& s : kSections) {
        SCOPED_TRACE(s.name);
        const std::vector<SectionField>& rows = SectionFields(s.name);
        EXPECT_EQ(rows.size(), s.rows);
        const int length = state.model.ProgramSections.Osc(0, s.section).length;
        // Bytes count from 1, so the extra element lets the byte number serve as the index;
        // element 0 stays unused.
        std::vector<int> used(static_cast<size_t>(length) + 1, 0);
        std::vector<bool> parameters(64, false);
        for (const SectionField& r : rows) {
            // These are ASSERTs because the values index the vectors below: a bad row has to end
            // the test before it reads outside them.
            ASSERT_GE(r.byte, 1);
            ASSERT_LE(r.byte, length) << "parameter " << r.parameter;
            ASSERT_LT(r.parameter, 64);
            EXPECT_FALSE(parameters[static_cast<size_t>(r.parameter)]) << r.parameter;
            parameters[static_cast<size_t>(r.parameter)] = true;
            // Sets the bits from loBit to hiBit: for [4~0] this is 0x1F, and for [7~5] it is 0xFF
            // without 0x1F, which is 0xE0.
            const int bits = ((1 << (r.hiBit + 1)) - 1) & ~((1 << r.loBit) - 1);
            EXPECT_EQ(used[static_cast<size_t>(r.byte)] & bits, 0) << "parameter " << r.parameter;
            // Added after the check, so a row is compared with the earlier rows of its byte and
            // not with itself.
            used[static_cast<size_t>(r.byte)] |= bits;
        }
    }
    EXPECT_TRUE(SectionFields("no such section").empty());
}

TEST(SectionFieldTable, ReadsALineOrRefusesIt) {
    // Columns are separated by tabs: section, parameter, byte with optional bits, value
    // convention, caption.
    const auto lfoWave = ParseSectionField("lfo\t0\t1[4~0]\tplain\tlfo_waveform");
    ASSERT_TRUE(lfoWave);
    EXPECT_EQ(lfoWave->section, "lfo");
    EXPECT_EQ(lfoWave->byte, 1);
    EXPECT_EQ(lfoWave->hiBit, 4);
    EXPECT_EQ(lfoWave->loBit, 0);
    EXPECT_EQ(lfoWave->value, FieldValue::Plain);
    // A single number in the brackets is both the high and the low bit.
    const auto oneBit = ParseSectionField("pitch\t11\t13[0]\tplain\tnumber");
    ASSERT_TRUE(oneBit);
    EXPECT_EQ(oneBit->hiBit, 0);
    EXPECT_EQ(oneBit->loBit, 0);
    // Without brackets the field takes the whole byte, which a signed value requires.
    const auto whole = ParseSectionField("amp\t0\t1\tsigned\tnumber");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->hiBit, 7);
    EXPECT_EQ(whole->value, FieldValue::Signed);

    for (const char* refused : {
             "lfo\t0\t1\tplain",                // a column missing
             "lfo\t0\t0\tplain\tnumber",        // no byte 0
             "lfo\t-1\t1\tplain\tnumber",       // no negative parameter
             "lfo\t0\t1[8~0]\tplain\tnumber",   // bits are 0..7
             "lfo\t0\t1[0~4]\tplain\tnumber",   // high bit first
             "lfo\t0\t1[4~0\tplain\tnumber",    // unclosed
             "lfo\t0\t1[4~0]\tsigned\tnumber",  // a signed value takes its whole byte
             "lfo\t0\t1\thalf\tnumber",         // unknown convention
             "lfo\t0\t1\tplain\tcolour",        // unknown caption
             "\t0\t1\tplain\tnumber",           // no section
             "lfo\t0x\t1\tplain\tnumber",       // not a number
         })
        EXPECT_FALSE(ParseSectionField(refused)) << refused;
}

}  // namespace
}  // namespace qorvane
