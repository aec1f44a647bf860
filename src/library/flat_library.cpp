/*
 * Keeps ordered lists of fixed-size entries in memory, reads and writes them as plain joined
 * files, and carries out the menu, row and sort operations on them. The same functions serve
 * patterns, drum sounds and effect systems, with sizes, offsets and texts taken from the window's
 * spec. Loading goes from a length check through splitting into entries to a whole replacement of
 * the list, so a refused file leaves the library untouched. Edits set the changed flag, then
 * notify the window, and that flag decides whether New, Load or a drop asks about saving first.
 */
#include "library/flat_library.h"

#include <algorithm>
#include <cctype>

#include "app/app_state.h"
#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/global/clipboards.h"
#include "core/shell/messages.h"
#include "library/library_rows.h"

namespace qorvane {

namespace {

// The window fills Notify only while it exists. Calling an empty std::function throws, so the test
// lets every operation run without a window.
void Tell(FlatLibraryWindow& library, FlatLibraryNotice notice, int row = 0, int count = 0) {
    if (library.Notify) library.Notify(notice, row, count);
}

void SetCaption(FlatLibraryWindow& library, const std::string& caption) {
    library.Caption = caption;
    Tell(library, FlatLibraryNotice::Caption);
}

int Count(const FlatLibraryWindow& library) {
    return static_cast<int>(library.Entries.size());
}

// Widened from int to long so that it compares with file lengths and entry sizes without mixing
// signed and unsigned values.
long RecordSize(const FlatLibraryWindow& library) {
    return library.spec->recordSize;
}

// A negative length marks a file that cannot be read and fails here. Zero passes, since an empty
// file is an empty library. With 148-byte entries, 296 is accepted as two entries and 300 is
// refused because 4 bytes are left over.
bool AcceptedLength(const FlatLibraryWindow& library, long length, long limit) {
    return length >= 0 && length <= limit && length % RecordSize(library) == 0;
}

// The save question of New, Load Library or a dropped file. False after Cancel and when the
// library was to be saved and was not.
bool AskToSaveChangedLibrary(AppState& state, FlatLibraryWindow& library, const char* question,
                             const FileNameChooser& chooseSaveName) {
    // A value of 1 alone counts as changed; without it the caller goes on and the user is not
    // asked.
    if (library.LibraryChanged != 1) return true;
    // The save is passed as a callback whose result tells whether the file was written, so a
    // failed or cancelled save can stop the caller before it discards entries.
    return AskToSaveChanges(state, question + state.NewLine + library.LibraryFileName,
                            [&] { return SaveFlatLibrary(state, library, chooseSaveName); });
}

// The file read and checked, before anything of the library changes; a refused file is told.
std::optional<std::vector<Bytes>> ReadFlatLibraryPath(AppState& state,
                                                      const FlatLibraryWindow& library,
                                                      const std::string& path) {
    const long length = GetFileLength(path);
    const long limit = state.library.LibraryFileLimit;
    std::optional<std::vector<Bytes>> entries;
    if (AcceptedLength(library, length, limit)) {
        // The same length test is handed to the read itself, because the file may change between
        // the first length query and the read.
        std::optional<Bytes> file =
            ReadFileIfLength(path, [&](long n) { return AcceptedLength(library, n, limit); });
        if (file) entries = ReadFlatLibraryFile(*file, library.spec->recordSize);
    }
    // The general reason is built first and replaced by a more exact one when the length shows
    // that the file is unreadable or too long.
    if (!entries) {
        std::string why = "a " + std::string(library.spec->extension) + " library holds " +
                          library.spec->entryWords + " of " +
                          std::to_string(RecordSize(library)) + " bytes, and this file does not";
        if (length < 0) why = "it cannot be read";
        if (length > limit) why = "it is " + LongerThanAnyLibraryText(limit);
        ShowMessage(state, "The file " + path + " is not loaded: " + why + ".");
    }
    return entries;
}

// The unsigned char parameter matters: std::tolower is undefined for negative values, which bytes
// above 127 would become where char is signed.
int ToLower(unsigned char c) {
    return std::tolower(c);
}

// Case-insensitive order of two keys of equal width, byte by byte.
int CompareKeys(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int x = ToLower(static_cast<unsigned char>(a[i]));
        const int y = ToLower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // Reached when the common part is equal apart from case. The shorter key then comes first, so
    // "ab" stands before "ABC".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

// ---- Kinds ----

const FlatLibrarySpec& PatternLibrarySpec() {
    // Built once and kept for the whole run, so the pointer a window keeps to its spec stays
    // valid. The values are positional and must follow the field order of FlatLibrarySpec. Label
    // and sort key are both bytes 1 to 16 of the 320.
    static const FlatLibrarySpec spec{
        LibraryKind::Pattern, 320, 1, 16, 1, 16, 19, 20, "ptl", " Patterns", " Pattern Library",
        "Dirodu Pattern Library", "Save Pattern Library?",
        "Save Pattern Library ? ", "whole patterns", 18};
    return spec;
}

const FlatLibrarySpec& DrumSoundLibrarySpec() {
    // The 80-byte label starts at byte 33 and so ends at byte 112, the last of the record. Sorting
    // looks at its first 10 bytes only, so labels that differ later count as equal keys.
    static const FlatLibrarySpec spec{
        LibraryKind::DrumSound, 112, 33, 80, 33, 10, 25, 26, "dtl", " Drum Sounds",
        " Drum Sound Library", "Dirodu Drum Library",
        "Save Drum Sound Library?", "Save Drum Sound Library ? ", "whole drum sounds", 19};
    return spec;
}

const FlatLibrarySpec& EffectLibrarySpec() {
    // The label fills bytes 1 to 80 and the 68-byte effect system bytes 81 to 148. The sort key is
    // again the first 10 bytes of the label.
    static const FlatLibrarySpec spec{
        LibraryKind::Effect, 148, 1, 80, 1, 10, 15, 16, "lfx", " Effect System",
        " Effect System Library", "Dirodu MFX Library", "Save Effect System Library? ",
        "Save Effect System Library? ", "whole effect systems", 20};
    return spec;
}

// ---- The file ----

std::optional<std::vector<Bytes>> ReadFlatLibraryFile(std::string_view file, int recordSize) {
    // The size is tested first, as a remainder by zero is undefined. An empty file passes and
    // gives an empty list, which callers can tell from the refusal, nullopt.
    if (recordSize <= 0 || file.size() % static_cast<size_t>(recordSize) != 0) return std::nullopt;
    std::vector<Bytes> entries;
    entries.reserve(file.size() / static_cast<size_t>(recordSize));
    for (size_t at = 0; at < file.size(); at += static_cast<size_t>(recordSize))
        entries.emplace_back(file.substr(at, static_cast<size_t>(recordSize)));
    return entries;
}

Bytes MakeFlatLibraryFile(const FlatLibraryWindow& library) {
    Bytes file;
    file.reserve(library.Entries.size() * static_cast<size_t>(RecordSize(library)));
    // Nothing separates the entries, so an entry of another size would shift every later one when
    // the file is read back. InsertLibraryEntry keeps the sizes right.
    for (const Bytes& entry : library.Entries) file += entry;
    return file;
}

std::string FlatLibraryLabel(const FlatLibraryWindow& library, const Bytes& entry) {
    return GetSpan(entry, library.spec->labelStart, library.spec->labelWidth);
}

std::string FlatLibraryHeader(const AppState& state, const FlatLibraryWindow& library) {
    return state.model.ModelName + library.spec->header;
}

// Leaves LibraryChanged alone: LoadFlatLibrary and DropFlatLibraryFile clear it after success. The
// copied entry and range are also left, so rows copied from one library can be pasted into the
// next one loaded.
bool Load_Lib_Files(AppState& state, FlatLibraryWindow& library, const std::string& path) {
    std::optional<std::vector<Bytes>> entries = ReadFlatLibraryPath(state, library, path);
    if (!entries) return false;
    SetCaption(library, state.model.ModelName + library.spec->captionAfterNew + " - " + path);
    library.Entries = std::move(*entries);
    library.LibraryFileName = path;
    // Sent after the entries and the file name are in place, because the window redraws from the
    // library's state. The caption notice above goes out while the old entries still stand.
    Tell(library, FlatLibraryNotice::Reset);
    return true;
}

// ---- File menu ----

void NewFlatLibrary(AppState& state, FlatLibraryWindow& library,
                    const FileNameChooser& chooseSaveName) {
    // Cancel keeps the library as it is, and so does a save that did not reach the disk: New
    // throws away only changes the user chose to lose with Don't Save.
    if (!AskToSaveChangedLibrary(state, library, library.spec->askBeforeNew, chooseSaveName))
        return;
    // An empty name has no library extension, so the next Save asks for one instead of writing
    // over the previous file.
    library.LibraryFileName.clear();
    library.LibraryChanged = 0;
    library.Entries.clear();
    SetCaption(library, state.model.ModelName + library.spec->captionAfterNew);
    Tell(library, FlatLibraryNotice::Reset);
}

bool LoadFlatLibrary(AppState& state, FlatLibraryWindow& library,
                     const FileNameChooser& chooseSaveName, const FileNameChooser& chooseOpenName) {
    // Cancel, or a save asked for that did not happen, leaves the library, its name and its
    // changes, and opens no dialog.
    if (!AskToSaveChangedLibrary(state, library, library.spec->askBeforeLoad, chooseSaveName))
        return false;
    std::string name;
    // A missing chooser counts as Cancel, as it does in SaveFlatLibrary.
    if (!chooseOpenName || !chooseOpenName(name)) return false;
    // Name and flag change only with a file that loads: Save never overwrites a refused file.
    if (!Load_Lib_Files(state, library, name)) return false;
    library.LibraryChanged = 0;
    return true;
}

bool DropFlatLibraryFile(AppState& state, FlatLibraryWindow& library, const std::string& path,
                         const FileNameChooser& chooseSaveName) {
    // Unsaved changes are offered for saving before a dropped file replaces them, and stay
    // when that save did not happen.
    if (!AskToSaveChangedLibrary(state, library, library.spec->askBeforeLoad, chooseSaveName))
        return false;
    if (!Load_Lib_Files(state, library, path)) return false;
    library.LibraryChanged = 0;
    return true;
}

bool SaveFlatLibrary(AppState& state, FlatLibraryWindow& library,
                     const FileNameChooser& chooseSaveName) {
    // A chosen name without the library's extension goes round again. Each round hands the chooser
    // the name last tried, and the loop ends with a fitting name or a cancel.
    while (!IsLibraryFileName(library.LibraryFileName, library.spec->extension)) {
        std::string name = library.LibraryFileName;
        if (!chooseSaveName || !chooseSaveName(name)) return false;
        library.LibraryFileName = name;
    }
    // A save that did not reach the disk is told, and the library stays changed; so is one
    // whose file would not load again.
    if (!WriteLibraryFile(state, library.LibraryFileName, MakeFlatLibraryFile(library),
                          state.library.LibraryFileLimit))
        return false;
    SetCaption(library, state.model.ModelName + library.spec->captionAfterNew + " - " +
                            library.LibraryFileName);
    library.LibraryChanged = 0;
    return true;
}

// ---- Edit menu and rows ----

int InsertLibraryEntry(AppState&, FlatLibraryWindow& library, Bytes entry, int currentRow) {
    // The row comes back unchanged, so a run of inserts carries on at the same place after a short
    // entry.
    if (static_cast<long>(entry.size()) < RecordSize(library)) return currentRow;
    // Cuts surplus bytes so that the list holds entries of exactly R bytes, which saving and
    // reloading depend on.
    entry.resize(static_cast<size_t>(RecordSize(library)));
    library.LibraryChanged = 1;
    // Into an empty library, or past its last row, the entry is appended; the row returned is
    // then again past the last, so a run of inserts into an empty library keeps its order.
    const int p = library.Entries.empty() || currentRow > Count(library)
                      ? Count(library) + 1
                      : std::max(currentRow, 1);
    // Row p is index p - 1, and p lies between 1 and Count + 1, so the position is valid up to the
    // end. With three entries and current row 2, the new entry becomes row 2 and the old row 2
    // becomes row 3, the value returned.
    library.Entries.insert(library.Entries.begin() + (p - 1), std::move(entry));
    Tell(library, FlatLibraryNotice::Inserted, p, 1);
    return p + 1;
}

bool CopyFlatLibraryRows(AppState& state, FlatLibraryWindow& library, int row, int rowSel) {
    if (row < 1 || row > Count(library)) return false;
    const Bytes& entry = library.Entries[static_cast<size_t>(row - 1)];
    // Patterns and drum sounds go to clipboards shared with other windows, while an effect system
    // stays in this library's own CopiedEntry. CopiedFlatLibraryEntry must read from the same
    // places.
    switch (library.spec->kind) {
        case LibraryKind::Pattern: CopyArpPatternToClipboard(state, entry); break;
        case LibraryKind::DrumSound: CopyDrumSoundToClipboard(state, entry); break;
        default: library.CopiedEntry = entry; break;
    }
    // Cleared on every copy, so that copying a single row does not leave an earlier range to be
    // pasted.
    library.CopiedRange.clear();
    library.CopiedRangeEntry = entry;
    // A selection end of 0 is taken as row 1: row 3 with rowSel 0 copies rows 1 to 3.
    // CutFlatLibraryRows repeats this rule so that it deletes the same rows.
    if (rowSel == 0) rowSel = 1;
    if (row != rowSel) CopyLibraryItems(row, rowSel, library.Entries, library.CopiedRange);
    return true;
}

Bytes CopiedFlatLibraryEntry(const AppState& state, const FlatLibraryWindow& library) {
    switch (library.spec->kind) {
        case LibraryKind::Pattern: return state.clipboards.PatternClipboard.record;
        case LibraryKind::DrumSound: return state.clipboards.DrumSoundClipboard.record;
        default: return library.CopiedEntry;
    }
}

int PasteToLib(AppState& state, FlatLibraryWindow& library, int currentRow) {
    const Bytes copied = CopiedFlatLibraryEntry(state, library);
    // An empty clipboard or a record that is too short pastes nothing and leaves the changed flag
    // as it was.
    if (static_cast<long>(copied.size()) < RecordSize(library)) return currentRow;
    library.LibraryChanged = 1;
    if (library.CopiedRange.size() >= 2 && copied == library.CopiedRangeEntry) {
        // The loop runs over its own copy because each insert calls Notify, and a handler that
        // changed CopiedRange would otherwise disturb it. Pasting three entries before row 2 fills
        // rows 2, 3 and 4 and returns 5, where the old row 2 now stands.
        const std::vector<Bytes> range = library.CopiedRange;
        for (const Bytes& entry : range)
            currentRow = InsertLibraryEntry(state, library, entry, currentRow);
        return currentRow;
    }
    return InsertLibraryEntry(state, library, copied, currentRow);
}

bool DeleteFlatLibraryRows(AppState&, FlatLibraryWindow& library, int a, int b) {
    // Only the current row a has to exist; b may be 0 or less, and low is then held at row 1 for
    // the notice.
    if (a < 1 || a > Count(library)) return false;
    const int low = std::max(1, std::min(a, b));
    const int removed = DeleteLibraryRows(a, b, library.Entries);
    // With no rows removed, the library is not marked as changed and the window is not told.
    if (removed == 0) return false;
    library.LibraryChanged = 1;
    Tell(library, FlatLibraryNotice::Removed, low, removed);
    return true;
}

void CutFlatLibraryRows(AppState& state, FlatLibraryWindow& library, int row, int rowSel) {
    // The copy must come first, since it reads rows that the delete removes. If it is refused,
    // nothing is deleted.
    if (!CopyFlatLibraryRows(state, library, row, rowSel)) return;
    DeleteFlatLibraryRows(state, library, row, rowSel == 0 ? 1 : rowSel);
}

std::vector<size_t> FlatLibrarySortOrder(const std::vector<std::string_view>& keys) {
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The position's decimal text breaks ties, as a sorted list of key + position would.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // Two different positions never have the same decimal text, so no two items compare as
        // equal and the result is fixed even though std::sort is not stable. Positions count from
        // 0 here: equal keys at 2 and 10 come out as 10, then 2.
        const int byKey = CompareKeys(keys[a], keys[b]);
        if (byKey != 0) return byKey < 0;
        return std::to_string(a) < std::to_string(b);
    });
    return order;
}

void SortFlatLibrary(AppState& state, FlatLibraryWindow& library) {
    Hooks::Call(state.hooks.SetBusyPointer, state, true);
    std::vector<std::string_view> keys;
    keys.reserve(library.Entries.size());
    const auto start = static_cast<size_t>(library.spec->sortKeyStart - 1);
    const auto width = static_cast<size_t>(library.spec->sortKeyWidth);
    // The keys are views into the entries, not copies, so the entries must stay in place until the
    // order is known. Limiting the start to the entry's size keeps substr from throwing on a short
    // entry.
    for (const Bytes& entry : library.Entries)
        keys.push_back(std::string_view(entry).substr(std::min(start, entry.size()), width));
    const std::vector<size_t> order = FlatLibrarySortOrder(keys);
    std::vector<Bytes> sorted;
    sorted.reserve(order.size());
    // The order names each position once, so each entry is moved exactly once and none is lost or
    // doubled. The keys must not be used after this.
    for (size_t i : order) sorted.push_back(std::move(library.Entries[i]));
    library.Entries = std::move(sorted);
    // Set even when the entries were already in order, as the two orders are not compared.
    library.LibraryChanged = 1;
    Tell(library, FlatLibraryNotice::Reset);
    Hooks::Call(state.hooks.SetBusyPointer, state, false);
}

bool RenameFlatLibraryEntry(AppState&, FlatLibraryWindow& library, int row,
                            const std::string& text) {
    if (row < 1 || row > Count(library)) return false;
    std::string label = text.substr(0, static_cast<size_t>(library.spec->labelWidth));
    // Blanks fill the rest of the label, so a shorter name leaves nothing of the old one behind:
    // "Funk" in a 16-byte pattern label is followed by 12 blanks. The entry's other bytes stay as
    // they are.
    label.resize(static_cast<size_t>(library.spec->labelWidth), ' ');
    PutSpan(library.Entries[static_cast<size_t>(row - 1)], library.spec->labelStart, label);
    library.LibraryChanged = 1;
    Tell(library, FlatLibraryNotice::Changed, row);
    return true;
}

bool ExchangeFlatLibraryRows(AppState&, FlatLibraryWindow& library, int a, int b) {
    // The helper is handed the changed flag along with the entries, so it is not set here. A
    // refused exchange sends no notices.
    if (!SwapLibraryRows(a, b, library.Entries, library.LibraryChanged)) return false;
    Tell(library, FlatLibraryNotice::Changed, a);
    Tell(library, FlatLibraryNotice::Changed, b);
    return true;
}

FlatLibraryEditMenuState FlatLibraryEditMenu(const AppState& state,
                                             const FlatLibraryWindow& library, int currentRow) {
    FlatLibraryEditMenuState menu;
    // With nothing copied the size is 0, which fails both tests below because every R is positive.
    const long copied = static_cast<long>(CopiedFlatLibraryEntry(state, library).size());
    // A pattern pastes only whole; the labelled entries may carry more than R.
    menu.paste = library.spec->kind == LibraryKind::Pattern ? copied == RecordSize(library)
                                                            : copied >= RecordSize(library);
    menu.copy = currentRow >= 1 && currentRow <= Count(library);
    menu.cutDelete = menu.copy;
    return menu;
}

LibraryCommand FlatLibraryShortcutCommand(int key) {
    // Tested before the shared shortcut table, which is asked about the other keys. Import is
    // turned into None, as the flat libraries have no such command.
    if (key == '.') return LibraryCommand::Delete;
    const LibraryCommand command = LibraryShortcutCommand(key);
    return command == LibraryCommand::Import ? LibraryCommand::None : command;
}

// ---- The window's life ----

int& FlatLibraryKeepLoadedFlag(AppState& state, const FlatLibraryWindow& library) {
    // Returns a reference to the shell's own flag, so LoadFlatLibraryWindow can set it through
    // this call. The default case serves the effect library.
    switch (library.spec->kind) {
        case LibraryKind::Pattern: return state.shell.KeepLoadedFlags.PhanArp;
        case LibraryKind::DrumSound: return state.shell.KeepLoadedFlags.PhanDrm;
        default: return state.shell.KeepLoadedFlags.PhanFX;
    }
}

void LoadFlatLibraryWindow(AppState& state, FlatLibraryWindow& library) {
    // Set on every call, before the early return, while the list file is read on the first load
    // only. Reading it again would replace changes made to the list during the run.
    FlatLibraryKeepLoadedFlag(state, library) = 1;
    if (library.WindowLoaded) return;
    library.WindowLoaded = true;
    const std::string path = LibraryListPath(state, library.spec->kind);
    if (!path.empty()) ReadLibraryList(state, path, library.List);
}

void UnloadFlatLibraryWindow(AppState& state, FlatLibraryWindow& library) {
    // A window that was not loaded has not read its list, and writing it would put an empty list
    // over the stored one. Clearing the flag also keeps a second unload from writing again.
    if (!library.WindowLoaded) return;
    library.WindowLoaded = false;
    const std::string path = LibraryListPath(state, library.spec->kind);
    if (!path.empty()) WriteLibraryList(path, library.List);
}

}  // namespace qorvane
