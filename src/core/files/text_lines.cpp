#include "core/files/text_lines.h"

#include <fstream>
#include <iterator>

namespace qorvane {

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> SplitTabFields(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        fields.emplace_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return fields;
}

bool ReadTextFileLines(const std::string& path, std::vector<std::string>& lines, long maxLines,
                       long maxBytes) {
    lines.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string text;
    if (maxBytes < 0) {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) return false;
    } else {
        // One byte more than the limit tells whether the file goes on past it.
        text.resize(static_cast<size_t>(maxBytes) + 1);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        if (in.bad()) return false;
        text.resize(static_cast<size_t>(in.gcount()));
        if (static_cast<long>(text.size()) > maxBytes) {
            text.resize(static_cast<size_t>(maxBytes));
            const size_t end = text.find_last_of("\r\n");
            text.resize(end == std::string::npos ? 0 : end + 1);
        }
    }
    lines = SplitTextLines(text);
    if (maxLines >= 0 && static_cast<long>(lines.size()) > maxLines)
        lines.resize(static_cast<size_t>(maxLines));
    return true;
}

}  // namespace qorvane
