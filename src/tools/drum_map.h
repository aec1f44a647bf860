#pragma once
// The Cubase drum map (.drm): for each drum instrument the note it is entered with, the note,
// channel and port it plays on, its quantize and length, four velocity levels and its name. The
// maps are built for the current drum kit from three templates that name the notes after the
// kit's samples, edited in the drum map editor and written whole as binary files.
//
// A `DrumMapImage` with N records is 30 + 25N bytes: a 10-byte header ("D101" or "D102", 0, N,
// 0, 0, 0, 24), the N 24-byte `DrumMapRecord`s, the order block ("D200", 0, 1, 0, 0, 0, N and N
// record indexes in display order), then "S000" and six zero bytes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

inline constexpr int DrumMapHeaderSize = 10;
inline constexpr int DrumMapRecordSize = 24;
inline constexpr int DrumMapNameSize = 11;
inline constexpr int DrumMapTailSize = 10;  // "S000" and six zero bytes

// The 1-based positions of a `DrumMapRecord`'s fields.
namespace DrumMapField {
inline constexpr int Port = 1;        // 0..11, 0 the first port
inline constexpr int Channel = 2;     // 0..15
inline constexpr int OutputNote = 3;  // 0..127
inline constexpr int Length = 4;      // a code of `DrumMapCodeText`
inline constexpr int Quantize = 5;    // a code of `DrumMapCodeText`
inline constexpr int Level4 = 6;
inline constexpr int Level1 = 7;
inline constexpr int Level2 = 8;
inline constexpr int Level3 = 9;
inline constexpr int InputNote = 10;
inline constexpr int Instrument = 11;
inline constexpr int Name = 13;  // 11 characters, blank-padded
}  // namespace DrumMapField

enum class DrumMapTemplate { Gm64, Gm88, Expanded };

// "Drum Map GM 64 Note", "Drum Map GM 88 Note", "Drum Map Expanded".
std::string DrumMapTemplateCaption(DrumMapTemplate which);

// The 128 names (11 characters each) of the current drum kit's keys, taken from the kit record:
// the high-sample text from its tenth character on (the sample name without its memory prefix
// and number). A key whose text holds no name (a number beyond the names) is 11 blanks.
std::vector<std::string> DrumMapNames(const AppState& state);

// The templates, their records named after `names` (128 names; a missing one is blanks).
Bytes BuildDrumMapGm64(const std::vector<std::string>& names);
Bytes BuildDrumMapGm88(const std::vector<std::string>& names);
Bytes BuildDrumMapExpanded(const std::vector<std::string>& names);
Bytes BuildDrumMap(DrumMapTemplate which, const std::vector<std::string>& names);

// A drum map cut into what the editor keeps: the header, the records, the display order (record
// indexes) and the whole order block as it came.
struct DrumMapTables {
    Bytes header;
    std::vector<Bytes> records;
    std::vector<int> order;
    Bytes orderBlock;
};

// The tables of an image laid out as above: N comes from the header, the order block must stand
// right after the N records and every order entry must name a record; nothing for any other
// image. (A sample name may itself hold "D200", so the block is never searched for.)
std::optional<DrumMapTables> ParseDrumMap(std::string_view image);

// The image to save: header, the records as edited, the order block as it came, the tail.
Bytes AssembleDrumMapImage(const DrumMapTables& tables);

// Writes the image whole; an empty image or a path of 2 characters or fewer writes nothing. A
// failure is told once. True when the file was written.
bool WriteDrumMapFile(AppState& state, const std::string& path, std::string_view image);

// The quantize and length codes as shown: 0 "Off", 3..26 the note values "128T" .. "1.", any
// other code empty.
std::string DrumMapCodeText(int code);
// "C-2" for note 0, "C3" for note 60; note 127 is "off".
std::string DrumMapNoteName(int note);

}  // namespace qorvane
