/*
 * Builds drum map images from three templates, reads such images back into tables, and turns their
 * codes into display text. A template is a list of rows plus a display order of row indexes;
 * `Assemble` makes records of the rows and joins header, records, order block and tail.
 * `ParseDrumMap` takes the same layout apart and refuses an image whose sizes or counts disagree.
 * The drum names come from the current kit, one for each key, and are looked up by note number.
 */
#include "tools/drum_map.h"

#include <array>

#include "app/app_state.h"
#include "core/files/file_writer.h"
#include "drums_arp/drum_kit_record.h"

namespace qorvane {

namespace {

// Every template record plays as it is entered, on the first port and channel, with these
// lengths and levels.
Bytes TemplateRecord(int note, int instrument, const std::string& name) {
    Bytes record(DrumMapRecordSize, '\0');
    SetByte(record, DrumMapField::OutputNote, note);
    SetByte(record, DrumMapField::Length, 7);     // "64"
    SetByte(record, DrumMapField::Quantize, 10);  // "32"
    SetByte(record, DrumMapField::Level4, 120);
    SetByte(record, DrumMapField::Level1, 70);
    SetByte(record, DrumMapField::Level2, 90);
    SetByte(record, DrumMapField::Level3, 110);
    SetByte(record, DrumMapField::InputNote, note);
    SetByte(record, DrumMapField::Instrument, instrument);
    PutSpan(record, DrumMapField::Name, PadName(name, DrumMapNameSize));
    return record;
}

// An unnamed row or a note outside the table gives an empty text, which `TemplateRecord` pads to
// the full field, so the record keeps its size.
std::string NameOf(const std::vector<std::string>& names, int note, bool named) {
    if (!named || note < 0 || note >= static_cast<int>(names.size())) return {};
    return names[static_cast<size_t>(note)];
}

struct TemplateRow {
    int note;
    int instrument;
    bool named;
};

// The row count goes into single bytes of both the header and the order block, and `ParseDrumMap`
// compares the two. `order` must therefore have as many entries as `rows`, each a valid row index.
Bytes Assemble(const char* tag, const std::vector<TemplateRow>& rows,
               const std::vector<int>& order, const std::vector<std::string>& names) {
    DrumMapTables tables;
    const int n = static_cast<int>(rows.size());
    tables.header = Bytes(tag) + MakeBytes({0, n, 0, 0, 0, DrumMapRecordSize});
    for (const TemplateRow& row : rows)
        tables.records.push_back(
            TemplateRecord(row.note, row.instrument, NameOf(names, row.note, row.named)));
    tables.orderBlock = "D200" + MakeBytes({0, 1, 0, 0, 0, n});
    // Only `orderBlock` is filled here, not `tables.order`, because the image is joined from the
    // block alone.
    for (int index : order) tables.orderBlock += static_cast<char>(index);
    return AssembleDrumMapImage(tables);
}

void Descending(std::vector<int>& order, int from, int to) {
    for (int i = from; i >= to; --i) order.push_back(i);
}
void Ascending(std::vector<int>& order, int from, int to) {
    for (int i = from; i <= to; ++i) order.push_back(i);
}

}  // namespace

std::string DrumMapTemplateCaption(DrumMapTemplate which) {
    switch (which) {
        case DrumMapTemplate::Gm64: return "Drum Map GM 64 Note";
        case DrumMapTemplate::Gm88: return "Drum Map GM 88 Note";
        case DrumMapTemplate::Expanded: return "Drum Map Expanded";
    }
    return {};
}

// Entry k belongs to key k, which lets `NameOf` use a note number as the index.
std::vector<std::string> DrumMapNames(const AppState& state) {
    std::vector<std::string> names;
    for (int k = 0; k < DrumKeyCount; ++k) {
        const std::string text =
            DrumKeyHighText(state, DrumKeyRecordOf(state, state.selection.CurrentDrumKit, k));
        names.push_back(PadName(text.size() > 10 ? std::string_view(text).substr(9) : "",
                                DrumMapNameSize));
    }
    return names;
}

Bytes BuildDrumMapGm64(const std::vector<std::string>& names) {
    std::vector<TemplateRow> rows;
    // Row 0 is note 98 and row 63 is note 35. The descending order below therefore lists the notes
    // upwards from 35.
    for (int i = 0; i < 64; ++i) rows.push_back({98 - i, i + 15, true});
    std::vector<int> order;
    Descending(order, 63, 0);
    return Assemble("D101", rows, order, names);
}

Bytes BuildDrumMapGm88(const std::vector<std::string>& names) {
    std::vector<TemplateRow> rows;
    // Rows 0..42 are notes 63..21 and carry names, as do rows 64..108 below: 43 + 45 = 88 named
    // notes. The others stay in the map with a blank name.
    for (int i = 0; i < 64; ++i) rows.push_back({63 - i, i + 15, i <= 42});
    for (int i = 64; i < 128; ++i) rows.push_back({i, i, i <= 108});
    std::vector<int> order;
    // The three runs must name each of the 128 rows once: 43 + 21 + 64.
    Descending(order, 42, 0);
    Descending(order, 127, 107);
    Ascending(order, 43, 106);
    return Assemble("D102", rows, order, names);
}

Bytes BuildDrumMapExpanded(const std::vector<std::string>& names) {
    std::vector<TemplateRow> rows;
    for (int i = 0; i < 64; ++i) rows.push_back({63 - i, i + 15, true});
    for (int i = 64; i < 128; ++i) rows.push_back({i, i, true});
    std::vector<int> order;
    // Rows 63..0 are notes 0..63 and rows 64..127 are their own notes, so the list rises from 0 to
    // 127.
    Descending(order, 63, 0);
    Ascending(order, 64, 127);
    return Assemble("D102", rows, order, names);
}

Bytes BuildDrumMap(DrumMapTemplate which, const std::vector<std::string>& names) {
    switch (which) {
        case DrumMapTemplate::Gm64: return BuildDrumMapGm64(names);
        case DrumMapTemplate::Gm88: return BuildDrumMapGm88(names);
        case DrumMapTemplate::Expanded: return BuildDrumMapExpanded(names);
    }
    return {};
}

// Positions count from 1 here. With 64 records the image must be 30 + 25 x 64 = 1630 bytes long,
// and the order block starts at 10 + 24 x 64 + 1 = 1547.
std::optional<DrumMapTables> ParseDrumMap(std::string_view image) {
    // Comes first, so the fixed positions read below lie inside the image.
    if (image.size() < DrumMapHeaderSize + 10 + DrumMapTailSize) return std::nullopt;
    const long n = GetByte(image, 6);
    const long blockStart = DrumMapHeaderSize + DrumMapRecordSize * n + 1;
    if (static_cast<long>(image.size()) != 30 + 25 * n ||
        GetByte(image, DrumMapHeaderSize) != DrumMapRecordSize ||
        GetSpan(image, blockStart, 4) != "D200" || GetByte(image, blockStart + 9) != n)
        return std::nullopt;
    DrumMapTables tables;
    tables.header = GetSpan(image, 1, DrumMapHeaderSize);
    for (long r = 0; r < n; ++r)
        tables.records.push_back(
            GetSpan(image, DrumMapHeaderSize + 1 + DrumMapRecordSize * r, DrumMapRecordSize));
    for (long k = 0; k < n; ++k) {
        const int index = GetByte(image, blockStart + 10 + k);
        // An index at or above n would point past the records, so the whole image is refused.
        if (index >= n) return std::nullopt;
        tables.order.push_back(index);
    }
    tables.orderBlock = GetSpan(image, blockStart, 10 + n);
    return tables;
}

// Uses `orderBlock` and ignores `order`, so a changed order has to be written into the block to
// reach the file.
Bytes AssembleDrumMapImage(const DrumMapTables& tables) {
    Bytes image = tables.header;
    for (const Bytes& record : tables.records) image += record;
    return image + tables.orderBlock + "S000" + Bytes(6, '\0');
}

bool WriteDrumMapFile(AppState& state, const std::string& path, std::string_view image) {
    // An empty image is what `BuildDrumMap` returns for an unknown template; it is refused before
    // a file is touched.
    if (image.empty() || path.size() <= 2) return false;
    return WriteWholeFile(state, path, image);
}

std::string DrumMapCodeText(int code) {
    if (code == 0) return "Off";
    if (code < 3 || code > 26) return {};
    static constexpr std::array<const char*, 3> Marks{"T", "", "."};
    // Codes run in threes, each group half the value of the one before: 3 is "128T", 4 "128", 5
    // "128.", 6 "64T", and 26 ends the range with "1.".
    return std::to_string(128 >> ((code - 3) / 3)) + Marks[static_cast<size_t>(code % 3)];
}

std::string DrumMapNoteName(int note) {
    static constexpr std::array<const char*, 12> Names{"C",  "C#", "D",  "D#", "E",  "F",
                                                       "F#", "G",  "G#", "A",  "A#", "B"};
    if (note == 127) return "off";
    if (note < 0 || note > 127) return {};
    // Octaves start at -2, so note 0 is "C-2" and note 60 is "C3".
    return Names[static_cast<size_t>(note % 12)] + std::to_string(note / 12 - 2);
}

}  // namespace qorvane
