#include "library/category_library.h"

#include <algorithm>

#include "app/app_state.h"
#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/files/sysex_file_header.h"
#include "core/global/category_lists.h"
#include "core/global/clipboards.h"
#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_senders.h"
#include "core/shared_helpers.h"
#include "core/shell/messages.h"
#include "library/combination_library.h"
#include "library/program_library.h"

namespace qorvane {

namespace {

// What tells the two libraries apart; everything else is the one engine below.
struct KindTraits {
    const char* word;           // "Program", "Combination": status texts, captions, questions
    const char* loadedCaption;  // after the model name, before the file loaded
    const char* extension;      // what Save writes to without asking
    const char* bankMenuWord;   // "Load ... &From" entries, before the bank letter
    const char* positionWord;   // the Auto write caption, before the three digits
    const char* lowerWord;      // "program", "combination": the refusal of a file
    // Programs are filed at exactly their record size; a combination carries its programs after
    // its record.
    bool exactSize;
    // The program banks include the read-only GM bank: no Auto write, no writing, not listed.
    bool hasGmBank;
    // The combination library's Copy, Cut and Delete stay enabled without a row.
    bool editAlwaysEnabled;
    int KeepLoadedFlagSet::* keepLoaded;
    int ModelSetup::* recordSize;
    int ModelSetup::* categoryByte;
    int ModelSetup::* bankCount;
    std::vector<std::string> ModelSetup::* bankNames;
    std::array<std::string, 16> AppState::* categoryNames;
    std::vector<std::vector<Bytes>> SynthMemory::* store;
    Bytes SynthMemory::* currentRecord;
    ItemPosition CurrentSelections::* position;
    std::function<Bytes(CoreState&)> Hooks::*buildCurrent;
    std::optional<std::vector<Bytes>> (*read)(std::string_view, const ModelSetup&, std::string*);
    Bytes (*make)(const CategoryLibraryState&);
    // The item filed for the data: empty when it is none.
    Bytes (*build)(const AppState&, const Bytes&);
    void (*sendCurrent)(CoreState&, const Bytes&);
    void (*sendDump)(CoreState&, const Bytes&, int, int, bool);
    int (*copy)(CoreState&, const std::vector<Bytes>&);
    std::vector<Bytes> (*clipboardItems)(const CoreState&);
    std::string (*clipboardCaption)(const CoreState&, int);
    const ListClipboardState& (*clipboard)(const AppState&);
    std::vector<CategoryListRow> (*bankRows)(const CoreState&, int);
    std::vector<CategoryListRow> (*categoryRows)(const CoreState&, int);
};

Bytes WholeProgram(const AppState& state, const Bytes& data) {
    return static_cast<long>(data.size()) == state.model.ProgramRecordSize ? data : Bytes();
}

const KindTraits ProgramTraits{
    "Program", " Program Library - ", "tlp", "Program Bank &", " Pr: ",
    "program", true, true, false,
    &KeepLoadedFlagSet::Lib_PRG, &ModelSetup::ProgramRecordSize, &ModelSetup::ProgramCategoryByte,
    &ModelSetup::ProgramBankCount, &ModelSetup::ProgramBankNames, &AppState::ProgramCategoryNames,
    &SynthMemory::ProgramStore, &SynthMemory::CurrentProgramRecord,
    &CurrentSelections::CurrentProgramPosition, &Hooks::BuildProgramRecord, ReadProgramLibraryFile,
    MakeProgramLibraryFile, WholeProgram, SendCurrentProgramDump, SendProgramDump,
    CopyProgramsToClipboard, ProgramClipboardItems, ProgramClipboardCaption,
    [](const AppState& s) -> const ListClipboardState& { return s.clipboards.ProgramClipboard; },
    ProgramBankRows, ProgramCategoryRows};

const KindTraits CombinationTraits{
    "Combination", " combi Library - ", "tlc", "Combi Bank &", " Cb: ",
    "combination", false, false, true,
    &KeepLoadedFlagSet::Lib_CMB, &ModelSetup::CombinationRecordSize,
    &ModelSetup::CombinationCategoryByte, &ModelSetup::CombinationBankCount,
    &ModelSetup::CombinationBankNames, &AppState::CombinationCategoryNames,
    &SynthMemory::CombinationStore, &SynthMemory::CurrentCombinationRecord,
    &CurrentSelections::CurrentCombinationPosition, &Hooks::BuildCombinationRecord,
    ReadCombinationLibraryFile, MakeCombinationLibraryFile, BuildCombinationLibraryItem,
    SendCurrentCombiDump, SendCombiDump, CopyCombinationsToClipboard, CombinationClipboardBundles,
    CombinationClipboardCaption,
    [](const AppState& s) -> const ListClipboardState& { return s.clipboards.CombinationClipboard; },
    CombinationBankRows, CombinationCategoryRows};

const KindTraits& Traits(LibraryKind kind) {
    return kind == LibraryKind::Combination ? CombinationTraits : ProgramTraits;
}

void Tell(CategoryLibraryState& library, LibraryNotice notice, int value = -1) {
    if (library.Notify) library.Notify(notice, value);
}

void ShowStatus(CategoryLibraryState& library, const std::string& text) {
    library.StatusText = text;
    Tell(library, LibraryNotice::Status);
}

void SetCaption(CategoryLibraryState& library, const std::string& caption) {
    library.Caption = caption;
    Tell(library, LibraryNotice::Caption);
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Letter(int offset) {
    return std::string(1, static_cast<char>('A' + offset));
}

LibraryItemList& ShownList(AppState& state, LibraryKind kind) {
    CategoryLibraryState& library = CategoryLibrary(state, kind);
    return library.Lists()[static_cast<size_t>(library.ShownCategory & 15)];
}

const std::vector<std::vector<Bytes>>& Store(const AppState& state, LibraryKind kind) {
    return state.EditorMemory.*Traits(kind).store;
}

int BankCount(const AppState& state, LibraryKind kind) {
    return state.model.*Traits(kind).bankCount;
}

// The GM bank's index among the programs; none (-1) among the combinations.
int GmBank(const AppState& state, LibraryKind kind) {
    return Traits(kind).hasGmBank ? state.model.GmBank() : -1;
}

void BusyPointer(AppState& state, bool busy) {
    Hooks::Call(state.hooks.SetBusyPointer, state, busy);
}

// A file longer than any library is not read at all.
bool ReadableLength(long length, long limit = MaxLibraryFileBytes) {
    return length >= 0 && length <= limit;
}

LibraryAddResult FileItem(AppState& state, LibraryKind kind, Bytes data, bool fromFile);
// How the items of one run fared.
struct FiledCount {
    int added = 0;
    int duplicates = 0;
};
// Files the items in order, telling the window once.
FiledCount FileItems(AppState& state, LibraryKind kind, const std::vector<Bytes>& items,
                     bool fromFile);

// "3 items of the file X equal ones already in their category and were left out.": a load never
// drops an item without a word.
std::string DuplicatesLeftOutText(const std::string& path, int count) {
    if (count == 1)
        return "1 item of the file " + path +
               " equals one already in its category and was left out.";
    return std::to_string(count) + " items of the file " + path +
           " equal ones already in their category and were left out.";
}

// The caption, the items filed, the file name: what a load does once the file is read.
void FileLoadedItems(AppState& state, LibraryKind kind, const std::string& path,
                     const std::vector<Bytes>& items) {
    CategoryLibraryState& library = CategoryLibrary(state, kind);
    // A library that held nothing unsaved and now holds the file's items as they came is the
    // file: nothing to ask about before it is dropped.
    bool empty = true;
    for (const LibraryItemList& list : library.Lists()) empty = empty && list.Count() == 0;
    const bool asTheFile = library.LibraryChanged != 1 && empty && library.AutoSorting;
    SetCaption(library, state.model.ModelName + Traits(kind).loadedCaption + path);
    const FiledCount filed = FileItems(state, kind, items, true);
    // Duplicates left out do not make the library a changed one: else the next Save (the one
    // offered at exit first) would write the shorter library over the file it came from.
    if (asTheFile && filed.added + filed.duplicates == static_cast<int>(items.size()))
        library.LibraryChanged = 0;
    library.LibraryFileName = path;
    // The rows are numbered again.
    Tell(library, LibraryNotice::ShownList);
    if (filed.duplicates > 0) ShowMessage(state, DuplicatesLeftOutText(path, filed.duplicates));
}

// Asks whether to save a changed library. False after Cancel and when the library was to be
// saved and was not.
bool AskToSaveChangedLibrary(AppState& state, LibraryKind kind,
                             const FileNameChooser& chooseSaveName) {
    CategoryLibraryState& library = CategoryLibrary(state, kind);
    if (library.LibraryChanged != 1) return true;
    return AskToSaveChanges(state,
                            std::string("Save ") + Traits(kind).word + " Library? " +
                                state.NewLine + library.LibraryFileName,
                            [&] { return SaveLibrary(state, kind, chooseSaveName); });
}

}  // namespace

CategoryLibraryState& CategoryLibrary(AppState& state, LibraryKind kind) {
    if (kind == LibraryKind::Combination) return state.library.combination;
    return state.library.program;
}

const CategoryLibraryState& CategoryLibrary(const AppState& state, LibraryKind kind) {
    if (kind == LibraryKind::Combination) return state.library.combination;
    return state.library.program;
}

long LibraryRecordSize(const AppState& state, LibraryKind kind) {
    return state.model.*Traits(kind).recordSize;
}

long LibraryCategoryByte(const AppState& state, LibraryKind kind) {
    return state.model.*Traits(kind).categoryByte;
}

const std::string& LibraryCategoryName(const AppState& state, LibraryKind kind, int category) {
    return (state.*Traits(kind).categoryNames)[static_cast<size_t>(category & 15)];
}

bool IsWholeLibraryItem(const AppState& state, LibraryKind kind, const Bytes& item) {
    const long size = LibraryRecordSize(state, kind);
    const long length = static_cast<long>(item.size());
    return Traits(kind).exactSize ? length == size : length >= size;
}

std::optional<std::vector<Bytes>> ReadLibraryRecords(std::string_view file, long recordSize,
                                                     long bankSysExSize, int bankFunction,
                                                     std::string_view word,
                                                     std::string* refusal) {
    const long length = static_cast<long>(file.size());
    const size_t size = static_cast<size_t>(recordSize);
    const auto refuse = [&](std::string why) -> std::optional<std::vector<Bytes>> {
        if (refusal) *refusal = std::move(why);
        return std::nullopt;
    };
    if (size == 0) return refuse("no record size");
    if (!ReadableLength(length)) return refuse(LongerThanAnyLibraryText());
    std::vector<Bytes> records;
    if (length == bankSysExSize) {
        // Eight header bytes, the packed bank, the closing F7. Another instrument's dump of
        // this length would unpack into records that only look like ours.
        if (std::string why = SysExDumpFrameReason(file, bankFunction, 8); !why.empty())
            return refuse(why);
        Bytes data;
        DeCodeDoziLargeData(file.substr(8, file.size() - 9), data);
        if (data.size() < 128 * size)
            return refuse("its bank dump does not unpack to 128 " + std::string(word) + "s");
        for (size_t n = 0; n < 128; ++n) records.push_back(data.substr(n * size, size));
        return records;
    }
    if (length % recordSize != 0)
        return refuse(ByteCountText(length) + " bytes, neither whole " + std::string(word) +
                      "s of " + ByteCountText(recordSize) + " bytes nor one bank dump of " +
                      ByteCountText(bankSysExSize));
    records.reserve(file.size() / size);
    for (size_t at = 0; at < file.size(); at += size) records.emplace_back(file.substr(at, size));
    return records;
}

Bytes MakeLibraryFile(const AppState& state, LibraryKind kind) {
    return Traits(kind).make(CategoryLibrary(state, kind));
}

// ---- Filing ----

LibraryAddResult AddToLibrary(AppState& state, LibraryKind kind, Bytes data) {
    return FileItem(state, kind, std::move(data), false);
}

namespace {

LibraryAddResult FileItem(AppState& state, LibraryKind kind, Bytes data, bool fromFile) {
    CategoryLibraryState& library = CategoryLibrary(state, kind);
    library.LibraryChanged = 1;
    // An empty, short or cut cell is no item: filing it would make a file that never loads again.
    if (!IsWholeLibraryItem(state, kind, data)) return LibraryAddResult::NotFiled;
    const long byte = LibraryCategoryByte(state, kind);
    if (!library.AutoSorting) SetByte(data, byte, library.ShownCategory);
    // Every item is kept whole, a category byte above 15 included (most of the instrument's own
    // banks carry such bytes): it is filed under the category its low four bits name, as the
    // bank lists show it, and saved back as it came. Dropping it would lose bank items without
    // a word, and every item a Cut took from the library.
    const int c = GetByte(data, byte) & 15;
    library.LastOfferedCategory = c;
    // An item of a file that carries more than its record is filed as the file holds it: the
    // programs it lacks are not looked up again, so that it reads back as it was saved.
    const bool carries = static_cast<long>(data.size()) > LibraryRecordSize(state, kind);
    Bytes item = fromFile && carries ? data : Traits(kind).build(state, data);
    if (item.empty()) return LibraryAddResult::NotFiled;
    LibraryItemList& list = library.Lists()[static_cast<size_t>(c)];
    const std::string name = GetProgramName(item);
    const std::string& category = LibraryCategoryName(state, kind, c);
    if (list.Contains(item)) {
        ShowStatus(library, std::string(" ") + Traits(kind).word + ": " + name +
                                " exists already in " + category + "!");
        return LibraryAddResult::Duplicate;
    }
    ShowStatus(library, " Adding: " + name + " -> " + category);
    list.Append(std::move(item));
    Tell(library, LibraryNotice::Count, c);
    if (c == library.ShownCategory) Tell(library, LibraryNotice::RowAppended, c);
    return LibraryAddResult::Added;
}

}  // namespace

void AddItemsToLibrary(AppState& state, LibraryKind kind, const std::vector<Bytes>& items) {
    FileItems(state, kind, items, false);
}

namespace {

FiledCount FileItems(AppState& state, LibraryKind kind, const std::vector<Bytes>& items,
                     bool fromFile) {
    FiledCount filed;
    if (items.empty()) return filed;
    CategoryLibraryState& library = CategoryLibrary(state, kind);
    library.LibraryChanged = 1;
    BusyPointer(state, true);
    {
        // The window hears of the load once, at its end, and fills its grid in one pass: told of
        // every item, it redrew a row, a count and a status line each time (40,000 programs took
        // about ten seconds).
        auto notify = std::move(library.Notify);
        bool shownGrew = false;
        library.Notify = [&shownGrew](LibraryNotice notice, int) {
            if (notice == LibraryNotice::RowAppended) shownGrew = true;
        };
        for (const Bytes& item : items) {
            const LibraryAddResult result = FileItem(state, kind, item, fromFile);
            filed.added += result == LibraryAddResult::Added;
            filed.duplicates += result == LibraryAddResult::Duplicate;
        }
        library.Notify = std::move(notify);
        Tell(library, LibraryNotice::Status);
        Tell(library, LibraryNotice::Count);
        if (shownGrew) Tell(library, LibraryNotice::RowAppended, library.ShownCategory);
    }
    const long byte = LibraryCategoryByte(state, kind);
    if (static_cast<long>(items.back().size()) >= byte)
        HighLightCat(state, kind, GetByte(items.back(), byte) & 15);
    BusyPointer(state, false);
    return filed;
}

}  // namespace

void HighLightCat(AppState& state, LibraryKind kind, int index) {
    if (index < 0 || index > 15) return;
    CategoryLibraryState& library = CategoryLibrary(state, kind);
    library.HighlightedCategory = index;
    Tell(library, LibraryNotice::Highlight, index);
}

void ShowLibraryCategory(AppState& state, LibraryKind kind, int category) {
    if (category < 0 || category > 15) return;
    HighLightCat(state, kind, category);
    CategoryLibraryState& library = CategoryLibrary(state, kind);
    library.ShownCategory = category;
    Tell(library, LibraryNotice::ShownList, category);
    Tell(library, LibraryNotice::Count, category);
}

const Bytes* ShownLibraryItem(const AppState& state, LibraryKind kind, int row) {
    const CategoryLibraryState& library = CategoryLibrary(state, kind);
    return library.Lists()[static_cast<size_t>(library.ShownCategory & 15)].At(row);
}

std::optional<std::vector<Bytes>> ReadLibraryPath(AppState& state, LibraryKind kind,
                                                  const std::string& path) {
    const long length = GetFileLength(path);
    const long limit = state.library.LibraryFileLimit;
    std::optional<std::vector<Bytes>> items;
    std::string refusal;
    if (ReadableLength(length, limit)) {
        std::optional<Bytes> file =
            ReadFileIfLength(path, [limit](long n) { return ReadableLength(n, limit); });
        if (file) items = Traits(kind).read(*file, state.model, &refusal);
    } else if (length >= 0) {
        refusal = LongerThanAnyLibraryText(limit);
    }
    if (!items) {
        // One line that says what was wrong; the library stays as it was.
        ShowMessage(state, refusal.empty() ? "The file " + path + " cannot be read."
                                           : "The file " + path + " is not a " +
                                                 Traits(kind).lowerWord + " library: " + refusal +
                                                 ".");
    }
    return items;
}

bool Load_Lib_Files(AppState& state, LibraryKind kind, const std::string& path) {
    std::optional<std::vector<Bytes>> items = ReadLibraryPath(state, kind, path);
    if (!items) return false;
    FileLoadedItems(state, kind, path, *items);
    return true;
}

// ---- File menu ----

void ClearLibrary(AppState& state, LibraryKind kind) {
    CategoryLibraryState& library = CategoryLibrary(state, kind);
    library.LibraryFileName.clear();
    library.LibraryChanged = 0;
    for (int c = 0; c < 16; ++c) {
        library.Lists()[static_cast<size_t>(c)].Clear();
        Tell(library, LibraryNotice::Count, c);
    }
    SetCaption(library, state.model.ModelName + " " + Traits(kind).word + " Library");
    Tell(library, LibraryNotice::ShownList);
}

bool SaveLibrary(AppState& state, LibraryKind kind, const FileNameChooser& chooseSaveName) {
    CategoryLibraryState& library = CategoryLibrary(state, kind);
    while (!IsLibraryFileName(library.LibraryFileName, Traits(kind).extension)) {
        std::string name = library.LibraryFileName;
        if (!chooseSaveName || !chooseSaveName(name)) return false;
        library.LibraryFileName = name;
    }
    // A save that did not reach the disk is told, and the library stays changed; so is one
    // whose file would not load again.
    if (!WriteLibraryFile(state, library.LibraryFileName, MakeLibraryFile(state, kind),
                          state.library.LibraryFileLimit))
        return false;
    SetCaption(library, state.model.ModelName + " " + Traits(kind).word + " Library - " +
                            library.LibraryFileName);
    library.LibraryChanged = 0;
    return true;
}

void NewLibrary(AppState& state, LibraryKind kind, const FileNameChooser& chooseSaveName) {
    if (AskToSaveChangedLibrary(state, kind, chooseSaveName)) ClearLibrary(state, kind);
}

bool LoadLibrary(AppState& state, LibraryKind kind, const FileNameChooser& chooseSaveName,
                 const FileNameChooser& chooseOpenName) {
    if (!AskToSaveChangedLibrary(state, kind, chooseSaveName)) return false;
    std::string name = CategoryLibrary(state, kind).LibraryFileName;
    if (!chooseOpenName || !chooseOpenName(name)) return false;
    // The file is read and checked first: a refused file leaves the library as it was.
    std::optional<std::vector<Bytes>> items = ReadLibraryPath(state, kind, name);
    if (!items) return false;
    ClearLibrary(state, kind);
    CategoryLibrary(state, kind).LibraryFileName = name;
    FileLoadedItems(state, kind, name, *items);
    return true;
}

bool ImportIntoLibrary(AppState& state, LibraryKind kind, const FileNameChooser& chooseOpenName) {
    std::string name;
    if (!chooseOpenName || !chooseOpenName(name)) return false;
    std::optional<std::vector<Bytes>> items = ReadLibraryPath(state, kind, name);
    if (!items) return false;
    CategoryLibrary(state, kind).LibraryChanged = 1;
    FileLoadedItems(state, kind, name, *items);
    return true;
}

void AddCurrentToLibrary(AppState& state, LibraryKind kind) {
    const auto& build = state.hooks.*Traits(kind).buildCurrent;
    AddToLibrary(state, kind, build ? build(state) : Bytes{});
}

void LoadLibraryFromBank(AppState& state, LibraryKind kind, int bank) {
    if (bank < 0 || bank >= BankCount(state, kind)) return;
    const auto& store = Store(state, kind);
    if (bank >= static_cast<int>(store.size())) return;
    BusyPointer(state, true);
    for (const Bytes& record : store[static_cast<size_t>(bank)]) AddToLibrary(state, kind, record);
    BusyPointer(state, false);
}

void LoadLibraryFromAllRamBanks(AppState& state, LibraryKind kind) {
    for (int bank = 0; bank < BankCount(state, kind); ++bank)
        LoadLibraryFromBank(state, kind, bank);
}

std::vector<std::string> LibraryBankMenu(const AppState& state, LibraryKind kind) {
    std::vector<std::string> entries;
    for (int b = 0; b < BankCount(state, kind); ++b)
        entries.push_back(Traits(kind).bankMenuWord + Letter(b));
    return entries;
}

// ---- The bank grid ----

std::vector<std::string> LibraryBankList(const AppState& state, LibraryKind kind) {
    std::vector<std::string> entries = state.model.*Traits(kind).bankNames;
    for (int x = 1; x <= state.model.ExbBankCount; ++x) entries.push_back("Bank EXB-" + Letter(x - 1));
    entries.push_back("--------------");
    for (const std::string& name : state.*Traits(kind).categoryNames) entries.push_back(Trimmed(name));
    return entries;
}

LibraryBankChoice ChooseLibraryBankEntry(const AppState& state, LibraryKind kind, int index) {
    const std::vector<std::string> entries = LibraryBankList(state, kind);
    const int count = static_cast<int>(entries.size());
    const int banks = BankCount(state, kind);
    // The listed banks: the internal ones and, among the programs, the GM bank.
    const int listed = static_cast<int>((state.model.*Traits(kind).bankNames).size());
    const int expansions = std::max(0, state.model.ExbBankCount);
    LibraryBankChoice choice;
    if (index < 0 || index >= count) return choice;
    if (index < banks || (index >= listed && index < listed + expansions)) {
        choice.kind = LibraryBankChoice::Kind::Bank;
        choice.bank = index;
        choice.caption = index == 0 ? "Bank A" : entries[static_cast<size_t>(index)];
    } else if (index >= count - 16) {
        choice.kind = LibraryBankChoice::Kind::Category;
        choice.category = index - count + 16;
    }
    return choice;
}

int LibraryBankEntryInUse(const AppState& state, LibraryKind kind) {
    const CategoryLibraryState& library = CategoryLibrary(state, kind);
    if (library.BankGridBank >= 0) return library.BankGridBank;
    if (library.BankGridCategory < 0) return -1;
    return static_cast<int>(LibraryBankList(state, kind).size()) - 16 + library.BankGridCategory;
}

void AuditionBankItem(AppState& state, LibraryKind kind, int bank, int number) {
    const auto& store = Store(state, kind);
    if (bank < 0 || bank >= static_cast<int>(store.size()) || number < 0 || number > 127) return;
    const auto& slots = store[static_cast<size_t>(bank)];
    if (number >= static_cast<int>(slots.size())) return;
    const Bytes& record = slots[static_cast<size_t>(number)];
    if (static_cast<long>(record.size()) != LibraryRecordSize(state, kind)) return;
    Traits(kind).sendCurrent(state, record);
}

void AddSelectionToLib(AppState& state, LibraryKind kind, const std::vector<ItemPosition>& slots) {
    const auto& store = Store(state, kind);
    BusyPointer(state, true);
    for (const ItemPosition& slot : slots) {
        if (slot.bank < 0 || slot.bank >= static_cast<int>(store.size())) continue;
        const auto& bank = store[static_cast<size_t>(slot.bank)];
        if (slot.number < 0 || slot.number >= static_cast<int>(bank.size())) continue;
        AddToLibrary(state, kind, bank[static_cast<size_t>(slot.number)]);
    }
    BusyPointer(state, false);
    const int last = CategoryLibrary(state, kind).LastOfferedCategory;
    if (!slots.empty() && last >= 0 && last <= 15) ShowLibraryCategory(state, kind, last);
}

std::vector<CategoryListRow> LibraryBankRows(const AppState& state, LibraryKind kind, int bank) {
    return Traits(kind).bankRows(state, bank);
}

std::vector<CategoryListRow> LibraryCategoryRows(const AppState& state, LibraryKind kind,
                                                 int category) {
    return Traits(kind).categoryRows(state, category);
}

std::string LibrarySlotText(const AppState& state, LibraryKind kind, int bank, int slot) {
    const std::vector<CategoryListRow> rows = Traits(kind).bankRows(state, bank);
    if (slot < 0 || slot >= static_cast<int>(rows.size())) return {};
    const CategoryListRow& row = rows[static_cast<size_t>(slot)];
    return row.position + ":" + Utf8Name(Trimmed(row.name));
}

std::vector<int> WriteLibrarySelection(AppState& state, LibraryKind kind, int a, int b, int bank,
                                       int firstSlot) {
    std::vector<int> written;
    if (a <= 0 || b <= 0) return written;
    if (bank < 0 || bank == GmBank(state, kind) || firstSlot < 0 || firstSlot > 127)
        return written;
    const int low = std::min(a, b), high = std::max(a, b);
    const int s = firstSlot, e = std::min(127, s + (high - low));
    std::string text = "Replace : " + state.NewLine + LibrarySlotText(state, kind, bank, s);
    if (e != s)
        text += state.NewLine + "   to " + state.NewLine + LibrarySlotText(state, kind, bank, e);
    AskConfirmation(state, text + " ?", true, true, false);
    if (state.shell.YesNoAnswer != -1) return written;
    const long size = LibraryRecordSize(state, kind);
    int slot = s;
    for (int row = low; row <= high && slot <= 127; ++row, ++slot) {
        const Bytes* item = ShownLibraryItem(state, kind, row);
        if (!item || !IsWholeLibraryItem(state, kind, *item)) break;
        // The loopback stores the record in the bank as the instrument takes it.
        Traits(kind).sendDump(state, GetSpan(*item, 1, size), bank, slot, true);
        written.push_back(slot);
    }
    return written;
}

// ---- The library grid ----

bool SendLibraryItem(AppState& state, LibraryKind kind, int row) {
    const Bytes* found = ShownLibraryItem(state, kind, row);
    if (!found || !IsWholeLibraryItem(state, kind, *found)) return false;
    // Only the record travels, never the programs a combination carries.
    const Bytes record = GetSpan(*found, 1, LibraryRecordSize(state, kind));
    const KindTraits& traits = Traits(kind);
    const ItemPosition at = state.selection.*traits.position;
    if (!CategoryLibrary(state, kind).AutoWrite || at.bank == GmBank(state, kind)) {
        state.EditorMemory.*traits.currentRecord = record;
        traits.sendCurrent(state, record);
        return true;
    }
    auto& store = state.EditorMemory.*traits.store;
    if (at.bank < 0 || at.bank >= static_cast<int>(store.size()) || at.number < 0 ||
        at.number > 127 || at.number >= static_cast<int>(store[static_cast<size_t>(at.bank)].size()))
        return false;
    store[static_cast<size_t>(at.bank)][static_cast<size_t>(at.number)] = record;
    traits.sendDump(state, record, at.bank, at.number, true);
    return true;
}

bool CopyLibraryRows(AppState& state, LibraryKind kind, int a, int b) {
    if (a <= 0 || b <= 0) return false;
    std::vector<Bytes> items;
    CopyLibraryItems(a, b, ShownList(state, kind).Items(), items);
    if (items.empty()) return false;
    return Traits(kind).copy(state, items) == static_cast<int>(items.size());
}

void PasteToLib(AppState& state, LibraryKind kind) {
    const std::vector<Bytes> items = Traits(kind).clipboardItems(state);
    if (items.empty()) return;
    for (const Bytes& item : items) AddToLibrary(state, kind, item);
    CategoryLibrary(state, kind).LibraryChanged = 1;
}

void DeleteLibraryRowsOfShown(AppState& state, LibraryKind kind, int a, int b) {
    if (a <= 0 || b <= 0) return;
    CategoryLibraryState& library = CategoryLibrary(state, kind);
    library.LibraryChanged = 1;
    DeleteLibraryRows(a, b, ShownList(state, kind).Edit());
    Tell(library, LibraryNotice::ShownList);
    Tell(library, LibraryNotice::Count, library.ShownCategory);
}

void CutLibraryRows(AppState& state, LibraryKind kind, int a, int b) {
    // What the clipboard did not take is not deleted.
    if (CopyLibraryRows(state, kind, a, b)) DeleteLibraryRowsOfShown(state, kind, a, b);
}

void SortShownCategory(AppState& state, LibraryKind kind) {
    CategoryLibraryState& library = CategoryLibrary(state, kind);
    BusyPointer(state, true);
    SortLibraryItems(ShownList(state, kind).Edit());
    BusyPointer(state, false);
    // A sorted library is a changed one: New and Load Library ask before dropping it.
    library.LibraryChanged = 1;
    Tell(library, LibraryNotice::ShownList);
}

bool ExchangeLibraryRows(AppState& state, LibraryKind kind, int a, int b) {
    CategoryLibraryState& library = CategoryLibrary(state, kind);
    LibraryItemList& list = ShownList(state, kind);
    if (!list.At(a) || !list.At(b) || a == b) return false;
    if (!SwapLibraryRows(a, b, list.Edit(), library.LibraryChanged)) return false;
    Tell(library, LibraryNotice::ShownList);
    return true;
}

void changecategory(AppState& state, LibraryKind kind, int row, int newCat) {
    if (newCat < 0 || newCat > 15) return;
    CategoryLibraryState& library = CategoryLibrary(state, kind);
    const Bytes* found = ShownLibraryItem(state, kind, row);
    const long byte = LibraryCategoryByte(state, kind);
    if (!found || GetByte(*found, byte) == newCat) return;
    Bytes item = *found;
    DeleteLibraryRowsOfShown(state, kind, row, row);
    SetByte(item, byte, newCat);
    const bool keep = library.AutoSorting;
    library.AutoSorting = true;
    AddToLibrary(state, kind, std::move(item));
    library.AutoSorting = keep;
}

void MoveRowsToCategory(AppState& state, LibraryKind kind, int a, int b) {
    if (a <= 0 || b <= 0) return;
    CategoryLibraryState& library = CategoryLibrary(state, kind);
    const bool keep = library.AutoSorting;
    library.AutoSorting = false;
    // Without the clipboard holding the rows, nothing may be cut nor pasted.
    if (CopyLibraryRows(state, kind, a, b)) {
        DeleteLibraryRowsOfShown(state, kind, a, b);
        ShowLibraryCategory(state, kind, library.MoveTargetCategory);
        PasteToLib(state, kind);
    }
    library.AutoSorting = keep;
}

bool RenameLibraryItem(AppState& state, LibraryKind kind, int category, int row,
                       const Bytes& opened, const std::string& text) {
    if (category < 0 || category > 15) return false;
    CategoryLibraryState& library = CategoryLibrary(state, kind);
    LibraryItemList& list = library.Lists()[static_cast<size_t>(category)];
    int at = 0;
    if (const Bytes* item = list.At(row); item && *item == opened) {
        at = row;
    } else {
        const auto& items = list.Items();
        auto it = std::find(items.begin(), items.end(), opened);
        if (it == items.end()) return false;
        at = static_cast<int>(it - items.begin()) + 1;
    }
    PutSpan(list.Edit()[static_cast<size_t>(at - 1)], 1, PadName(text));
    // A renamed library is a changed one: New and Load Library ask before dropping it.
    library.LibraryChanged = 1;
    if (category == library.ShownCategory) Tell(library, LibraryNotice::ShownList);
    return true;
}

LibraryEditMenuState LibraryEditMenu(const AppState& state, LibraryKind kind, int currentRow) {
    const KindTraits& traits = Traits(kind);
    LibraryEditMenuState menu;
    const ListClipboardState& clipboard = traits.clipboard(state);
    menu.paste = clipboard.present != 0 && clipboard.count > 0;
    menu.pasteCaption = "&Paste" + traits.clipboardCaption(state, -1);
    const CategoryLibraryState& library = CategoryLibrary(state, kind);
    menu.copy = traits.editAlwaysEnabled ||
                (currentRow > 0 &&
                 library.Lists()[static_cast<size_t>(library.ShownCategory & 15)].Count() > 0);
    return menu;
}

std::pair<std::string, bool> AutoWriteCaption(const AppState& state, LibraryKind kind) {
    const KindTraits& traits = Traits(kind);
    const ItemPosition at = state.selection.*traits.position;
    const int banks = BankCount(state, kind);
    const std::string number = traits.positionWord + ThreeDigits(at.number);
    if (at.bank == GmBank(state, kind)) return {"Auto write to Bn: GM" + number, false};
    // The expansion banks follow the internal ones (and the GM bank among the programs).
    const int firstExpansion = traits.hasGmBank ? banks + 1 : banks;
    if (at.bank >= firstExpansion)
        return {"Auto write to Bn: EXB-" + Letter(at.bank - firstExpansion) + number, true};
    return {"Auto write to Bn: " + Letter(at.bank) + number, true};
}

// ---- The window's life ----

void LoadLibraryWindow(AppState& state, LibraryKind kind) {
    state.shell.KeepLoadedFlags.*Traits(kind).keepLoaded = 1;
    CategoryLibraryState& library = CategoryLibrary(state, kind);
    if (library.WindowLoaded) return;
    library.WindowLoaded = true;
    const std::string path = LibraryListPath(state, kind);
    if (!path.empty()) ReadLibraryList(state, path, library.List);
}

bool IsLibraryKeptLoaded(const AppState& state, LibraryKind kind) {
    return state.shell.KeepLoadedFlags.*Traits(kind).keepLoaded == 1;
}

void UnloadLibraryWindow(AppState& state, LibraryKind kind) {
    CategoryLibraryState& library = CategoryLibrary(state, kind);
    if (!library.WindowLoaded) return;
    library.WindowLoaded = false;
    const std::string path = LibraryListPath(state, kind);
    if (!path.empty()) WriteLibraryList(path, library.List);
}

}  // namespace qorvane
