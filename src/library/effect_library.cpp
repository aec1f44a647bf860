/*
 * Fills a list of effect source entries and carries them on to the effect library, the copy
 * buffers or the edit buffer. ListEffectBank and Load_FX_Files both replace the shared list in
 * `EffectSource` through SetList, and the insert and copy functions then address it by rows
 * counted from 1. An entry is a label of fixed width followed by effect data. Its length tells
 * whether that data is a full effect system, which the library and SendEffectSystem accept, or the
 * shorter form from source files, which can only be listed and copied.
 */
#include "library/effect_library.h"

#include <algorithm>

#include "app/app_state.h"
#include "core/files/file_reader.h"
#include "core/link/sysex_senders.h"
#include "core/model/name_tables.h"
#include "core/shared_helpers.h"
#include "core/shell/messages.h"
#include "effects/editor/edit_sections.h"
#include "effects/editor/effect_files.h"
#include "library/library_rows.h"

namespace qorvane {

namespace {

// The type bytes of a program or combination record, and of a library entry.
constexpr int RecordTypeBytes[] = {33, 57, 77};
// Each position is 64 above its counterpart in a record: the entry puts an 80-character label
// before the effect data, while the record has 16 bytes there. The first type is thus byte 17 of
// the effect system, 97 - 80.
constexpr int EntryTypeBytes[] = {97, 121, 141};

// The effect slots a unit goes into: the insert effect, MFX 1, MFX 2.
constexpr int UnitSlots[] = {0, 5, 6};
// Where each unit stands in an effect system.
constexpr int UnitStarts[] = {1, 25, 45};
// Follows from the unit starts: the second master effect begins at 45 and takes 20 bytes, as the
// first does from 25 to 44.
constexpr int MasterEffectCommonStart = 65;

// The layout of the all-data image: two runs of 100 program records, then two of 100
// combination records; the name and the 29 bytes of effect data of each.
constexpr long ImageProgramSize = 164;
constexpr long ImageCombinationSize = 136;
// The programs fill 200 * 164 = 32,800 bytes, so the first combination begins at that offset,
// counted from 0.
constexpr long ImageCombinationsStart = 200 * ImageProgramSize;
constexpr int ImageNameSize = 10;
// Counted from 1, as GetSpan counts: bytes 136 to 164 are the last 29 of a program record, while a
// combination has its effect data in bytes 12 to 40.
constexpr int ImageProgramEffectStart = 136;
constexpr int ImageCombinationEffectStart = 12;
constexpr int ImageEffectSize = 29;

constexpr int BankNameSize = 16;
constexpr int BankRecords = 128;

// The remainder drops the top bit, so a stored 130 is type 2.
int TypeAt(std::string_view record, int byte) {
    return GetByte(record, byte) % 128;
}

// The row number after "FXP: " or "FXC: ": below 10 with a leading zero, and two blanks after
// it, except program numbers from 100 on, which have one.
std::string RowNumber(bool program, int n) {
    // Program numbers thus take four characters throughout ("05  ", "42  ", "105 ") and keep the
    // names aligned; a combination number from 100 on takes five.
    std::string text = (n < 10 ? "0" : "") + std::to_string(n);
    return text + (program && n >= 100 ? " " : "  ");
}

// The label of a listed record: prefix, number, name, effect types, in 80 characters.
Bytes SourceLabel(const AppState& state, bool program, int n, std::string_view record,
                  int nameSize) {
    const std::string label = std::string(program ? "FXP: " : "FXC: ") + RowNumber(program, n) +
                              PadName(GetSpan(record, 1, nameSize), static_cast<size_t>(nameSize)) +
                              FormatEffectTypes(state, record);
    // The fixed width matters beyond the display: the effect data is appended directly to the
    // label and found again by its position.
    return PadName(label, EffectLabelSize);
}

// The listener is called last, when entries, caption and tool tip already belong together. It may
// be unset.
void SetList(EffectSourceList& source, std::vector<Bytes> entries, std::string caption,
             std::string toolTip) {
    source.Entries = std::move(entries);
    source.Caption = std::move(caption);
    source.ToolTip = std::move(toolTip);
    if (source.Notify) source.Notify();
}

bool IsLibraryEntry(const Bytes& entry) {
    return static_cast<int>(entry.size()) >= EffectLibraryRecordSize;
}

// Row 1 is the first entry; null is returned for a row outside the list. The pointer goes into the
// list itself and is good only until the list is replaced.
const Bytes* SourceEntry(const AppState& state, int row) {
    const std::vector<Bytes>& entries = state.library.EffectSource.Entries;
    if (row < 1 || row > static_cast<int>(entries.size())) return nullptr;
    return &entries[static_cast<size_t>(row - 1)];
}

// Accepts the all-data image or a whole number of entries. Length 0 passes as zero entries, while
// the negative length of an unreadable file does not.
bool AcceptedSourceLength(long length) {
    return length == EffectSourceImageSize ||
           (length >= 0 && length <= MaxLibraryFileBytes && length % EffectSourceEntrySize == 0);
}

}  // namespace

std::string FormatEffectTypes(const AppState& state, std::string_view record) {
    static const char* const Tags[] = {" FXi:", " FX1:", " FX2:"};
    std::string text;
    for (int i = 0; i < 3; ++i) {
        const int type = TypeAt(record, RecordTypeBytes[i]);
        text += Tags[i] + ThreeDigits(type) + " " + NameAt(state.names.EffectTypeNames, type);
    }
    return text;
}

std::array<std::string, 3> EntryEffectTypes(const AppState& state, std::string_view entry) {
    std::array<std::string, 3> texts;
    // The shorter entries of effect source files hold the other layout: no types to show.
    if (static_cast<int>(entry.size()) < EffectLibraryRecordSize) return texts;
    for (int i = 0; i < 3; ++i) {
        const int type = TypeAt(entry, EntryTypeBytes[i]);
        texts[static_cast<size_t>(i)] =
            " " + ThreeDigits(type) + " " + NameAt(state.names.EffectTypeNames, type);
    }
    return texts;
}

std::string EffectBankToolTip(EffectBankKind kind, int button) {
    static const char* const Programs[] = {"A", "B", "C", "D", "GM"};
    static const char* const Combinations[] = {"A", "B", "C"};
    // A button outside the bank names gives an empty text.
    if (kind == EffectBankKind::Program)
        return button >= 0 && button < 5 ? std::string("Prog Bank ") + Programs[button] : "";
    return button >= 0 && button < 3 ? std::string("Combi Bank ") + Combinations[button] : "";
}

// Lists the effects of one bank held in `EditorMemory`. On a button or bank that does not exist it
// returns early, and the previous list stays.
void ListEffectBank(AppState& state, EffectBankKind kind, int button) {
    const bool program = kind == EffectBankKind::Program;
    if (button < 0 || button >= (program ? 5 : 3)) return;
    // Button 4 is the GM bank, wherever the model keeps it.
    const int bank = program && button == 4 ? state.model.GmBank() : button;
    const auto& store =
        program ? state.EditorMemory.ProgramStore : state.EditorMemory.CombinationStore;
    if (bank >= static_cast<int>(store.size())) return;
    const std::vector<Bytes>& records = store[static_cast<size_t>(bank)];
    std::vector<Bytes> entries;
    entries.reserve(BankRecords);
    // Stops at the records present, so a store with fewer than 128 gives a shorter list.
    for (int n = 0; n < BankRecords && n < static_cast<int>(records.size()); ++n) {
        const Bytes& record = records[static_cast<size_t>(n)];
        // Label plus whole effect system is the layout of a library entry, which is why these rows
        // can be inserted into the library.
        entries.push_back(SourceLabel(state, program, n, record, BankNameSize) +
                          GetSpan(record, EffectSystemStart, EffectSystemSize));
    }
    SetList(state.library.EffectSource, std::move(entries),
            "Effect " + EffectBankToolTip(kind, button) + ":", {});
}

std::optional<std::vector<Bytes>> ReadEffectSourceFile(const AppState& state,
                                                       std::string_view file) {
    const long length = static_cast<long>(file.size());
    if (!AcceptedSourceLength(length)) return std::nullopt;
    std::vector<Bytes> entries;
    // Tested before the plain entries, so a file of the image's length is always taken as an
    // image. The fixed offsets below depend on that length.
    if (length == EffectSourceImageSize) {
        entries.reserve(400);
        for (int n = 0; n < 200; ++n) {
            const std::string_view record = file.substr(n * ImageProgramSize, ImageProgramSize);
            entries.push_back(SourceLabel(state, true, n, record, ImageNameSize) +
                              GetSpan(record, ImageProgramEffectStart, ImageEffectSize));
        }
        for (int n = 0; n < 200; ++n) {
            const std::string_view record = file.substr(
                ImageCombinationsStart + n * ImageCombinationSize, ImageCombinationSize);
            entries.push_back(SourceLabel(state, false, n, record, ImageNameSize) +
                              GetSpan(record, ImageCombinationEffectStart, ImageEffectSize));
        }
        return entries;
    }
    entries.reserve(file.size() / EffectSourceEntrySize);
    // The accepted length is a whole multiple of the entry size, so the last slice is complete
    // too.
    for (size_t at = 0; at < file.size(); at += EffectSourceEntrySize)
        entries.emplace_back(file.substr(at, EffectSourceEntrySize));
    return entries;
}

// Reads and checks the file completely before touching the list, so a refused file leaves the
// former entries and caption in place.
bool Load_FX_Files(AppState& state, const std::string& path) {
    Hooks::Call(state.hooks.SetBusyPointer, state, true);
    std::optional<std::vector<Bytes>> entries;
    if (AcceptedSourceLength(GetFileLength(path))) {
        const std::optional<Bytes> file = ReadFileIfLength(path, AcceptedSourceLength);
        if (file) entries = ReadEffectSourceFile(state, *file);
    }
    // The pointer is restored before the message is shown, and on success and failure alike.
    Hooks::Call(state.hooks.SetBusyPointer, state, false);
    if (!entries) {
        ShowMessage(state, "No Effects Loaded!");
        return false;
    }
    SetList(state.library.EffectSource, std::move(*entries),
            state.model.ModelName + " System Effect From File:", path);
    return true;
}

// Puts the system, or one unit of it, into the sound being edited. Works only in the play and edit
// modes of programs and combinations; in another mode it returns false and changes nothing.
bool SendEffectSystem(AppState& state, std::string_view system) {
    // The 29 bytes of an effect source file's entry are no effect system: sending them would
    // write a cut slot and an empty chain.
    if (static_cast<int>(system.size()) < EffectSystemSize) return false;
    const int mode = state.CurrentMode;
    const bool program = mode == ModeProgramPlay || mode == ModeProgramEdit;
    const bool combination = mode == ModeCombinationPlay || mode == ModeCombinationEdit;
    if (!program && !combination) return false;
    const int destination = state.library.EffectSource.SendDestination;
    if (destination >= 1 && destination <= 9) {
        // Destinations 1 to 9 count three targets for each unit. Destination 6 gives unit 5 / 3 =
        // 1 and target 5 % 3 = 2, so MFX 1 of the entry goes into slot 6, MFX 2.
        const int unit = (destination - 1) / 3;
        const int target = (destination - 1) % 3;
        // The starts count from 1 and substr from 0, hence the - 1. The same block size is taken
        // for each unit, the insert effect included.
        ApplyEffectData(state, system.substr(UnitStarts[unit] - 1, EffectBlockSize),
                        UnitSlots[target]);
        return true;
    }
    // The whole system: each section string takes as many bytes as it holds (the insert effect
    // its 24, the master effects their blocks, the chain its 4), so no string changes length.
    auto put = [&](Bytes* section, int start, int count) {
        // A section the mode does not provide is passed over; the others are still written.
        if (!section) return;
        const int n = std::min(count, static_cast<int>(section->size()));
        PutSpan(*section, 1, system.substr(static_cast<size_t>(start - 1), static_cast<size_t>(n)));
    };
    put(EditSectionOfMode(state, mode, EditSection::EffectSlot, 0), UnitStarts[0],
        InsertEffectBlockSize);
    put(EditSectionOfMode(state, mode, EditSection::EffectSlot, 5), UnitStarts[1], EffectBlockSize);
    put(EditSectionOfMode(state, mode, EditSection::EffectSlot, 6), UnitStarts[2], EffectBlockSize);
    put(EditSectionOfMode(state, mode, EditSection::MasterEffectCommon), MasterEffectCommonStart,
        MasterEffectCommonSize);
    // Sent once, after all four sections are in place, so the instrument receives the finished
    // system.
    if (program)
        SendProgramEditBuffer(state);
    else
        SendCombinationEditBuffer(state);
    return true;
}

const EffectDestinationMenu& EffectDestinations() {
    // The order of submenus and items must match UnitStarts and UnitSlots, because a destination
    // number is split into the same two indexes here and in SendEffectSystem.
    static const EffectDestinationMenu menu{
        "MFX SYSTEM",
        {"MFX ins ->", "MFX 1 ->", "MFX 2 ->"},
        {{{"MFX Ins", "MFX 1", "MFX 2"}, {"MFX ins", "MFX 1", "MFX 2"},
          {"MFX ins", "MFX 1", "MFX 2"}}}};
    return menu;
}

// Destination 6 reads " MFX 1 -> MFX 2"; a number outside 1 to 9 reads " MFX SYSTEM", just as
// SendEffectSystem then sends the whole system.
std::string EffectDestinationCaption(int destination) {
    const EffectDestinationMenu& menu = EffectDestinations();
    if (destination < 1 || destination > 9) return " " + menu.system;
    const auto unit = static_cast<size_t>((destination - 1) / 3);
    const auto target = static_cast<size_t>((destination - 1) % 3);
    return " " + menu.submenus[unit] + " " + menu.items[unit][target];
}

int InsertSourceEntry(AppState& state, int sourceRow, int libraryRow) {
    const Bytes* entry = SourceEntry(state, sourceRow);
    // Entries in the shorter form are not filed; the unchanged row tells the caller that nothing
    // was inserted.
    if (!entry || !IsLibraryEntry(*entry)) return libraryRow;
    return InsertLibraryEntry(state, state.library.EffectLibrary, *entry, libraryRow);
}

int InsertAllSourceEntries(AppState& state, int sourceRow, int libraryRow) {
    const Bytes* entry = SourceEntry(state, sourceRow);
    // Only the chosen row is tested for its length, on behalf of the whole list.
    if (!entry || !IsLibraryEntry(*entry)) return libraryRow;
    Hooks::Call(state.hooks.SetBusyPointer, state, true);
    // A copy: the inserts tell the window, which may read the list meanwhile.
    const std::vector<Bytes> entries = state.library.EffectSource.Entries;
    for (const Bytes& e : entries)
        libraryRow = InsertLibraryEntry(state, state.library.EffectLibrary, e, libraryRow);
    Hooks::Call(state.hooks.SetBusyPointer, state, false);
    return libraryRow;
}

// The single entry goes into both single-entry buffers. The range buffer is filled only when the
// selection spans several rows and is otherwise left empty, so no earlier range survives.
bool CopyEffectSourceRows(AppState& state, int row, int rowSel) {
    const Bytes* entry = SourceEntry(state, row);
    if (!entry) return false;
    FlatLibraryWindow& library = state.library.EffectLibrary;
    library.CopiedEntry = *entry;
    library.CopiedRangeEntry = *entry;
    library.CopiedRange.clear();
    // Row 0 is no entry, so a selection drawn up to it ends at the first entry.
    if (rowSel == 0) rowSel = 1;
    if (row != rowSel)
        CopyLibraryItems(row, rowSel, state.library.EffectSource.Entries, library.CopiedRange);
    return true;
}

FlatLibraryEditMenuState EffectLibraryEditMenu(const AppState& state, int libraryRow,
                                               int sourceRow) {
    if (state.library.EffectSource.SourceGridActive == 0)
        return FlatLibraryEditMenu(state, state.library.EffectLibrary, libraryRow);
    // While the source grid is active its rows can be copied but not changed, so paste, cut,
    // delete and sort are off and copy depends on a valid row.
    FlatLibraryEditMenuState menu;
    menu.paste = menu.cutDelete = menu.sort = false;
    menu.copy = SourceEntry(state, sourceRow) != nullptr;
    return menu;
}

// Applies the menu's restriction to commands that arrive by other ways; PasteAdd, Cut and Delete
// are held back while the source grid is active, and other commands pass.
bool EffectLibraryCommandAllowed(const AppState& state, LibraryCommand command) {
    if (state.library.EffectSource.SourceGridActive == 0) return true;
    return command != LibraryCommand::PasteAdd && command != LibraryCommand::Cut &&
           command != LibraryCommand::Delete;
}

}  // namespace qorvane
