#pragma once
// What each FileKind means to the shared file dialog: its title, its filter and its default
// extension. The same number tells the loaders and the save dispatcher what a file holds.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qorvane {

struct ModelSetup;

struct FileDialogSpec {
    std::string title;      // ready to show, with the model name where the kind carries it
    std::string filter;     // "description|pattern|" pairs, as the tables write them
    std::string extension;  // default extension, without the dot
    bool save = false;      // the form the callers use for this kind
    bool confirmOverwrite = true;  // a save asks before it replaces an existing file
};

// The dialog of a kind; nothing for a number that is no FileKind.
std::optional<FileDialogSpec> FileKindSpec(int kind, const ModelSetup& model);

// The "description|pattern|" pairs of a filter, in order.
std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& filter);

// The folder part of a path (everything before the last "/"); the path itself when it has none.
std::string FolderOf(const std::string& path);

}  // namespace qorvane
