#pragma once
// Long literal tables (names, effect rows, initial records) are kept as files under data/ and
// compiled in. A path relative to data/ finds one; an unknown path gives an empty view.
#include <string_view>
#include <vector>
#include <string>

namespace qorvane {

std::string_view EmbeddedFile(std::string_view name);

// The lines of an embedded text file, without their line ends ("\n" or "\r\n"). A last line
// without a line end counts; a file ending in a line end gives no extra empty line.
std::vector<std::string> EmbeddedLines(std::string_view name);

}  // namespace qorvane
