/*
 * Renders bytes as readable hex text, silently cut off after maxBytes.
 */
#include "core/bytes.h"

namespace qorvane {

std::string HexText(std::string_view b, size_t maxBytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    size_t n = b.size() < maxBytes ? b.size() : maxBytes;
    out.reserve(n * 3);
    for (size_t i = 0; i < n; ++i) {
        if (i) out.push_back(' ');
        // Without the unsigned step a char above 127 could index digits negatively; 0xF0 gives 15,
        // then 0.
        auto v = static_cast<uint8_t>(b[i]);
        out.push_back(digits[v >> 4]);
        out.push_back(digits[v & 15]);
    }
    return out;
}

}  // namespace qorvane
