/*
 * Reads tab-separated list files into a `ParameterList`. `TableLines` cuts a file into fields,
 * `WriteParameterListTable` picks a writer by the first field, and the writers check field counts
 * and numbers before they put an entry. TRACK groups take their rows from a second file, which is
 * read once a call and repeated for each track.
 */
#include "paramlist/parameter_list_table.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "core/files/embedded_data.h"
#include "core/files/text_lines.h"

namespace qorvane {

namespace {

// The whole text must be one decimal number: "12" gives 12, while "12a", "+5", an empty text and a
// number too large for an int give nothing.
std::optional<int> Number(const std::string& text) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end) return std::nullopt;
    return v;
}

std::vector<std::vector<std::string>> TableLines(std::string_view file) {
    std::vector<std::vector<std::string>> out;
    for (const std::string& line : EmbeddedLines(file)) {
        if (line.empty() || line.front() == '#') continue;
        out.push_back(SplitTabFields(line));
    }
    return out;
}

void WriteGroup(ParameterList& list, const std::vector<std::string>& f) {
    if (f.size() != 5) return;
    auto entry = Number(f[1]), first = Number(f[3]), last = Number(f[4]);
    if (entry && first && last) list.Put(*entry, GroupHeaderRow{f[2], *first, *last});
}

// Names are tried before numbers. A name that `pages` lacks falls through to `Number`, which
// refuses it, and so the row is skipped.
std::optional<int> Page(const std::string& text, const PageNames& pages) {
    for (const auto& [name, number] : pages)
        if (name == text) return number;
    return Number(text);
}

void WriteRow(ParameterList& list, const std::vector<std::string>& f, const PageNames& pages) {
    if (f.size() != 7) return;
    auto entry = Number(f[1]), minimum = Number(f[3]), maximum = Number(f[4]);
    auto page = Page(f[5], pages);
    if (!entry || !minimum || !maximum || !page) return;
    ParameterListRow row{f[2], *minimum, *maximum, *page, Number(f[6]), 0, {}};
    // A "-" leaves the parameter unset and keeps the row; other text that is not a number drops
    // the row instead of making it one that is never sent.
    if (f[6] != "-" && !row.parameter) return;
    list.Put(*entry, std::move(row));
}

void WriteTracks(ParameterList& list, const std::vector<std::string>& f) {
    if (f.size() != 3) return;
    auto count = Number(f[1]), bankMaximum = Number(f[2]);
    if (count && bankMaximum) WriteTrackGroups(list, *count, *bankMaximum);
}

}  // namespace

void WriteTrackGroups(ParameterList& list, int count, int bankMaximum) {
    const auto rows = TableLines("paramlist/timbre_rows.tsv");
    for (int t = 0; t < count; ++t) {
        // For t = 2 the rows start at 2000 + 100 x 2 = 2200, and the header "TRACK 3" spans 2200
        // to 2248.
        const int first = FirstTrackRow + TrackRowStride * t;
        list.Put(FirstTrackGroup + t, GroupHeaderRow{"TRACK " + std::to_string(t + 1), first,
                                                     first + RowsPerTrack - 1});
        for (const std::vector<std::string>& r : rows) {
            if (r.size() != 5) continue;
            auto k = Number(r[0]), minimum = Number(r[2]), parameter = Number(r[4]);
            // A "-" in the maximum column stands for the caller's `bankMaximum`.
            auto maximum = r[3] == "-" ? std::optional<int>(bankMaximum) : Number(r[3]);
            if (!k || !minimum || !maximum || !parameter) continue;
            list.Put(first + *k, ParameterListRow{r[1], *minimum, *maximum, t + 1, *parameter, 0, {}});
        }
    }
}

void WriteParameterListTable(ParameterList& list, std::string_view file, const PageNames& pages) {
    for (const std::vector<std::string>& f : TableLines(file)) {
        if (f.front() == "group")
            WriteGroup(list, f);
        else if (f.front() == "row")
            WriteRow(list, f, pages);
        else if (f.front() == "tracks")
            WriteTracks(list, f);
    }
}

}  // namespace qorvane
