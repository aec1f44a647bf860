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

// The first `maxLines` lines of the file (all when maxLines < 0); reading stops once they are
// there, so a long file costs no more than the lines it can fill. With `maxBytes` of 0 or more
// only the file's first `maxBytes` bytes are read, and of a longer file a line that the limit
// cuts is dropped. False when the file cannot be opened or read whole up to there: `lines` then
// holds nothing, and `why` (when given) the system's reason ("Is a directory", "Permission
// denied", "Not a regular file"), or nothing when there is no such file. Any read error is an
// answer here, never an exception, and nothing that is not a plain file is read.
bool ReadTextFileLines(const std::string& path, std::vector<std::string>& lines,
                       long maxLines = -1, long maxBytes = -1, std::string* why = nullptr);

}  // namespace qorvane
