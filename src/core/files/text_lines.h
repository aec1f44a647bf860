#pragma once
// The system's text files (settings, recent files, list files) hold one entry a line, lines
// ended by CR LF. Files edited by hand may end their lines in LF or CR alone; all three count.
#include <string>
#include <string_view>
#include <vector>

namespace qorvane {

// The lines of a text, without their ends. A last line without an end counts; a text ending in
// a line end gives no extra empty line.
std::vector<std::string> SplitTextLines(std::string_view text);

// The fields of a line of a tab-separated data table, in order; a line without a tab is one field.
std::vector<std::string> SplitTabFields(std::string_view line);

// The first `maxLines` lines of the file (all when maxLines < 0). With `maxBytes` of 0 or more
// only the file's first `maxBytes` bytes are read, and of a longer file a line that the limit
// cuts is dropped. False when the file cannot be opened or read; `lines` then holds nothing.
bool ReadTextFileLines(const std::string& path, std::vector<std::string>& lines,
                       long maxLines = -1, long maxBytes = -1);

}  // namespace qorvane
