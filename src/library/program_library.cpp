#include "library/program_library.h"

#include <algorithm>
#include <cstdio>

#include "core/app_state.h"
#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/global/category_lists.h"
#include "core/global/clipboards.h"
#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_senders.h"
#include "core/shared_helpers.h"
#include "core/shell/messages.h"

namespace qorvane {

namespace {

ProgramLibraryState& Library(AppState& state) {
    return state.library.program;
}

void Tell(ProgramLibraryState& library, LibraryNotice notice, int value = -1) {
    if (library.Notify) library.Notify(notice, value);
}

void ShowStatus(ProgramLibraryState& library, const std::string& text) {
    library.StatusText = text;
    Tell(library, LibraryNotice::Status);
}

void SetCaption(ProgramLibraryState& library, const std::string& caption) {
    library.Caption = caption;
    Tell(library, LibraryNotice::Caption);
}

std::string ThreeDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

const std::string& CategoryName(const AppState& state, int category) {
    return state.ProgramCategoryNames[static_cast<size_t>(category & 15)];
}

LibraryItemList& ShownList(AppState& state) {
    ProgramLibraryState& library = Library(state);
    return library.ProgramLibrary[static_cast<size_t>(library.ShownCategory & 15)];
}

void BusyPointer(AppState& state, bool busy) {
    Hooks::Call(state.hooks.SetBusyPointer, state, busy);
}

bool AcceptedLength(const ModelSetup& model, long length) {
    if (length < 0 || length > MaxProgramLibraryBytes) return false;
    return length % model.ProgramRecordSize == 0 || length == model.ProgramBankSysExSize;
}

// The caption, the programs filed, the file name: what a load does once the file is read.
void FileLoadedPrograms(AppState& state, const std::string& path,
                        const std::vector<Bytes>& records) {
    ProgramLibraryState& library = Library(state);
    SetCaption(library, state.model.ModelName + " Program Library - " + path);
    SortItOut(state, records);
    library.LibraryFileName = path;
    // The rows are numbered again.
    Tell(library, LibraryNotice::ShownList);
}

// Asks whether to save a changed library; OK saves.
void AskToSaveChanges(AppState& state, const FileNameChooser& chooseSaveName) {
    ProgramLibraryState& library = Library(state);
    if (library.LibraryChanged != 1) return;
    AskConfirmation(state, "Save Program Library? " + state.NewLine + library.LibraryFileName,
                    true, true, false);
    if (state.shell.YesNoAnswer == -1) SaveProgramLibrary(state, chooseSaveName);
}

}  // namespace

// ---- The file ----

std::optional<std::vector<Bytes>> ReadProgramLibraryFile(std::string_view file,
                                                         const ModelSetup& model) {
    const long length = static_cast<long>(file.size());
    const size_t size = static_cast<size_t>(model.ProgramRecordSize);
    if (size == 0 || !AcceptedLength(model, length)) return std::nullopt;
    std::vector<Bytes> records;
    if (length == model.ProgramBankSysExSize) {
        // Eight header bytes, the packed bank, the closing F7.
        Bytes data;
        DeCodeDoziLargeData(file.substr(8, file.size() - 9), data);
        if (data.size() < 128 * size) return std::nullopt;
        for (size_t n = 0; n < 128; ++n) records.push_back(data.substr(n * size, size));
        return records;
    }
    records.reserve(file.size() / size);
    for (size_t at = 0; at < file.size(); at += size) records.emplace_back(file.substr(at, size));
    return records;
}

Bytes MakeProgramLibraryFile(const ProgramLibraryState& library) {
    Bytes file;
    for (const LibraryItemList& list : library.ProgramLibrary)
        for (const Bytes& item : list.Items()) file += item;
    return file;
}

bool IsProgramLibraryName(const std::string& name) {
    return IsLibraryFileName(name, "tlp");
}

// ---- Filing ----

LibraryAddResult AddProgramToLibrary(AppState& state, Bytes record) {
    ProgramLibraryState& library = Library(state);
    library.LibraryChanged = 1;
    // An empty or short cell is no program: filing it would make a file that never loads again.
    if (static_cast<long>(record.size()) != state.model.ProgramRecordSize)
        return LibraryAddResult::NotFiled;
    const long byte = state.model.ProgramCategoryByte;
    if (!library.AutoSorting) SetByte(record, byte, library.ShownCategory);
    const int c = GetByte(record, byte);
    library.LastOfferedCategory = c;
    if (c > 15) return LibraryAddResult::NotFiled;
    LibraryItemList& list = library.ProgramLibrary[static_cast<size_t>(c)];
    const std::string name = GetProgramName(record);
    if (list.Contains(record)) {
        ShowStatus(library,
                   " Program: " + name + " exists already in " + CategoryName(state, c) + "!");
        return LibraryAddResult::Duplicate;
    }
    ShowStatus(library, " Adding: " + name + " -> " + CategoryName(state, c));
    list.Append(std::move(record));
    Tell(library, LibraryNotice::Count, c);
    if (c == library.ShownCategory) Tell(library, LibraryNotice::RowAppended, c);
    return LibraryAddResult::Added;
}

void SortItOut(AppState& state, const std::vector<Bytes>& records) {
    if (records.empty()) return;
    ProgramLibraryState& library = Library(state);
    library.LibraryChanged = 1;
    BusyPointer(state, true);
    for (const Bytes& record : records) AddProgramToLibrary(state, record);
    const int last = GetByte(records.back(), state.model.ProgramCategoryByte);
    if (last <= 15 && static_cast<long>(records.back().size()) >= state.model.ProgramCategoryByte)
        HighLightCat(state, last);
    BusyPointer(state, false);
}

void HighLightCat(AppState& state, int index) {
    if (index < 0 || index > 15) return;
    ProgramLibraryState& library = Library(state);
    library.HighlightedCategory = index;
    Tell(library, LibraryNotice::Highlight, index);
}

void ShowProgramCategory(AppState& state, int category) {
    if (category < 0 || category > 15) return;
    HighLightCat(state, category);
    ProgramLibraryState& library = Library(state);
    library.ShownCategory = category;
    Tell(library, LibraryNotice::ShownList, category);
    Tell(library, LibraryNotice::Count, category);
}

const Bytes* ShownLibraryItem(const AppState& state, int row) {
    const ProgramLibraryState& library = state.library.program;
    return library.ProgramLibrary[static_cast<size_t>(library.ShownCategory & 15)].At(row);
}

std::optional<std::vector<Bytes>> ReadProgramLibraryPath(AppState& state,
                                                         const std::string& path) {
    const long length = GetFileLength(path);
    std::optional<std::vector<Bytes>> records;
    if (AcceptedLength(state.model, length)) {
        std::optional<Bytes> file = ReadFileIfLength(
            path, [&](long n) { return AcceptedLength(state.model, n); });
        if (file) records = ReadProgramLibraryFile(*file, state.model);
    }
    if (!records) {
        ShowMessage(state,
                    "The file " + path + " is not loaded: " +
                        (length < 0 ? std::string("it cannot be read.")
                                    : "a program library holds whole programs of " +
                                          std::to_string(state.model.ProgramRecordSize) +
                                          " bytes or one program bank dump, and this file "
                                          "holds neither."));
    }
    return records;
}

bool Load_Lib_Files(AppState& state, const std::string& path) {
    std::optional<std::vector<Bytes>> records = ReadProgramLibraryPath(state, path);
    if (!records) return false;
    FileLoadedPrograms(state, path, *records);
    return true;
}

// ---- File menu ----

void ClearProgramLibrary(AppState& state) {
    ProgramLibraryState& library = Library(state);
    library.LibraryFileName.clear();
    library.LibraryChanged = 0;
    for (int c = 0; c < 16; ++c) {
        library.ProgramLibrary[static_cast<size_t>(c)].Clear();
        Tell(library, LibraryNotice::Count, c);
    }
    SetCaption(library, state.model.ModelName + " Program Library");
    Tell(library, LibraryNotice::ShownList);
}

bool SaveProgramLibrary(AppState& state, const FileNameChooser& chooseSaveName) {
    ProgramLibraryState& library = Library(state);
    while (!IsProgramLibraryName(library.LibraryFileName)) {
        std::string name = library.LibraryFileName;
        if (!chooseSaveName || !chooseSaveName(name)) return false;
        library.LibraryFileName = name;
    }
    // A save that did not reach the disk is told, and the library stays changed.
    if (!WriteWholeFile(state, library.LibraryFileName, MakeProgramLibraryFile(library)))
        return false;
    SetCaption(library, state.model.ModelName + " Program Library - " + library.LibraryFileName);
    library.LibraryChanged = 0;
    return true;
}

void NewProgramLibrary(AppState& state, const FileNameChooser& chooseSaveName) {
    AskToSaveChanges(state, chooseSaveName);
    ClearProgramLibrary(state);
}

bool LoadProgramLibrary(AppState& state, const FileNameChooser& chooseSaveName,
                        const FileNameChooser& chooseOpenName) {
    AskToSaveChanges(state, chooseSaveName);
    std::string name = Library(state).LibraryFileName;
    if (!chooseOpenName || !chooseOpenName(name)) return false;
    // The file is read and checked first: a refused file leaves the library as it was.
    std::optional<std::vector<Bytes>> records = ReadProgramLibraryPath(state, name);
    if (!records) return false;
    ClearProgramLibrary(state);
    Library(state).LibraryFileName = name;
    FileLoadedPrograms(state, name, *records);
    return true;
}

bool ImportPrograms(AppState& state, const FileNameChooser& chooseOpenName) {
    std::string name;
    if (!chooseOpenName || !chooseOpenName(name)) return false;
    std::optional<std::vector<Bytes>> records = ReadProgramLibraryPath(state, name);
    if (!records) return false;
    Library(state).LibraryChanged = 1;
    FileLoadedPrograms(state, name, *records);
    return true;
}

void AddCurrentProgram(AppState& state) {
    Bytes record = state.hooks.BuildProgramRecord ? state.hooks.BuildProgramRecord(state) : Bytes{};
    AddProgramToLibrary(state, std::move(record));
}

void LoadProgramsFromBank(AppState& state, int bank) {
    if (bank < 0 || bank >= state.model.ProgramBankCount) return;
    const auto& store = state.EditorMemory.ProgramStore;
    if (bank >= static_cast<int>(store.size())) return;
    BusyPointer(state, true);
    for (const Bytes& record : store[static_cast<size_t>(bank)]) AddProgramToLibrary(state, record);
    BusyPointer(state, false);
}

void LoadProgramsFromAllRamBanks(AppState& state) {
    for (int bank = 0; bank < state.model.ProgramBankCount; ++bank)
        LoadProgramsFromBank(state, bank);
}

std::vector<std::string> ProgramLibraryBankMenu(const AppState& state) {
    std::vector<std::string> entries;
    for (int b = 0; b < state.model.ProgramBankCount; ++b)
        entries.push_back("Program Bank &" + std::string(1, static_cast<char>('A' + b)));
    return entries;
}

// ---- The bank grid ----

std::vector<std::string> ProgramLibraryBankList(const AppState& state) {
    std::vector<std::string> entries = state.model.ProgramBankNames;
    for (int x = 1; x <= state.model.ExbBankCount; ++x)
        entries.push_back("Bank EXB-" + std::string(1, static_cast<char>('A' + x - 1)));
    entries.push_back("--------------");
    for (const std::string& name : state.ProgramCategoryNames) entries.push_back(Trimmed(name));
    return entries;
}

LibraryBankChoice ChooseLibraryBankEntry(const AppState& state, int index) {
    const std::vector<std::string> entries = ProgramLibraryBankList(state);
    const int count = static_cast<int>(entries.size());
    const int banks = state.model.ProgramBankCount;
    const int expansions = std::max(0, state.model.ExbBankCount);
    LibraryBankChoice choice;
    if (index < 0 || index >= count) return choice;
    if (index < banks || (index > banks && index <= banks + expansions)) {
        choice.kind = LibraryBankChoice::Kind::Bank;
        choice.bank = index;
        choice.caption = index == 0 ? "Bank A" : entries[static_cast<size_t>(index)];
    } else if (index >= count - 16) {
        choice.kind = LibraryBankChoice::Kind::Category;
        choice.category = index - count + 16;
    }
    return choice;
}

void AuditionProgram(AppState& state, int bank, int number) {
    const auto& store = state.EditorMemory.ProgramStore;
    if (bank < 0 || bank >= static_cast<int>(store.size()) || number < 0 || number > 127) return;
    const Bytes& record = store[static_cast<size_t>(bank)][static_cast<size_t>(number)];
    if (static_cast<long>(record.size()) != state.model.ProgramRecordSize) return;
    SendCurrentProgramDump(state, record);
}

void AddSelectionToLib(AppState& state, const std::vector<ItemPosition>& slots) {
    const auto& store = state.EditorMemory.ProgramStore;
    BusyPointer(state, true);
    for (const ItemPosition& slot : slots) {
        if (slot.bank < 0 || slot.bank >= static_cast<int>(store.size())) continue;
        const auto& bank = store[static_cast<size_t>(slot.bank)];
        if (slot.number < 0 || slot.number >= static_cast<int>(bank.size())) continue;
        AddProgramToLibrary(state, bank[static_cast<size_t>(slot.number)]);
    }
    BusyPointer(state, false);
    const int last = Library(state).LastOfferedCategory;
    if (!slots.empty() && last >= 0 && last <= 15) ShowProgramCategory(state, last);
}

std::string ProgramSlotText(const AppState& state, int bank, int slot) {
    const std::vector<CategoryListRow> rows = ProgramBankRows(state, bank);
    if (slot < 0 || slot >= static_cast<int>(rows.size())) return {};
    const CategoryListRow& row = rows[static_cast<size_t>(slot)];
    return row.position + ":" + Trimmed(row.name);
}

std::vector<int> WriteSelectionPrg(AppState& state, int a, int b, int bank, int firstSlot) {
    std::vector<int> written;
    if (a <= 0 || b <= 0) return written;
    if (bank < 0 || bank == state.model.GmBank() || firstSlot < 0 || firstSlot > 127)
        return written;
    const int low = std::min(a, b), high = std::max(a, b);
    const int s = firstSlot, e = std::min(127, s + (high - low));
    std::string text = "Replace : " + state.NewLine + ProgramSlotText(state, bank, s);
    if (e != s)
        text += state.NewLine + "   to " + state.NewLine + ProgramSlotText(state, bank, e);
    AskConfirmation(state, text + " ?", true, true, false);
    if (state.shell.YesNoAnswer != -1) return written;
    int slot = s;
    for (int row = low; row <= high && slot <= 127; ++row, ++slot) {
        const Bytes* item = ShownLibraryItem(state, row);
        if (!item) break;
        // The loopback stores the program in the bank as the instrument takes it.
        SendProgramDump(state, *item, bank, slot, true);
        written.push_back(slot);
    }
    return written;
}

// ---- The library grid ----

bool SendLibraryItem(AppState& state, int row) {
    const Bytes* found = ShownLibraryItem(state, row);
    if (!found || static_cast<long>(found->size()) != state.model.ProgramRecordSize) return false;
    const Bytes item = *found;
    const ItemPosition at = state.selection.CurrentProgramPosition;
    if (!Library(state).AutoWrite || at.bank == state.model.GmBank()) {
        state.EditorMemory.CurrentProgramRecord = item;
        SendCurrentProgramDump(state, item);
        return true;
    }
    auto& store = state.EditorMemory.ProgramStore;
    if (at.bank < 0 || at.bank >= static_cast<int>(store.size()) || at.number < 0 ||
        at.number > 127)
        return false;
    store[static_cast<size_t>(at.bank)][static_cast<size_t>(at.number)] = item;
    SendProgramDump(state, item, at.bank, at.number, true);
    return true;
}

bool CopyLibraryRows(AppState& state, int a, int b) {
    if (a <= 0 || b <= 0) return false;
    std::vector<Bytes> items;
    CopyLibraryItems(a, b, ShownList(state).Items(), items);
    if (items.empty()) return false;
    return CopyProgramsToClipboard(state, items) == static_cast<int>(items.size());
}

void PasteToLib(AppState& state) {
    const std::vector<Bytes> items = ProgramClipboardItems(state);
    if (items.empty()) return;
    for (const Bytes& item : items) AddProgramToLibrary(state, item);
    Library(state).LibraryChanged = 1;
}

void DeleteLibraryRowsOfShown(AppState& state, int a, int b) {
    if (a <= 0 || b <= 0) return;
    ProgramLibraryState& library = Library(state);
    library.LibraryChanged = 1;
    DeleteLibraryRows(a, b, ShownList(state).Edit());
    Tell(library, LibraryNotice::ShownList);
    Tell(library, LibraryNotice::Count, library.ShownCategory);
}

void CutLibraryRows(AppState& state, int a, int b) {
    // What the clipboard did not take is not deleted.
    if (CopyLibraryRows(state, a, b)) DeleteLibraryRowsOfShown(state, a, b);
}

void SortShownCategory(AppState& state) {
    ProgramLibraryState& library = Library(state);
    BusyPointer(state, true);
    SortLibraryItems(ShownList(state).Edit());
    BusyPointer(state, false);
    // A sorted library is a changed one: New and Load Library ask before dropping it.
    library.LibraryChanged = 1;
    Tell(library, LibraryNotice::ShownList);
}

bool ExchangeLibraryRows(AppState& state, int a, int b) {
    ProgramLibraryState& library = Library(state);
    LibraryItemList& list = ShownList(state);
    if (!list.At(a) || !list.At(b) || a == b) return false;
    if (!SwapLibraryRows(a, b, list.Edit(), library.LibraryChanged)) return false;
    Tell(library, LibraryNotice::ShownList);
    return true;
}

void changecategory(AppState& state, int row, int newCat) {
    if (newCat < 0 || newCat > 15) return;
    ProgramLibraryState& library = Library(state);
    const Bytes* found = ShownLibraryItem(state, row);
    const long byte = state.model.ProgramCategoryByte;
    if (!found || GetByte(*found, byte) == newCat) return;
    Bytes item = *found;
    DeleteLibraryRowsOfShown(state, row, row);
    SetByte(item, byte, newCat);
    const bool keep = library.AutoSorting;
    library.AutoSorting = true;
    AddProgramToLibrary(state, std::move(item));
    library.AutoSorting = keep;
}

void MoveRowsToCategory(AppState& state, int a, int b) {
    if (a <= 0 || b <= 0) return;
    ProgramLibraryState& library = Library(state);
    const bool keep = library.AutoSorting;
    library.AutoSorting = false;
    // Without the clipboard holding the rows, nothing may be cut nor pasted.
    if (CopyLibraryRows(state, a, b)) {
        DeleteLibraryRowsOfShown(state, a, b);
        ShowProgramCategory(state, library.MoveTargetCategory);
        PasteToLib(state);
    }
    library.AutoSorting = keep;
}

bool RenameLibraryItem(AppState& state, int category, int row, const Bytes& opened,
                       const std::string& text) {
    if (category < 0 || category > 15) return false;
    ProgramLibraryState& library = Library(state);
    LibraryItemList& list = library.ProgramLibrary[static_cast<size_t>(category)];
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

LibraryEditMenuState ProgramLibraryEditMenu(const AppState& state, int currentRow) {
    LibraryEditMenuState menu;
    const ProgramClipboardState& clipboard = state.clipboards.ProgramClipboard;
    menu.paste = clipboard.present != 0 && clipboard.count > 0;
    menu.pasteCaption = "&Paste" + ProgramClipboardCaption(state, -1);
    const ProgramLibraryState& library = state.library.program;
    menu.copy = currentRow > 0 &&
                library.ProgramLibrary[static_cast<size_t>(library.ShownCategory & 15)].Count() > 0;
    return menu;
}

std::pair<std::string, bool> AutoWriteCaption(const AppState& state) {
    const ItemPosition at = state.selection.CurrentProgramPosition;
    const int banks = state.model.ProgramBankCount;
    const std::string number = " Pr: " + ThreeDigits(at.number);
    if (at.bank == state.model.GmBank()) return {"Auto write to Bn: GM" + number, false};
    if (at.bank > banks)
        return {"Auto write to Bn: EXB-" + std::string(1, static_cast<char>(64 + at.bank - banks)) +
                    number,
                true};
    return {"Auto write to Bn: " + std::string(1, static_cast<char>(65 + at.bank)) + number, true};
}

// ---- The window's life ----

void LoadProgramLibraryWindow(AppState& state) {
    state.shell.KeepLoadedFlags.Lib_PRG = 1;
    ProgramLibraryState& library = Library(state);
    if (library.WindowLoaded) return;
    library.WindowLoaded = true;
    const std::string path = LibraryListPath(state, LibraryKind::Program);
    if (!path.empty()) ReadLibraryList(state, path, library.List);
}

void UnloadProgramLibraryWindow(AppState& state) {
    ProgramLibraryState& library = Library(state);
    if (!library.WindowLoaded) return;
    library.WindowLoaded = false;
    const std::string path = LibraryListPath(state, LibraryKind::Program);
    if (!path.empty()) WriteLibraryList(path, library.List);
}

}  // namespace qorvane
