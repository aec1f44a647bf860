/*
 * Copies each line out of a compiled-in text, so the strings returned don't depend on its view.
 */
#include "core/files/embedded_data.h"

namespace qorvane {

std::vector<std::string> EmbeddedLines(std::string_view name) {
    std::string_view text = EmbeddedFile(name);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        // For "a\nb\n", start goes 0, 2, 4 and the loop ends.
        start = end + 1;
    }
    return lines;
}

}  // namespace qorvane
