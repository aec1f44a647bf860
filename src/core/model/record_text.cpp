/*
 * Turns the readable text form of a fixed record into its bytes in one pass from left to right.
 * ParseRecordText looks at the first character of each piece to choose between blank, comment,
 * quoted text and token, and a token is tried as one byte first and as a run second. The first
 * piece that fits no form ends the parse with nothing, so a caller does not get part of a record.
 */
#include "core/model/record_text.h"

#include <charconv>

namespace qorvane {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Exactly two digits count: "7F" is 7 x 16 + 15 = 127, while "7" and "07F" are refused.
std::optional<int> HexByte(std::string_view token) {
    if (token.size() != 2) return std::nullopt;
    int hi = HexDigit(token[0]);
    int lo = HexDigit(token[1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    return hi * 16 + lo;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// "NxHH": N bytes of HH.
bool AppendRun(std::string_view token, Bytes& out) {
    size_t x = token.find('x');
    if (x == std::string_view::npos || x == 0) return false;
    long count = 0;
    auto [end, error] = std::from_chars(token.data(), token.data() + x, count);
    // The digits must reach right up to the 'x', and a count too large for a long is refused. A
    // count of 0 is refused too, so "0x7F" is an error and not the byte 7F.
    if (error != std::errc() || end != token.data() + x || count <= 0) return false;
    std::optional<int> value = HexByte(token.substr(x + 1));
    if (!value) return false;
    out.append(static_cast<size_t>(count), static_cast<char>(*value));
    return true;
}

}  // namespace

std::optional<Bytes> ParseRecordText(std::string_view text) {
    Bytes out;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (IsBlank(c)) {
            ++i;
        } else if (c == '#') {
            size_t eol = text.find('\n', i);
            i = eol == std::string_view::npos ? text.size() : eol + 1;
        } else if (c == '"') {
            // There is no escape sign: the next quote closes the text, and a '#' or line end
            // before it is taken as a byte.
            size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            out.append(text.substr(i + 1, close - i - 1));
            i = close + 1;
            // A token glued to the closing quote is a typing slip, not a byte.
            if (i < text.size() && !IsBlank(text[i]) && text[i] != '#') return std::nullopt;
        } else {
            // Only a blank ends a token, so "7F#note" is a single token and is refused; a comment
            // needs a blank before it.
            size_t end = i;
            while (end < text.size() && !IsBlank(text[end])) ++end;
            std::string_view token = text.substr(i, end - i);
            if (std::optional<int> value = HexByte(token)) {
                out.push_back(static_cast<char>(*value));
            } else if (!AppendRun(token, out)) {
                return std::nullopt;
            }
            i = end;
        }
    }
    // Text with nothing but blanks and comments gives an empty record, which differs from the
    // nothing of a failed parse.
    return out;
}

}  // namespace qorvane
