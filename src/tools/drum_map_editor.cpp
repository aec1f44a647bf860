/*
 * Keeps one drum map in `state.tools.drumMap` and carries it from template to saved file.
 * `ChooseDrumMapTemplate` builds the image, and `Display_DrumM` cuts it into tables and lays out
 * the grid rows. Texts, edits and auditions then reach a record through its grid row, by way of
 * `RowRecord`. Edits change the tables and leave the image as built, so a further `Display_DrumM`
 * throws them away. `SaveDrumMap` assembles the file from the tables.
 */
#include "tools/drum_map_editor.h"

#include <algorithm>
#include <cctype>

#include "app/app_state.h"
#include "core/link/sysex_senders.h"
#include "core/shared_helpers.h"
#include "tools/cakewalk_file.h"
#include "tools/export_common.h"

namespace qorvane {

namespace {

DrumMapEditorState& Editor(AppState& state) { return state.tools.drumMap; }
const DrumMapEditorState& Editor(const AppState& state) { return state.tools.drumMap; }

// The record shown in a grid row; null for a row that is not there.
const Bytes* RowRecord(const AppState& state, int row) {
    const DrumMapEditorState& e = Editor(state);
    if (row < 0 || row >= static_cast<int>(e.rows.size())) return nullptr;
    // A negative index would turn into a huge `size_t` here and fail the bound check below, so it
    // too gives null.
    const size_t index = static_cast<size_t>(e.rows[static_cast<size_t>(row)]);
    return index < e.tables.records.size() ? &e.tables.records[index] : nullptr;
}
// The cast is allowed because the state passed in is not const. The pointer leads into
// `tables.records` and goes stale once `Display_DrumM` replaces the tables.
Bytes* RowRecord(AppState& state, int row) {
    return const_cast<Bytes*>(RowRecord(static_cast<const AppState&>(state), row));
}

// Field positions count from 1, so 0 is free to mean a column that holds no level.
int LevelByte(int column) {
    switch (column) {
        case DrumMapColumn::Level1: return DrumMapField::Level1;
        case DrumMapColumn::Level2: return DrumMapField::Level2;
        case DrumMapColumn::Level3: return DrumMapField::Level3;
        case DrumMapColumn::Level4: return DrumMapField::Level4;
        default: return 0;
    }
}

// A whole decimal number with an optional sign and blanks around it; 0 for any other text.
// Long runs of digits stand for as large a number as the clamp needs.
long WholeNumber(const std::string& text) {
    size_t i = text.find_first_not_of(' ');
    const size_t end = text.find_last_not_of(' ');
    if (i == std::string::npos) return 0;
    bool negative = false;
    // The sign is stepped over before the digits are read: "-5" gives -5, while a lone "-" leaves
    // nothing up to `end` and reads 0.
    if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
    if (i > end) return 0;
    long value = 0;
    for (; i <= end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
        // The cap is applied at each digit, so `value` stays at or below 1000000 and the next step
        // at or below 10000009, which a 32-bit `long` holds.
        value = std::min(value * 10 + (text[i] - '0'), 1000000L);
    }
    return negative ? -value : value;
}

void SetForRows(AppState& state, int row, bool toLastRow, int field, int value) {
    // With `toLastRow` the range runs in grid order, from `row` to the last one shown; records the
    // grid leaves out keep their value.
    const int last = toLastRow ? static_cast<int>(Editor(state).rows.size()) - 1 : row;
    for (int r = row; r <= last; ++r)
        if (Bytes* record = RowRecord(state, r)) SetByte(*record, field, value);
}

}  // namespace

const std::array<DrumMapColumnSpec, DrumMapColumn::Count>& DrumMapColumns() {
    // The entries are matched to `DrumMapColumn` by position, so both must change together. The
    // last one, titled "Delay", is the hidden `Record` column.
    static const std::array<DrumMapColumnSpec, DrumMapColumn::Count> columns{{
        {"", 360},    {"M", 240},     {"Sound", 2000}, {"Q", 360},     {"I-N", 500},
        {"Len", 500}, {"O-N", 500},   {"Inst", 0},     {"Chn", 500},   {"Output", 1200},
        {"Lev1", 500}, {"Lev2", 500}, {"Lev3", 500},   {"Lev4", 500},  {"Delay", 0},
    }};
    return columns;
}

void ChooseDrumMapTemplate(AppState& state, DrumMapTemplate which) {
    DrumMapEditorState& e = Editor(state);
    e.chosen = which;
    e.proposedFileName = PlainFileName(CakewalkDrumKitName(state));
    e.names = DrumMapNames(state);
    e.image = BuildDrumMap(which, e.names);
    Display_DrumM(state);
}

void Display_DrumM(AppState& state) {
    DrumMapEditorState& e = Editor(state);
    e.rows.clear();
    // An open cell edit refers to a row of the old layout; giving it up later would put an old
    // record into the new map.
    e.cellEdit.reset();
    std::optional<DrumMapTables> tables = ParseDrumMap(e.image);
    // A failed parse leaves empty tables, hence no rows, and `CanSaveDrumMap` then refuses the
    // save.
    e.tables = tables ? std::move(*tables) : DrumMapTables{};
    const int n = static_cast<int>(e.tables.records.size());
    // The count of 128 guarantees that the 43 order entries and the records up to 108 exist; 43
    // and the 45 records 64..108 make 88 rows.
    if (e.chosen == DrumMapTemplate::Gm88 && n == 128) {
        // Only the 88 notes of a piano keyboard are shown; the file keeps all 128 records.
        e.rows.assign(e.tables.order.begin(), e.tables.order.begin() + 43);
        for (int r = 64; r <= 108; ++r) e.rows.push_back(r);
    } else {
        e.rows = e.tables.order;
    }
}

std::vector<std::string> DrumMapRowTexts(const AppState& state, int row) {
    const Bytes* record = RowRecord(state, row);
    if (!record) return {};
    const Bytes& r = *record;
    std::vector<std::string> texts(DrumMapColumn::Count);
    texts[DrumMapColumn::Row] = std::to_string(row + 1);
    texts[DrumMapColumn::Sound] = GetSpan(r, DrumMapField::Name, DrumMapNameSize);
    texts[DrumMapColumn::Quantize] = DrumMapCodeText(GetByte(r, DrumMapField::Quantize));
    texts[DrumMapColumn::InputNote] = DrumMapNoteName(GetByte(r, DrumMapField::InputNote));
    texts[DrumMapColumn::Length] = DrumMapCodeText(GetByte(r, DrumMapField::Length));
    texts[DrumMapColumn::OutputNote] = DrumMapNoteName(GetByte(r, DrumMapField::OutputNote));
    texts[DrumMapColumn::Instrument] = std::to_string(GetByte(r, DrumMapField::Instrument));
    texts[DrumMapColumn::Channel] = std::to_string(GetByte(r, DrumMapField::Channel) + 1);
    texts[DrumMapColumn::Output] = std::to_string(GetByte(r, DrumMapField::Port));
    texts[DrumMapColumn::Level1] = std::to_string(GetByte(r, DrumMapField::Level1));
    texts[DrumMapColumn::Level2] = std::to_string(GetByte(r, DrumMapField::Level2));
    texts[DrumMapColumn::Level3] = std::to_string(GetByte(r, DrumMapField::Level3));
    texts[DrumMapColumn::Level4] = std::to_string(GetByte(r, DrumMapField::Level4));
    texts[DrumMapColumn::Record] = std::to_string(Editor(state).rows[static_cast<size_t>(row)]);
    return texts;
}

std::string SetDrumMapName(AppState& state, int row, const std::string& text) {
    const std::string name = PadName(text, DrumMapNameSize);
    if (Bytes* record = RowRecord(state, row)) PutSpan(*record, DrumMapField::Name, name);
    return name;
}

DrumMapLevelEdit SetDrumMapLevel(AppState& state, int row, int column, const std::string& text) {
    DrumMapLevelEdit edit;
    // For example "200" stores 127 and sets the box to "127", "-5" stores 0 and sets it to "0",
    // and "abc" stores 0 with the box text left unset.
    const long value = WholeNumber(text);
    if (value > 127) edit.boxText = "127";
    if (value < 0) edit.boxText = "0";
    edit.value = static_cast<int>(std::clamp(value, 0L, 127L));
    Bytes* record = RowRecord(state, row);
    if (record && LevelByte(column)) SetByte(*record, LevelByte(column), edit.value);
    return edit;
}

std::string BeginDrumMapCellEdit(AppState& state, int row, int column) {
    const Bytes* record = RowRecord(state, row);
    Editor(state).cellEdit.reset();
    if (record) Editor(state).cellEdit.emplace(row, *record);
    std::vector<std::string> texts = DrumMapRowTexts(state, row);
    if (column < 0 || column >= static_cast<int>(texts.size())) return {};
    std::string& text = texts[static_cast<size_t>(column)];
    // A name without the blanks that pad it: a caret set after them would put what is typed
    // past the eleventh character, where the stored name cuts it away.
    return column == DrumMapColumn::Sound ? TrimRight(std::move(text)) : std::move(text);
}

void EndDrumMapCellEdit(AppState& state) {
    Editor(state).cellEdit.reset();
}

int GiveUpDrumMapCellEdit(AppState& state) {
    std::optional<std::pair<int, Bytes>> edit = std::move(Editor(state).cellEdit);
    // Moving out of an optional leaves it engaged, so it has to be emptied by hand.
    Editor(state).cellEdit.reset();
    if (!edit) return -1;
    // The whole record goes back, so a channel or port changed on this row in the meantime is
    // undone too; other rows keep their changes.
    Bytes* record = RowRecord(state, edit->first);
    if (!record) return -1;
    *record = std::move(edit->second);
    return edit->first;
}

std::string DrumMapApplyCaption(const AppState& state, int row) {
    return "Apply to All from " + std::to_string(row + 1) + " to " +
           std::to_string(Editor(state).rows.size());
}

void SetDrumMapChannel(AppState& state, int row, int k, bool toLastRow) {
    // Menu items count from 1 and the stored channel from 0: item 10 is stored as 9. An item out
    // of range changes nothing.
    if (k >= 1 && k <= 16) SetForRows(state, row, toLastRow, DrumMapField::Channel, k - 1);
}

void SetDrumMapPort(AppState& state, int row, int k, bool toLastRow) {
    if (k >= 1 && k <= 12) SetForRows(state, row, toLastRow, DrumMapField::Port, k - 1);
}

void AuditionDrumMapNote(AppState& state, int row, int column) {
    const Bytes* record = RowRecord(state, row);
    if (!record) return;
    int velocity = 0;
    if (column == DrumMapColumn::Row || column == DrumMapColumn::Mark)
        velocity = 127;
    else if (LevelByte(column))
        velocity = GetByte(*record, LevelByte(column));
    else
        return;
    ReleaseDrumMapNote(state);  // one sounding note at a time
    // The masks keep channel and data bytes within MIDI's ranges, so a stray high bit cannot alter
    // the kind of message: channel 9 gives the status 0x99.
    const int channel = GetByte(*record, DrumMapField::Channel) & 15;
    const int note = GetByte(*record, DrumMapField::OutputNote) & 127;
    SendShortMessage(state, 0x90 + channel, note, velocity & 127);
    // The channel and note are kept as sent, so the Note Off still matches if the record is edited
    // before the release.
    Editor(state).sounding = std::array<int, 2>{channel, note};
}

void ReleaseDrumMapNote(AppState& state) {
    DrumMapEditorState& e = Editor(state);
    if (!e.sounding) return;
    // Without it a looped sample would sound until All Notes Off.
    SendShortMessage(state, 0x80 + (*e.sounding)[0], (*e.sounding)[1], 0);
    e.sounding.reset();
}

bool CanSaveDrumMap(const AppState& state) {
    const DrumMapEditorState& e = Editor(state);
    return e.chosen.has_value() && !e.rows.empty();
}

std::string DrumMapProposedFileName(const AppState& state) {
    return Editor(state).proposedFileName;
}

bool SaveDrumMap(AppState& state, const std::string& path) {
    if (!CanSaveDrumMap(state)) return false;
    DrumMapEditorState& e = Editor(state);
    // Set before the write, so the path stays the proposal even when writing fails.
    e.proposedFileName = path;
    return WriteDrumMapFile(state, path, AssembleDrumMapImage(e.tables));
}

}  // namespace qorvane
