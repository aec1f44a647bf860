#pragma once
// The timbre grid `PrGrid` as texts: the editor control's main display and the source from which
// the part labels, the Signal Flow and the Mixer copy their texts. Row 0 holds the captions and
// row t + 1 shows part t; column 0 the part numbers, columns 1..4 the program ("Bn", "Prg",
// "Patch Name", "Category"), columns 5..43 the 39 slider rows of `TimbreRowMap`. Every text is
// made from the bytes of a TimbreSection by the functions here, so loading and applying a change
// show the same text for the same bytes.
#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

inline constexpr int TimbreGridColumns = 44;
inline constexpr int TimbreRowCount = 39;       // slider rows 0..38
inline constexpr int FirstTimbreRowColumn = 5;  // row r is column r + 5
inline constexpr int PartLabelCount = 5;        // `PartLab`(0..4) show columns 0..4

struct TimbreGrid {
    // cells[row][column]; rows = parts + 1.
    std::vector<std::vector<std::string>> cells;

    int Rows() const { return static_cast<int>(cells.size()); }
    // The empty text outside the grid.
    const std::string& Cell(int row, int column) const;
    // Nothing outside the grid.
    void SetCell(int row, int column, const std::string& text);
};

// An empty grid for `parts` parts: the captions in row 0 ("Bn", "Prg", "Patch Name",
// "Category", then the 39 short row captions) and the part numbers in column 0, in two digits
// ("01".."08") or plain ("1".."16").
TimbreGrid MakeTimbreGrid(int parts, const std::vector<std::string>& rowCaptions,
                          bool twoDigitPartNumbers);

// The timbre parameter number of slider row 0..38; nothing for any other row.
std::optional<int> TimbreRowMap(int row);

// The range of the timbre sliders on slider row 0..38 and their two display settings: the
// number of scale marks (a mark a value on the short ranges) and the scale style (1 for the
// on/off rows, 3 for the rest). A row outside 0..38 gives 0..1.
struct TimbreRowSlider {
    int minimum = 0;
    int maximum = 1;
    int marks = 2;
    int style = 3;
};
TimbreRowSlider TimbreRowRange(int row);

// The value that slider row 0..38 shows for a TimbreSection, signed where the field is (the
// transpose and bend range above 24 less 256, the detune as 16 signed bits, portamento 255 as
// -1); an empty section, or a row outside 0..38, gives 0.
int TimbreRowValue(const Bytes& timbre, int row);

// The text of column 5..43 for a TimbreSection; the empty text for any other column.
std::string TimbreColumnText(const Bytes& timbre, int column);

// The bank text of a timbre by its bank byte: "A".."D" for the internal banks, "GM", "g 1" ..
// "g 9" for the GM variation banks, "g d" for the drum variation bank, and "x- " with the
// letter of an expansion bank beyond them.
std::string TimbreBankText(int bank, int programBankCount);

// Columns 1..4 of a timbre on program `program` of bank `bank`: bank text, number in three
// digits, and the name and category of that program in EditorMemory. A bank without programs
// in the store (a variation bank) or an empty cell gives an empty name and category.
struct TimbreProgramTexts {
    std::string bank, number, name, category;
};
TimbreProgramTexts ProgramTextsOfTimbre(const AppState& state, int bank, int program);

}  // namespace qorvane
