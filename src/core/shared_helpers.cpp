/*
 * Turns instrument names and numbers into text for lists, messages and file names, puts records in
 * order, and swaps a section with its compare copy. Both collection sorts give each record a text
 * key paired with its position and pass the pairs through SortKeys, so they share the
 * case-insensitive stable order of SortedListBoxOrder. Records are then copied by position, which
 * leaves the source unchanged and adds to whatever the target already holds.
 */
#include "core/shared_helpers.h"

#include <cstdio>

#include <algorithm>
#include <cctype>

namespace qorvane {

namespace {

std::string Lowered(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes from 0x80 up give where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::vector<size_t> SortedListBoxOrder(const std::vector<std::string>& entries) {
    // Each key is lowered once, not at every comparison.
    std::vector<std::string> lowered;
    lowered.reserve(entries.size());
    for (const std::string& entry : entries) lowered.push_back(Lowered(entry));
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return lowered[a] < lowered[b]; });
    return order;
}

namespace {

// The order of the sorted list the sorts go through.
void SortKeys(std::vector<std::pair<std::string, size_t>>& keys) {
    std::vector<std::string> entries;
    entries.reserve(keys.size());
    for (const auto& k : keys) entries.push_back(k.first);
    std::vector<std::pair<std::string, size_t>> sorted;
    sorted.reserve(keys.size());
    // Moving out of keys is possible because the comparisons use the copies in entries, and each
    // position occurs once in the order.
    for (size_t i : SortedListBoxOrder(entries)) sorted.push_back(std::move(keys[i]));
    keys = std::move(sorted);
}

}  // namespace

std::string GetProgramName(std::string_view record) { return std::string(record.substr(0, 16)); }

std::string GetCombinationName(std::string_view record) { return GetProgramName(record); }

std::string BlankControlCharacters(std::string text) {
    for (char& c : text) {
        auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) c = ' ';
    }
    return text;
}

std::string Utf8Name(std::string_view name) {
    std::string text;
    text.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // The control bytes of both halves have no glyph in any font.
        if (byte < 0x20 || (byte >= 0x7F && byte <= 0x9F)) {
            text += ' ';
        } else if (byte < 0x80) {
            text += c;
        } else {
            // Codes 80 to FF take two bytes in UTF-8: 0xE9 becomes 0xC3 (0xC0 with the top two
            // bits, 3) and 0xA9 (0x80 with the low six, 0x29).
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

std::string DigitGroups(long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    // Going from the right keeps the positions still to come valid: 1234567 becomes 1234,567 and
    // then 1,234,567. Three digits start at 0 and get no comma.
    for (long at = static_cast<long>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), 1, ',');
    return n < 0 ? "-" + digits : digits;
}

std::string ThreeDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

std::string PlainFileName(const std::string& name) {
    std::string out = Utf8Name(name);
    // Replacing byte by byte cannot split a character, since both bytes of a two-byte UTF-8
    // character are 0x80 or above.
    for (char& c : out)
        if (c == '/' || c == '\\') c = ' ';
    size_t first = out.find_first_not_of(". ");
    if (first == std::string::npos) return {};
    size_t last = out.find_last_not_of(' ');
    return out.substr(first, last - first + 1);
}

void ToggleCompare(ComparePair& pair, Bytes& section) {
    if (!pair.comparing) {
        pair.keptEdit = section;
        section = pair.compareCopy;
    } else {
        section = pair.keptEdit;
    }
    pair.comparing = !pair.comparing;
}

void SortCollectionByName(const std::vector<Bytes>& source, std::vector<Bytes>& target,
                          const std::string& key, bool& done) {
    if (key != "S" && key != "M") return;
    std::vector<std::pair<std::string, size_t>> keys;
    for (size_t i = 0; i < source.size(); ++i)
        keys.emplace_back(PadName(source[i].substr(0, 16)) + std::to_string(i + 1), i);
    SortKeys(keys);
    for (const auto& k : keys) {
        target.push_back(source[k.second]);
        done = false;
    }
}

void SortCollectionByByte(const std::vector<Bytes>& source, std::vector<Bytes>& target,
                          long position) {
    std::vector<std::pair<std::string, size_t>> keys;
    for (size_t i = 0; i < source.size(); ++i) {
        std::string value = std::to_string(GetByte(source[i], position));
        // The fixed width keeps value and index apart: unpadded, value 1 at index 12 and value 11
        // at index 2 would both read "112". A blank sorts before the digits, so 1 comes before 10.
        value.resize(5, ' ');
        keys.emplace_back(value + std::to_string(i), i);
    }
    SortKeys(keys);
    for (const auto& k : keys) target.push_back(source[k.second]);
}

}  // namespace qorvane
