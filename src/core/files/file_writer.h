#pragma once
// The one whole-file writer that every save of the system ends in.
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct CoreState;

// Replaces the file at `path` with `content`, one character per byte. The content is written to
// a new file of a unique name in the same folder and then renamed over it, so the file is always
// either the old one or the new one, never a mixture or a stub, and no other file is touched; a
// replaced file keeps its permissions. Returns false when anything failed; the old file is then
// left as it was and nothing is left beside it. Reports nothing itself: the caller tells the user.
bool ReplaceFileContents(const std::string& path, std::string_view content);

// Tells the user once which files could not be written ("Could not write the file ..."), through
// the shared message window. Returns true when the list is empty.
bool ReportUnwrittenFiles(CoreState& state, const std::vector<std::string>& paths);

// ReplaceFileContents, and the report when it failed.
bool WriteWholeFile(CoreState& state, const std::string& path, std::string_view content);

}  // namespace qorvane
