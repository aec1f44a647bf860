/*
 * Parses tab-separated row texts into a table indexed by effect type and answers range and row
 * queries from it. EffectDescriptors builds the shared table on its first call by passing the
 * embedded files to AddRows, which splits each into lines and has ParseEffectParamRow accept or
 * reject a line as a whole. The small parsers give nothing instead of a partial number, and that
 * failure rejects the line. A range stays text in its row and is decoded by RangeOf at each call.
 */
#include "effects/codec/effect_descriptors.h"

#include <charconv>

#include "core/files/embedded_data.h"

namespace qorvane {

namespace {

// Empty parts are kept, so n separators give n + 1 parts and an empty column still counts. The
// parts are views into the text, which has to outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// A whole decimal number (optionally negative), nothing else.
std::optional<int> ParseInt(std::string_view text) {
    // Nine characters at most keep the number within a 32-bit int.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> ParseHexPair(std::string_view text) {
    if (text.size() != 2) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + 2, value, 16);
    // Both characters must be used up: "7G" stops after the 7 and is refused.
    if (error != std::errc() || end != text.data() + 2) return std::nullopt;
    return value;
}

// A five-character decimal number, zero-filled ("00010") or blank-filled before its minus sign
// (" -250").
std::optional<int> ParseWideNumber(std::string_view text) {
    if (text.size() != 5) return std::nullopt;
    // Skips the blank fill, which from_chars would not accept: " -250" is parsed as "-250".
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    return ParseInt(text.substr(first));
}

bool IsBitDigit(char c) {
    return c >= '0' && c <= '7';
}

// "14" (the whole byte), "14[2~0]" (bits 2 to 0), "9[3]" (bit 3). Only the first and last
// characters of a bit run are read, so "7-4" means the same as "7~4".
std::optional<EffectBitField> ParseField(std::string_view text) {
    EffectBitField field;
    size_t bracket = text.find('[');
    // Without a bracket the position takes the whole text, and the field keeps its default bits 7
    // to 0.
    std::optional<int> position = ParseInt(text.substr(0, bracket));
    if (!position || *position < 1 || *position > 16) return std::nullopt;
    field.position = *position;
    if (bracket == std::string_view::npos) return field;
    // This also refuses a text that ends at its opening bracket, so the length computed next
    // cannot go below zero. For "14[2~0]" it is 7 - 2 - 2 = 3.
    if (text.back() != ']') return std::nullopt;
    std::string_view bits = text.substr(bracket + 1, text.size() - bracket - 2);
    if (bits.empty() || !IsBitDigit(bits.front()) || !IsBitDigit(bits.back())) return std::nullopt;
    field.high = bits.front() - '0';
    field.low = bits.back() - '0';
    if (field.high < field.low) return std::nullopt;
    return field;
}

bool RangeTextIsWellFormed(std::string_view range, bool wide) {
    if (wide) {
        return range.size() == 11 && ParseWideNumber(range.substr(0, 5)) &&
               ParseWideNumber(range.substr(6, 5));
    }
    return range.size() == 5 && ParseHexPair(range.substr(0, 2)) &&
           ParseHexPair(range.substr(3, 2));
}

}  // namespace

int EffectParamDescriptor::TotalWidth() const {
    int width = 0;
    for (const EffectBitField& f : fields) width += f.Width();
    return width;
}

EffectRange RangeOf(const EffectParamDescriptor& row) {
    EffectRange r;
    std::string_view text = row.range;
    if (row.wide) {
        // Rows from ParseEffectParamRow have passed the range check already. A row filled in by
        // other means with a text of the wrong length gets 0 to 0, unsigned.
        if (text.size() != 11) return r;
        r.minimum = ParseWideNumber(text.substr(0, 5)).value_or(0);
        r.maximum = ParseWideNumber(text.substr(6, 5)).value_or(0);
        r.isSigned = r.minimum < 0;
        return r;
    }
    if (text.size() != 5) return r;
    r.minimum = ParseHexPair(text.substr(0, 2)).value_or(0);
    r.maximum = ParseHexPair(text.substr(3, 2)).value_or(0);
    // "F6~0A" reads as 246 and 10; the minimum is the larger, so the row is signed and runs from
    // -10 to 10.
    if (r.minimum > r.maximum) {
        r.isSigned = true;
        r.minimum -= 256;
    }
    return r;
}

std::optional<EffectParamDescriptor> ParseEffectParamRow(std::string_view line) {
    // Lines are split at the line feed alone, so a carriage return would otherwise stick to the
    // wide flag and fail its comparison.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> columns = Split(line, '\t');
    if (columns.size() != 8) return std::nullopt;

    EffectParamDescriptor row;
    std::optional<int> type = ParseInt(columns[0]);
    std::optional<int> index = ParseInt(columns[1]);
    std::optional<int> sign = ParseInt(columns[6]);
    // Type 0 is refused, which is why RowsOf(0) stays empty although the table has a place for it.
    if (!type || *type < 1 || *type > HighestEffectTypeNumber) return std::nullopt;
    if (!index || *index < 0 || *index >= EffectControlIndexCount) return std::nullopt;
    if (!sign || *sign < 0) return std::nullopt;
    if (columns[7] != "0" && columns[7] != "1") return std::nullopt;
    row.effectType = *type;
    row.controlIndex = *index;
    row.signModulus = *sign;
    row.wide = columns[7] == "1";

    row.label = std::string(columns[2]);
    if (row.label.empty()) return std::nullopt;

    for (std::string_view text : Split(columns[3], ':')) {
        std::optional<EffectBitField> field = ParseField(text);
        if (!field) return std::nullopt;
        row.fields.push_back(*field);
    }
    // There is at least one field here: Split returns at least one part, and an empty part fails
    // in ParseField.
    if (row.fields.size() > (row.wide ? 3u : 2u)) return std::nullopt;

    row.range = std::string(columns[4]);
    if (!RangeTextIsWellFormed(row.range, row.wide)) return std::nullopt;
    row.unitCode = std::string(columns[5]);
    return row;
}

void EffectDescriptorTable::AddRows(std::string_view fileName, std::string_view text) {
    // The name is recorded before any line is parsed, so a file counts as loaded even if all its
    // lines are rejected.
    loadedFiles_.emplace_back(fileName);
    for (std::string_view line : Split(text, '\n')) {
        if (line.empty() || line == "\r") continue;
        std::optional<EffectParamDescriptor> row = ParseEffectParamRow(line);
        if (!row) {
            rejectedLines_.emplace_back(line);
            continue;
        }
        rows_[static_cast<size_t>(row->effectType)].push_back(std::move(*row));
    }
}

// The span, and a pointer from FindRow, refer to the table's own storage. A later AddRows can move
// the rows of a type and leave them dangling; the shared table is const once built, so there they
// stay valid.
std::span<const EffectParamDescriptor> EffectDescriptorTable::RowsOf(int type) const {
    if (type < 0 || type > HighestEffectTypeNumber) return {};
    return rows_[static_cast<size_t>(type)];
}

const EffectParamDescriptor* EffectDescriptorTable::FindRow(int type, int controlIndex) const {
    // If two rows of a type share a control index, the one added first is found.
    for (const EffectParamDescriptor& row : RowsOf(type))
        if (row.controlIndex == controlIndex) return &row;
    return nullptr;
}

const EffectDescriptorTable& EffectDescriptors() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const EffectDescriptorTable table = [] {
        EffectDescriptorTable t;
        for (std::string_view file : EffectRowFiles) {
            std::string_view text = EmbeddedFile(file);
            if (!text.empty()) t.AddRows(file, text);
        }
        return t;
    }();
    return table;
}

}  // namespace qorvane
