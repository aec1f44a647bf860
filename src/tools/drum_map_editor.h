#pragma once
// The engine of the drum map editor `CubDrmMap`: the map being edited (built from a template for
// the current drum kit), the rows its grid shows, the texts of their cells, the edits of names,
// levels, channels and ports, the audition of a row's note and the save. The window lays out the
// grid and turns its events into these calls; the map lives here while the window is loaded.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/drum_map.h"

namespace qorvane {

struct AppState;

// The grid's columns.
namespace DrumMapColumn {
inline constexpr int Row = 0;
inline constexpr int Mark = 1;  // "M"
inline constexpr int Sound = 2;
inline constexpr int Quantize = 3;
inline constexpr int InputNote = 4;
inline constexpr int Length = 5;
inline constexpr int OutputNote = 6;
inline constexpr int Instrument = 7;  // hidden
inline constexpr int Channel = 8;
inline constexpr int Output = 9;
inline constexpr int Level1 = 10;
inline constexpr int Level2 = 11;
inline constexpr int Level3 = 12;
inline constexpr int Level4 = 13;
inline constexpr int Record = 14;  // hidden: the record shown in the row
inline constexpr int Count = 15;
}  // namespace DrumMapColumn

// Titles and widths (twips) of the columns; a width of 0 hides the column.
struct DrumMapColumnSpec {
    const char* title;
    int width;
};
const std::array<DrumMapColumnSpec, DrumMapColumn::Count>& DrumMapColumns();

struct DrumMapEditorState {
    std::optional<DrumMapTemplate> chosen;  // the template the map was built from
    Bytes image;                            // as built; the edits live in `tables`
    DrumMapTables tables;
    std::vector<int> rows;  // the record index shown in each grid row
    std::vector<std::string> names;
    // The kit's name when a template is built, then the path of the last save.
    std::string proposedFileName;
    // The note an audition is sounding (channel, note), released with the mouse.
    std::optional<std::array<int, 2>> sounding;
    // The grid row of the cell being edited and its record as it was before the edit.
    std::optional<std::pair<int, Bytes>> cellEdit;
};

// A click on an item of "&Create Cubase Drum Map": the names of the current kit, the template
// built for them and shown.
void ChooseDrumMapTemplate(AppState& state, DrumMapTemplate which);

// Parses the held image into the tables and lays out the rows: for "Drum Map GM 88 Note" the
// first 43 order entries and then records 64..108 (the 88 notes 21..108), otherwise every order
// entry. An image that does not parse shows no rows.
void Display_DrumM(AppState& state);

// The 15 cell texts of grid row `row` (0-based); empty for a row that is not there.
std::vector<std::string> DrumMapRowTexts(const AppState& state, int row);

// A name typed into the "Sound" column: cut or padded to 11 characters, stored and returned.
std::string SetDrumMapName(AppState& state, int row, const std::string& text);

// A level typed into "Lev1".."Lev4". A text that is not a whole number reads 0; above 127 or
// below 0 the box is to show "127" or "0" (`boxText`); the value 0..127 is stored.
struct DrumMapLevelEdit {
    int value = 0;
    std::optional<std::string> boxText;
};
DrumMapLevelEdit SetDrumMapLevel(AppState& state, int row, int column, const std::string& text);

// A cell edit of grid row `row` begins: the edits typed are stored as they come, and the row's
// record as it stands is kept until the edit ends. Given up (Esc), the edit puts that record back
// whole and returns its row (-1 when no edit was open). Returns the text the edit box opens with:
// the cell's, a name without the blanks that pad it to 11 characters.
std::string BeginDrumMapCellEdit(AppState& state, int row, int column);
void EndDrumMapCellEdit(AppState& state);
int GiveUpDrumMapCellEdit(AppState& state);

// "Apply to All from " + row number + " to " + row count.
std::string DrumMapApplyCaption(const AppState& state, int row);
// Channel item k (1..16) or port item k (1..12) for the row, or for every row from it to the last.
void SetDrumMapChannel(AppState& state, int row, int k, bool toLastRow);
void SetDrumMapPort(AppState& state, int row, int k, bool toLastRow);

// A mouse press on a cell: the row's note is played on its channel at full velocity on the row
// number and "M" columns, at the row's level on "Lev1".."Lev4"; other columns play nothing.
void AuditionDrumMapNote(AppState& state, int row, int column);
// The mouse released: the note played gets its Note Off.
void ReleaseDrumMapNote(AppState& state);

// Whether a map built from a template is held, and the name the save dialog proposes.
bool CanSaveDrumMap(const AppState& state);
std::string DrumMapProposedFileName(const AppState& state);
// Assembles the edited map and writes it to `path`, which becomes the proposed name. Nothing
// without a template map. True when written.
bool SaveDrumMap(AppState& state, const std::string& path);

}  // namespace qorvane
