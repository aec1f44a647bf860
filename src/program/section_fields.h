#pragma once
// The byte and bit fields of the program's oscillator sections (LFOs, pitch, filters, filter EG,
// key tracks, amp, amp EG, output), one row per parameter, read once from
// data/program/section_fields.tsv. The section appliers write and show a parameter by its row.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvane {

struct AppState;

// How a field holds its value: as it is, as a signed byte, or as a three-state switch.
enum class FieldValue { Plain, Signed, ThreeState };

// The text shown beside a control for the value it shows.
using FieldCaption = std::string (*)(const AppState&, int);

struct SectionField {
    std::string section;  // "lfo", "pitch", "filter", "filter_ab", "filter_eg", "key_track",
                          // "amp", "amp_eg", "output"
    int parameter = 0;
    int byte = 0;  // 1-based within the section
    int hiBit = 7;
    int loBit = 0;
    FieldValue value = FieldValue::Plain;
    FieldCaption caption = nullptr;
};

// One line of the table: section, parameter, field ("5", "13[0]", "6[6~4]"), value convention
// ("plain", "signed", "three") and caption name, separated by tabs. Nothing for a line that is
// not one: an unknown convention or caption, a bit outside 0..7, a signed field narrower than
// its byte.
std::optional<SectionField> ParseSectionField(std::string_view line);

// The rows of a section, in the table's order; empty for a section the table does not list.
const std::vector<SectionField>& SectionFields(std::string_view section);
// The table's lines that are neither comments nor rows (none in a sound table).
const std::vector<std::string>& RejectedSectionFieldLines();

}  // namespace qorvane
