#pragma once
// The one whole-file writer that every save of the system ends in. A file is replaced
// atomically: the new content is written beside it and renamed over it, so a failed write (a
// full disk, a missing folder) never leaves a half-written or emptied file behind.
#include <string>
#include <string_view>

namespace qorvane {

struct AppState;

// Writes `content` byte for byte as the whole file at `path`. On failure the old file, if any,
// is left as it was, nothing is left beside it, and `error` (when given) says why.
bool WriteFileAtomically(const std::string& path, std::string_view content,
                         std::string* error = nullptr);

// WriteFileAtomically, telling the user once through the message window when it fails.
bool ReplaceFileContents(AppState& state, const std::string& path, std::string_view content);

}  // namespace qorvane
