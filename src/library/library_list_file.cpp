/*
 * Keeps each library window's list file as plain lines: reading turns the file into a LibraryList,
 * and writing joins the entries again. The two halves are tied by `leaveFileAlone`, which a
 * refused read sets and the write obeys, so the same LibraryList must be passed to both.
 */
#include "library/library_list_file.h"

#include "app/app_state.h"
#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/files/text_lines.h"
#include "core/shell/messages.h"

namespace qorvane {

const char* LibraryListFileName(LibraryKind kind) {
    switch (kind) {
        case LibraryKind::Program: return "tpr_lib.ini";
        case LibraryKind::Combination: return "tcb_lib.ini";
        case LibraryKind::Pattern: return "pat_lib.ini";
        case LibraryKind::DrumSound: return "drm_lib.ini";
        case LibraryKind::Effect: return "fx_lib.ini";
    }
    return "";
}

std::string LibraryListPath(const AppState& state, LibraryKind kind) {
    if (state.ProgramFolder.empty()) return {};
    return state.ProgramFolder + "/" + LibraryListFileName(kind);
}

std::optional<std::vector<std::string>> ParseLibraryList(std::string_view text) {
    if (static_cast<long>(text.size()) > MaxLibraryListBytes) return std::nullopt;
    return SplitTextLines(text);
}

std::string MakeLibraryListText(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& entry : entries) text += entry + "\r\n";
    return text;
}

void ReadLibraryList(AppState& state, const std::string& path, LibraryList& list) {
    // Resetting first also clears `leaveFileAlone`, so a list whose file is missing may still be
    // written at exit.
    list = LibraryList{};
    const long length = GetFileLength(path);
    if (length < 0) return;
    // The length is tested before the bytes are read; ParseLibraryList then tests the text itself
    // again.
    std::optional<Bytes> text =
        ReadFileIfLength(path, [](long n) { return n <= MaxLibraryListBytes; });
    std::optional<std::vector<std::string>> entries;
    if (text) entries = ParseLibraryList(*text);
    if (!entries) {
        list.leaveFileAlone = true;
        // The length measured above only chooses the wording: 1,048,577 bytes is "longer than any
        // list", while a file of 1,048,576 or fewer that failed "could not be read whole".
        ShowMessage(state, "The library list " + path + " is not read: " +
                               (length > MaxLibraryListBytes
                                    ? std::string("it is longer than any list of this system.")
                                    : std::string("it could not be read whole.")) +
                               state.NewLine + "It is left as it is.");
        return;
    }
    list.entries = std::move(*entries);
}

void WriteLibraryList(const std::string& path, const LibraryList& list) {
    if (list.leaveFileAlone) return;
    ReplaceFileContents(path, MakeLibraryListText(list.entries));
}

}  // namespace qorvane
