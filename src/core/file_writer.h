#pragma once
// The one whole-file writer that every save of the system ends in.
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

// Replaces the file at `path` with `content`, one character per byte. The content is written
// beside the file and then renamed over it, so the file is always either the old one or the new
// one, never a mixture or a stub; a replaced file keeps its permissions. Returns false when
// anything failed; the old file is then left as it was and nothing is left beside it. Reports
// nothing itself: the caller tells the user (ReportUnwrittenFiles).
bool ReplaceFileContents(const std::string& path, std::string_view content);

// Tells the user once, in one message, about the files of one write that could not be written.
// Returns true when there are none.
bool ReportUnwrittenFiles(AppState& state, const std::vector<std::string>& paths);

}  // namespace qorvane
