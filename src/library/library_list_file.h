#pragma once
// The list file of each library window: a text file in the program folder, one entry a line,
// lines ended by CR LF. The system keeps its entries verbatim and uses none of them; a window
// reads its file when it first loads and writes it back when the system exits, so the file
// holds the same lines from run to run.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvane {

struct AppState;

// The five library windows.
enum class LibraryKind { Program, Combination, Pattern, DrumSound, Effect };

// "tpr_lib.ini", "tcb_lib.ini", "pat_lib.ini", "drm_lib.ini", "fx_lib.ini".
const char* LibraryListFileName(LibraryKind kind);
// The file's path in the program folder; empty while there is no program folder.
std::string LibraryListPath(const AppState& state, LibraryKind kind);

// A list file is a small text; anything longer is no list of ours and is not read.
inline constexpr long MaxLibraryListBytes = 1L << 20;

struct LibraryList {
    std::vector<std::string> entries;
    // Set when the file was there but refused: the exit then leaves it as it is, so that a file
    // this system does not read is never replaced by an empty one.
    bool leaveFileAlone = false;
};

// The entries of a list file's text: its lines without their ends (CR LF, LF or CR). Nothing for
// a text longer than `MaxLibraryListBytes`.
std::optional<std::vector<std::string>> ParseLibraryList(std::string_view text);
// The file's text: every entry followed by CR LF.
std::string MakeLibraryListText(const std::vector<std::string>& entries);

// Fills the list from the file. A missing file gives an empty list without a word; a file that
// is refused gives an empty list, leaves the file alone and says so. Nothing is read half.
void ReadLibraryList(AppState& state, const std::string& path, LibraryList& list);
// Replaces the file with the list's entries, whole; a failure keeps the old file and is not
// reported (the system is ending).
void WriteLibraryList(const std::string& path, const LibraryList& list);

}  // namespace qorvane
