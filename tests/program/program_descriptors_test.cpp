/*
 * Checks the tables that describe each editable program parameter by name, range, page and
 * parameter number, and the lookups between a control's index and its address. Every test builds
 * fresh tables through Built, which sets up the model first. Fixed rows are compared first, then
 * the numbering inside the oscillator pages, then the lookups in both directions. The two
 * oscillators share one set of 175 descriptors, with the second oscillator's pages lying 13 above
 * the first's.
 */
#include "program/program_descriptors.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/app_state.h"

namespace qorvane {
namespace {

AppState Built() {
    AppState state;
    SetUpModel(state, "99");
    BuildProgramDescriptorTables(state);
    return state;
}

TEST(ProgramDescriptors, TablesHaveTheirCountsAndEntries) {
    AppState state = Built();
    const ProgramDescriptorTables& t = state.program.Descriptors;
    // These counts are asserted, not just expected, because the cases below index up to the last
    // entry of each table and would read past the end of a shorter one.
    ASSERT_EQ(t.OscillatorParameterMap.size(), 175u);
    ASSERT_EQ(t.CommonParameterDescriptors.size(), 23u);
    ASSERT_EQ(t.PitchEgParameterDescriptors.size(), 18u);
    ASSERT_EQ(t.ArpeggioParameterDescriptors.size(), 16u);

    struct Case {
        const std::vector<ParameterDescriptor>* table;
        size_t n;
        const char* name;
        int minimum, maximum, page, parameter;
    };
    const Case cases[] = {
        {&t.OscillatorParameterMap, 0, "HI START OFFSET", 0, 1, 2, 2},
        {&t.OscillatorParameterMap, 7, "LOW SAMPLE NO.(MSB))", 0, 999, 2, 6},
        {&t.OscillatorParameterMap, 15, "KEY SYNC.", 0, 1, 3, 1},
        {&t.OscillatorParameterMap, 42, "TUNE (MSB", -1200, 1200, 5, 2},
        {&t.OscillatorParameterMap, 49, "INT BY OSC-1 LFO 1", -115, 115, 5, 9},
        {&t.OscillatorParameterMap, 50, "INT BY OSC-1 LFO", -115, 115, 5, 10},
        {&t.OscillatorParameterMap, 110, "ATTACK (A.M.TIME1)", -1, 1, 9, 15},
        {&t.OscillatorParameterMap, 174, "SEND2 (TO MFX2)", 0, 127, 14, 4},
        {&t.CommonParameterDescriptors, 0, "OSCILLATOR MODE", 0, 2, 0, 1},
        {&t.CommonParameterDescriptors, 8, "CATEGORY", 0, 15, 0, 0},
        {&t.CommonParameterDescriptors, 22, "KNOB 4 ASSIGN", 0, 124, 0, 21},
        {&t.PitchEgParameterDescriptors, 6, "A.M.SOURCE (LEVEL1)", 0, 42, 1, 8},
        {&t.PitchEgParameterDescriptors, 17, "DECAY (A.M.TIME)", -1, 1, 1, 13},
        {&t.ArpeggioParameterDescriptors, 0, "TEMPO", 40, 240, 28, 0},
        {&t.ArpeggioParameterDescriptors, 2, "PATTERN NO", 0, 237, 29, 0},
        {&t.ArpeggioParameterDescriptors, 7, "SWING", -100, 100, 29, 5},
        {&t.ArpeggioParameterDescriptors, 15, "BOTTOM VELOCITY", 1, 127, 29, 13},
    };
    for (const Case& c : cases) {
        const ParameterDescriptor& d = (*c.table)[c.n];
        // Names are compared character for character, brackets and full stops included.
        EXPECT_EQ(d.name, c.name) << c.n;
        EXPECT_EQ(d.minimum, c.minimum) << c.name;
        EXPECT_EQ(d.maximum, c.maximum) << c.name;
        EXPECT_EQ(d.page, c.page) << c.name;
        EXPECT_EQ(d.parameter, c.parameter) << c.name;
    }
}

// Each oscillator page numbers its parameters from 0 without a gap, every address once.
TEST(ProgramDescriptors, OscillatorPagesAreDenseAndUnique) {
    AppState state = Built();
    std::map<int, std::set<int>> byPage;
    for (const ParameterDescriptor& d : state.program.Descriptors.OscillatorParameterMap) {
        EXPECT_TRUE(byPage[d.page].insert(d.parameter).second) << d.page << "/" << d.parameter;
    }
    // The counts add up to 175, the size of the whole map, so no descriptor can lie on a page that
    // is not listed.
    const std::map<int, int> expectedCounts = {{2, 14},  {3, 13}, {4, 13}, {5, 23}, {6, 8},
                                               {7, 15},  {8, 15}, {9, 26}, {10, 4}, {11, 10},
                                               {12, 25}, {13, 4}, {14, 5}};
    for (const auto& [page, count] : expectedCounts) {
        ASSERT_EQ(static_cast<int>(byPage[page].size()), count) << page;
        // Distinct numbers whose count is one more than the greatest leave no gap when they start
        // at 0: page 2 has 14 of them, ending at 13.
        EXPECT_EQ(*byPage[page].rbegin(), count - 1) << page;
    }
}

TEST(ProgramDescriptors, BothOscillatorsFindTheOneControl) {
    AppState state = Built();
    const ProgramDescriptorTables& t = state.program.Descriptors;
    int page = 0, parameter = 0;
    // Control 0 is page 2, parameter 2 for the first oscillator; the second adds 13 to the page,
    // giving 15, and keeps the parameter.
    ASSERT_TRUE(OscillatorControlAddress(t, 0, 1, page, parameter));
    EXPECT_EQ(page, 15);
    EXPECT_EQ(parameter, 2);
    ASSERT_TRUE(OscillatorControlAddress(t, 0, 0, page, parameter));
    EXPECT_EQ(page, 2);
    // The last valid index is 174, so 175 is refused.
    EXPECT_FALSE(OscillatorControlAddress(t, 175, 0, page, parameter));

    // Page 27 is 14 plus 13, so this address and the next name the same control.
    EXPECT_EQ(OscillatorControlFor(t, 4, 27), 174);
    EXPECT_EQ(OscillatorControlFor(t, 4, 14), 174);
    EXPECT_EQ(OscillatorControlFor(t, 25, 22), 120);
    // Every descriptor is found again from either oscillator's page.
    for (int i = 0; i < 175; ++i) {
        const ParameterDescriptor& d = t.OscillatorParameterMap[static_cast<size_t>(i)];
        EXPECT_EQ(OscillatorControlFor(t, d.parameter, d.page), i);
        EXPECT_EQ(OscillatorControlFor(t, d.parameter, d.page + 13), i);
    }
    // Unnamed cells and addresses outside the table give 0.
    EXPECT_EQ(OscillatorControlFor(t, 20, 2), 0);
    EXPECT_EQ(OscillatorControlFor(t, 26, 2), 0);
    EXPECT_EQ(OscillatorControlFor(t, 0, 28), 0);
    EXPECT_EQ(OscillatorControlFor(t, -1, 2), 0);
}

}  // namespace
}  // namespace qorvane
