/*
 * Looks up the dialog for a file kind in an embedded tab-separated table, whose first cell is the
 * kind number. The model picks between two filter and two extension columns and may complete the
 * title. Two small helpers take filter strings and paths apart.
 */
#include "core/files/file_kinds.h"

#include <cstdlib>
#include <sstream>

#include "core/files/embedded_data.h"
#include "core/model/model_setup.h"

namespace qorvane {

namespace {

// A trailing tab adds no empty cell: "a\tb\t" gives two. A row with an empty last column therefore
// comes out one short.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) out.push_back(cell);
    return out;
}

}  // namespace

std::optional<FileDialogSpec> FileKindSpec(int kind, const ModelSetup& model) {
    // Parsed on the first call and kept for later ones.
    static const std::vector<std::vector<std::string>> rows = [] {
        std::vector<std::vector<std::string>> r;
        for (const std::string& line : EmbeddedLines("files/file_kinds.tsv"))
            if (!line.empty() && line[0] != '#') r.push_back(SplitTabs(line));
        return r;
    }();
    for (const auto& row : rows) {
        if (row.size() < 7 || std::atoi(row[0].c_str()) != kind) continue;
        bool ownModel = model.ModelCode == 99;
        FileDialogSpec spec;
        spec.save = row[1] == "save";
        spec.title = row[2];
        // Titles that end in "[" carry the model name; the text-file titles stand alone.
        if (!spec.title.empty() && spec.title.back() == '[') spec.title += model.ModelName + "]";
        spec.filter = ownModel ? row[3] : row[4];
        spec.extension = ownModel ? row[5] : row[6];
        return spec;
    }
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& filter) {
    std::vector<std::pair<std::string, std::string>> out;
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(filter);
    while (std::getline(in, part, '|')) parts.push_back(part);
    // A last part without a partner is dropped.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) out.emplace_back(parts[i], parts[i + 1]);
    return out;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return path;
    // For "/x" the slash is at 0, where the substring would be empty.
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace qorvane
