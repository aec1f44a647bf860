#pragma once
// The parameter rows of the effect types: for every parameter of a type, which bits of the 16
// parameter bytes of an effect block hold it, its label, range, sign and display unit. The rows
// are constant data kept in data/effects/ and read once; every reader and writer of an effect
// parameter works from them.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qorvane {

inline constexpr int EffectTypeCount = 103;  // 0 (no effect) .. 102
inline constexpr int HighestEffectTypeNumber = 102;
inline constexpr int EffectControlIndexCount = 24;  // control indices 0..23

// One field of a row: bits high..low of the parameter byte at 1-based `position` (1..16).
struct EffectBitField {
    int position = 0;
    int high = 7;
    int low = 0;
    int Width() const { return high - low + 1; }
};

// One parameter of one effect type.
struct EffectParamDescriptor {
    int effectType = 0;
    int controlIndex = 0;
    std::string label;
    // The wide form reads its range as two decimal numbers and may have three fields.
    bool wide = false;
    // Most significant first; one to three fields (one or two in the compact form).
    std::vector<EffectBitField> fields;
    std::string range;
    std::string unitCode;
    // 2 to the power of the total width on a signed row; 0 on an unsigned one.
    int signModulus = 0;

    int TotalWidth() const;
};

struct EffectRange {
    int minimum = 0;
    int maximum = 0;
    bool isSigned = false;
};

// The row's range from its range text. Compact "MM~NN": hexadecimal, signed when MM > NN, and
// then MIN is MM - 256. Wide "MMMMM~NNNNN": decimal, signed when MIN < 0.
EffectRange RangeOf(const EffectParamDescriptor& row);

// One line of a row file: type, control index, label, fields, range, unit, sign modulus and
// wide flag, separated by tabs. Fields are written most significant first and joined by ":",
// each a byte position alone (the whole byte) or followed by its bits in brackets ("14[2~0]",
// "9[3]"). Nothing for a line that does not hold a well-formed row.
std::optional<EffectParamDescriptor> ParseEffectParamRow(std::string_view line);

// The row files, each holding the types of its range, in display order.
inline constexpr std::array<std::string_view, 6> EffectRowFiles = {
    "effects/rows_000_019.tsv", "effects/rows_020_039.tsv", "effects/rows_040_059.tsv",
    "effects/rows_060_079.tsv", "effects/rows_080_089.tsv", "effects/rows_090_102.tsv"};

class EffectDescriptorTable {
  public:
    // Adds the rows of one file's text, keeping their order; lines that are not rows are kept
    // aside in RejectedLines(). Blank lines are skipped.
    void AddRows(std::string_view fileName, std::string_view text);

    // The rows of a type in display order; none for type 0 or a number outside 0..102.
    std::span<const EffectParamDescriptor> RowsOf(int type) const;
    // The row of a type with that control index, or nullptr.
    const EffectParamDescriptor* FindRow(int type, int controlIndex) const;

    const std::vector<std::string>& LoadedFiles() const { return loadedFiles_; }
    const std::vector<std::string>& RejectedLines() const { return rejectedLines_; }

  private:
    std::array<std::vector<EffectParamDescriptor>, EffectTypeCount> rows_{};
    std::vector<std::string> loadedFiles_;
    std::vector<std::string> rejectedLines_;
};

// The one table of the system, read from the compiled-in row files on first use; a row file
// that is not there simply gives its types no rows.
const EffectDescriptorTable& EffectDescriptors();

}  // namespace qorvane
