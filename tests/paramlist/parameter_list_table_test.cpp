// The Program list's data file, checked whole: every group's rows exist in one unbroken run,
// no row stands outside a group, and the counts and pages match the list's layout.
#include <gtest/gtest.h>

#include <set>

#include "core/files/embedded_data.h"
#include "paramlist/parameter_list_table.h"

namespace qorvane {
namespace {

TEST(ParameterListTable, TheProgramListFileHoldsEveryGroupAndRow) {
    ParameterList list;
    WriteParameterListTable(list, "paramlist/program_list.tsv");

    int headers = 0, rows = 0;
    std::set<int> grouped;
    for (int e = 0; e < 3000; ++e) {
        if (const GroupHeaderRow* g = list.Header(e)) {
            ++headers;
            for (int r = g->firstRow; r <= g->lastRow; ++r) {
                ASSERT_NE(list.Row(r), nullptr) << g->title << " row " << r;
                EXPECT_TRUE(grouped.insert(r).second) << "row " << r << " in two groups";
            }
        }
        if (const ParameterListRow* r = list.Row(e)) {
            ++rows;
            EXPECT_FALSE(r->name.empty()) << e;
            EXPECT_LE(r->minimum, r->maximum) << e;
        }
    }
    EXPECT_EQ(headers, 20 + 8);
    EXPECT_EQ(rows, 18 + 85 + 8 * 49);
    EXPECT_EQ(grouped.size(), static_cast<size_t>(rows));

    // Pages by group; the TRACK rows take t + 1.
    const std::pair<int, int> pages[] = {{0, 28}, {1, 29}, {2, 0},  {3, 32},
                                         {5, 32}, {7, 32}, {9, 30}, {17, 30}};
    for (auto [group, page] : pages) {
        const GroupHeaderRow* g = list.Header(group);
        for (int r = g->firstRow; r <= g->lastRow; ++r) EXPECT_EQ(list.Row(r)->page, page) << r;
    }
    for (int t = 0; t < 8; ++t)
        for (int k = 0; k < RowsPerTrack; ++k) EXPECT_EQ(list.Row(2000 + 100 * t + k)->page, t + 1);

    // Every line of both files is read: nothing malformed is skipped silently.
    int lines = 0;
    for (const std::string& l : EmbeddedLines("paramlist/program_list.tsv"))
        if (!l.empty() && l.front() != '#') ++lines;
    EXPECT_EQ(lines, 20 + 18 + 85 + 1);
    int timbreLines = 0;
    for (const std::string& l : EmbeddedLines("paramlist/timbre_rows.tsv"))
        if (!l.empty() && l.front() != '#') ++timbreLines;
    EXPECT_EQ(timbreLines, RowsPerTrack);
}

}  // namespace
}  // namespace qorvane
