/*
 * Turns the lines of an embedded tab-separated table into typed rows that tell where a parameter's
 * value sits in a section and which function words it. The table is parsed once, on the first
 * lookup, and after that is only read. Each line goes through one parser that either gives a
 * complete row or nothing, so a lookup never meets a half-filled row; refused lines are kept apart
 * and can be listed.
 */
#include "program/section_fields.h"

#include <charconv>
#include <map>

#include "app/app_state.h"
#include "core/files/embedded_data.h"
#include "core/files/text_lines.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"
#include "core/editor_notify.h"

namespace qorvane {

namespace {

// Adapts a formatter that needs only the value to the FieldCaption signature. The formatter is a
// template argument, so each instance is an ordinary function whose address fits the caption
// table.
template <std::string (*F)(int)>
std::string Fmt(const AppState&, int v) {
    return F(v);
}
std::string NumberPlusOne(const AppState&, int v) {
    return NumberCaption(v + 1);
}
std::string ModulationSource(const AppState& s, int v) {
    return NameAt(s.names.AltModSourceNames, v);
}
std::string LfoWaveform(const AppState& s, int v) {
    return NameAt(s.names.LfoWaveformNames, v);
}

struct NamedCaption {
    std::string_view name;
    FieldCaption caption;
};

constexpr NamedCaption Captions[] = {
    {"number", Fmt<NumberCaption>},
    {"number+1", NumberPlusOne},
    {"mod_source", ModulationSource},
    {"lfo_waveform", LfoWaveform},
    {"sync_base_note", Fmt<FormatSyncBaseNote>},
    {"octave_feet", Fmt<FormatOctaveFeet>},
    {"pitch_slope", Fmt<FormatPitchSlope>},
    {"filter_type", Fmt<FormatFilterType>},
    {"note_name", Fmt<FormatNoteName>},
    {"pan", Fmt<FormatPanValue>},
};

// Accepts a number only when it fills the whole text: "5x" stops short of the end and an empty
// text is an error, so both give nothing. A minus sign is accepted, so callers check the range
// themselves.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

std::optional<int> Bit(std::string_view text) {
    std::optional<int> bit = Number(text);
    return bit && *bit >= 0 && *bit <= 7 ? bit : std::nullopt;
}

// "5", "13[0]" or "6[6~4]".
bool ParseFieldText(std::string_view text, SectionField& row) {
    const size_t bracket = text.find('[');
    std::optional<int> byte = Number(text.substr(0, bracket));
    if (!byte || *byte < 1) return false;
    row.byte = *byte;
    if (bracket == std::string_view::npos) return true;
    // Without this check a text such as "5[" would make the length below wrap round, as size_t is
    // unsigned.
    if (text.back() != ']') return false;
    std::string_view bits = text.substr(bracket + 1, text.size() - bracket - 2);
    const size_t tilde = bits.find('~');
    std::optional<int> hi = Bit(bits.substr(0, tilde));
    // A single bit is a field with equal ends: "13[0]" gives byte 13, bits 0 to 0, while "6[6~4]"
    // gives byte 6, bits 6 to 4.
    std::optional<int> lo = tilde == std::string_view::npos ? hi : Bit(bits.substr(tilde + 1));
    if (!hi || !lo || *hi < *lo) return false;
    row.hiBit = *hi;
    row.loBit = *lo;
    return true;
}

struct Table {
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::vector<SectionField>, std::less<>> sections;
    std::vector<std::string> rejected;
};

const Table& TheTable() {
    static const Table table = [] {
        Table t;
        for (const std::string& line : EmbeddedLines("program/section_fields.tsv")) {
            if (line.empty() || line.front() == '#') continue;
            if (std::optional<SectionField> row = ParseSectionField(line))
                t.sections[row->section].push_back(std::move(*row));
            else
                t.rejected.push_back(line);
        }
        return t;
    }();
    return table;
}

}  // namespace

std::optional<SectionField> ParseSectionField(std::string_view line) {
    const std::vector<std::string> columns = SplitTabFields(line);
    if (columns.size() != 5 || columns[0].empty()) return std::nullopt;
    SectionField row;
    row.section = columns[0];
    std::optional<int> parameter = Number(columns[1]);
    if (!parameter || *parameter < 0) return std::nullopt;
    row.parameter = *parameter;
    if (!ParseFieldText(columns[2], row)) return std::nullopt;
    if (columns[3] == "plain") {
        row.value = FieldValue::Plain;
    } else if (columns[3] == "signed") {
        // A signed value takes its whole byte.
        if (row.hiBit != 7 || row.loBit != 0) return std::nullopt;
        row.value = FieldValue::Signed;
    } else if (columns[3] == "three") {
        row.value = FieldValue::ThreeState;
    } else {
        return std::nullopt;
    }
    for (const NamedCaption& c : Captions)
        if (c.name == columns[4]) row.caption = c.caption;
    // An unknown caption name matched nothing in the loop and left the pointer null.
    if (!row.caption) return std::nullopt;
    return row;
}

const std::vector<SectionField>& SectionFields(std::string_view section) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<SectionField> none;
    const auto& sections = TheTable().sections;
    auto it = sections.find(section);
    return it == sections.end() ? none : it->second;
}

const std::vector<std::string>& RejectedSectionFieldLines() {
    return TheTable().rejected;
}

}  // namespace qorvane
