/*
 * Turns timbre sections and program records into the texts of the grid, and gives each slider row
 * its range and value. A slider row finds its parameter in the row table here, a grid column in
 * the field table, and both then read through TimbreFieldValue, so slider and text agree on the
 * same bytes. MakeTimbreGrid creates the cells at full width, which SetCell relies on.
 */
#include "combination/timbre_grid.h"

#include <array>
#include <cstdio>

#include "app/app_state.h"
#include "combination/timbre_fields.h"
#include "core/editor_notify.h"
#include "core/shared_helpers.h"

namespace qorvane {

namespace {

// The timbre parameter of each slider row.
constexpr std::array<int, TimbreRowCount> kRowParameters = {
    4,  2,  1,  13, 3,  5,  6,  7,  8,  41, 42, 40, 43, 10, 11, 12, 39, 14, 9,  32,
    33, 36, 37, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
};

}  // namespace

const std::string& TimbreGrid::Cell(int row, int column) const {
    // Static because the function returns a reference, which would dangle if it named a local
    // string.
    static const std::string empty;
    if (row < 0 || row >= Rows() || column < 0) return empty;
    const auto& r = cells[static_cast<size_t>(row)];
    return column < static_cast<int>(r.size()) ? r[static_cast<size_t>(column)] : empty;
}

void TimbreGrid::SetCell(int row, int column, const std::string& text) {
    // The column is checked against the constant, not the row's own length, so each row must be
    // TimbreGridColumns wide, as MakeTimbreGrid makes it.
    if (row < 0 || row >= Rows() || column < 0 || column >= TimbreGridColumns) return;
    cells[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
}

TimbreGrid MakeTimbreGrid(int parts, const std::vector<std::string>& rowCaptions,
                          bool twoDigitPartNumbers) {
    TimbreGrid grid;
    // Eight parts give nine rows; CombinationFamily compares against this count to see whether the
    // grid is shaped.
    grid.cells.assign(static_cast<size_t>(parts + 1), std::vector<std::string>(TimbreGridColumns));
    auto& captions = grid.cells[0];
    captions[1] = "Bn";
    captions[2] = "Prg";
    captions[3] = "Patch Name";
    captions[4] = "Category";
    // A short caption list leaves the remaining captions empty, and entries past the last slider
    // row are ignored.
    for (int r = 0; r < TimbreRowCount && r < static_cast<int>(rowCaptions.size()); ++r)
        captions[static_cast<size_t>(r + FirstTimbreRowColumn)] =
            rowCaptions[static_cast<size_t>(r)];
    for (int t = 0; t < parts; ++t) {
        char buf[16];
        std::snprintf(buf, sizeof buf, twoDigitPartNumbers ? "%02d" : "%d", t + 1);
        grid.cells[static_cast<size_t>(t + 1)][0] = buf;
    }
    return grid;
}

std::optional<int> TimbreRowMap(int row) {
    if (row < 0 || row >= TimbreRowCount) return std::nullopt;
    // The parameter at row r must be the one whose field entry names column r + 5, or slider and
    // grid would show different things. Row 3 gives parameter 13, whose column is 8.
    return kRowParameters[static_cast<size_t>(row)];
}

TimbreRowSlider TimbreRowRange(int row) {
    TimbreRowSlider s;
    if (row < 0 || row >= TimbreRowCount) return s;
    // Only rows whose value can be negative get a minimum: transpose, detune, bend range and
    // portamento, where -1 stands for the stored 255.
    switch (row) {
        case 13: s.minimum = -24; break;
        case 14: s.minimum = -1200; break;
        case 15: s.minimum = -25; break;
        case 18: s.minimum = -1; break;
        default: break;
    }
    switch (row) {
        case 0: s.maximum = 16; break;
        case 1: case 2: case 5: case 6: case 9: case 10: case 18: s.maximum = 127; break;
        case 3: s.maximum = 97; break;
        case 4: case 7: s.maximum = 3; break;
        case 8: case 16: s.maximum = 2; break;
        case 11: s.maximum = 13; break;
        case 12: s.maximum = 5; break;
        case 13: case 15: s.maximum = 24; break;
        case 14: s.maximum = 1200; break;
        case 19: case 20: case 21: case 22: s.maximum = 15; break;
        // Reached by row 17 and rows 23 to 38, which are single-bit switches.
        default: s.maximum = 1; break;
    }
    // Row 0 has 17 marks for its values 0..16 and row 11 has 14 for 0..13; long ranges such as
    // 0..127 get far fewer marks than values.
    switch (row) {
        case 0: s.marks = 17; break;
        case 1: case 5: case 6: case 9: case 10: case 11: s.marks = 14; break;
        case 2: case 3: case 15: case 18: s.marks = 15; break;
        case 4: case 7: s.marks = 4; break;
        case 8: case 16: s.marks = 3; break;
        case 13: s.marks = 13; break;
        case 14: case 19: case 20: case 21: case 22: s.marks = 16; break;
        default: s.marks = 2; break;
    }
    s.style = row == 17 || row >= 27 ? 1 : 3;
    return s;
}

int TimbreRowValue(const Bytes& timbre, int row) {
    const std::optional<int> parameter = TimbreRowMap(row);
    // The row is tested first, so the parameter is only dereferenced when there is one.
    if (!parameter || timbre.empty()) return 0;
    return TimbreFieldValue(timbre, *parameter);
}

std::string TimbreColumnText(const Bytes& timbre, int column) {
    const TimbreField* f = TimbreFieldOfColumn(column);
    return f ? f->format(TimbreFieldValue(timbre, f->parameter)) : std::string();
}

std::string TimbreBankText(int bank, int programBankCount) {
    // Each test relies on the ones before it having ruled out the lower banks. With four program
    // banks, 0..3 are "A".."D", 4 is "GM", 5..13 are "g 1".."g 9", 14 is "g d" and 15 is "x- A".
    if (bank < 0) return {};
    if (bank < programBankCount) return std::string(1, static_cast<char>('A' + bank));
    if (bank == programBankCount) return "GM";
    if (bank <= programBankCount + 9) return "g " + std::to_string(bank - programBankCount);
    if (bank == programBankCount + 10) return "g d";
    // Expansion banks follow the variation banks; this model has none.
    return "x- " + std::string(1, static_cast<char>('A' + bank - programBankCount - 11));
}

TimbreProgramTexts ProgramTextsOfTimbre(const AppState& state, int bank, int program) {
    TimbreProgramTexts t;
    // Bank and number are filled before the checks, so the early returns below still show where
    // the timbre points, with name and category empty.
    t.bank = TimbreBankText(bank, state.model.ProgramBankCount);
    t.number = ThreeDigits(program);
    // The store holds the internal banks and the GM bank at index ProgramBankCount; a variation
    // or expansion bank names no stored program.
    const auto& store = state.EditorMemory.ProgramStore;
    if (bank < 0 || bank > state.model.GmBank() || bank >= static_cast<int>(store.size())) return t;
    const auto& programs = store[static_cast<size_t>(bank)];
    // The number is tested against this bank's own size, as the inner lists need not be equally
    // long.
    if (program < 0 || program >= static_cast<int>(programs.size())) return t;
    const Bytes& record = programs[static_cast<size_t>(program)];
    if (record.empty()) return t;
    t.name = GetProgramName(record);
    // Byte positions count from 1, so a record as long as the category position still contains it;
    // a shorter one keeps its name and an empty category. The remainder holds the index within
    // 0..15, so a byte of 35 selects name 3.
    if (static_cast<int>(record.size()) >= state.model.ProgramCategoryByte)
        t.category = state.ProgramCategoryNames[static_cast<size_t>(
            GetByte(record, state.model.ProgramCategoryByte) % 16)];
    return t;
}

}  // namespace qorvane
