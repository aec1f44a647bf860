/*
 * Keeps the off-line program and combination banks: loads, edits, sorts, saves and sends their
 * records through one set of functions that take the kind as a parameter. An entry counts as
 * present when its length equals the current model's record size, so deleting one means storing an
 * empty record. Edits change `entries` and leave `filed` alone; a successful load or save brings
 * the two level again, and a difference between them marks unsaved work. Bank files come in
 * through ReadPhantomBankFile and go out through MakePhantomBankFile, while other functions
 * exchange records with the editor's memory, the clipboards and the instrument.
 */
#include "library/phantom_banks.h"

#include <algorithm>
#include <cctype>

#include "app/app_state.h"
#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/files/save_dispatcher.h"
#include "core/files/sysex_file_header.h"
#include "core/global/clipboards.h"
#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "core/shared_helpers.h"
#include "core/shell/messages.h"
#include "library/program_library.h"

namespace qorvane {

namespace {

bool IsProgram(PhantomKind kind) { return kind == PhantomKind::Program; }

bool ValidBank(int bank) { return bank >= 0 && bank < PhantomBankCount; }
bool ValidEntry(int entry) { return entry >= 0 && entry < PhantomEntryCount; }

// Null for a bank outside 0-127, which callers must test before use. The pointer leads to the live
// bank, so a write through it is an edit at once, with no separate commit.
std::vector<Bytes>* BankEntries(AppState& state, PhantomKind kind, int bank) {
    if (!ValidBank(bank)) return nullptr;
    return &PhantomBanks(state, kind).entries[static_cast<size_t>(bank)];
}

// Length is the whole test; the content is not looked at. It follows the current model, so a
// record of another size reads as empty although its bytes are still stored.
bool Filled(const AppState& state, PhantomKind kind, const Bytes& record) {
    return static_cast<long>(record.size()) == PhantomRecordSize(state, kind);
}

Bytes InitialRecord(const AppState& state, PhantomKind kind) {
    return IsProgram(kind) ? MakeInitialProgram(state.model.ModelCode)
                           : MakeInitialCombination(state.model.ModelCode);
}

// Returned by reference: writing to it changes the editor's own memory, not a copy.
std::vector<std::vector<Bytes>>& MemoryStore(AppState& state, PhantomKind kind) {
    return IsProgram(kind) ? state.EditorMemory.ProgramStore
                           : state.EditorMemory.CombinationStore;
}

// The filled entries in entry order, the bank emptied, then `sorted` stored from entry 0 on.
void RefillInOrder(std::vector<Bytes>& entries, const std::vector<Bytes>& sorted) {
    // Clearing comes first because `sorted` may be shorter than the bank: records from entries
    // 10-14 move to 0-4, and without the clearing they would also stay at 10-14 as duplicates.
    // `sorted` must therefore be a separate copy, not a view of `entries`.
    for (Bytes& entry : entries) entry.clear();
    for (size_t i = 0; i < sorted.size() && i < entries.size(); ++i) entries[i] = sorted[i];
}

// Returns copies, so the caller can empty the bank and refill it from the result. Entries of a
// wrong length are left out and so do not survive a sort.
std::vector<Bytes> FilledEntries(const AppState& state, PhantomKind kind,
                                 const std::vector<Bytes>& entries) {
    std::vector<Bytes> filled;
    for (const Bytes& entry : entries)
        if (Filled(state, kind, entry)) filled.push_back(entry);
    return filled;
}

std::string FileNamePart(const std::string& path) {
    // Both separators are searched, so the last one of either sort ends the folder part; a path
    // without one is already a bare name.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

PhantomBankSet& PhantomBanks(AppState& state, PhantomKind kind) {
    return IsProgram(kind) ? state.library.phantom.PhantomProgramBanks
                           : state.library.phantom.PhantomCombinationBanks;
}

const PhantomBankSet& PhantomBanks(const AppState& state, PhantomKind kind) {
    return IsProgram(kind) ? state.library.phantom.PhantomProgramBanks
                           : state.library.phantom.PhantomCombinationBanks;
}

// ---- Entries ----

int PhantomRecordSize(const AppState& state, PhantomKind kind) {
    return IsProgram(kind) ? state.model.ProgramRecordSize : state.model.CombinationRecordSize;
}

long PhantomCategoryByte(PhantomKind kind) { return IsProgram(kind) ? 111 : 119; }

// The pointer aims into the bank itself, so storing to the same entry changes what it shows.
// Callers that modify or send the record take a copy first.
const Bytes* FilledPhantomEntry(const AppState& state, PhantomKind kind, int bank, int entry) {
    if (!ValidBank(bank) || !ValidEntry(entry)) return nullptr;
    const Bytes& record =
        PhantomBanks(state, kind).entries[static_cast<size_t>(bank)][static_cast<size_t>(entry)];
    return Filled(state, kind, record) ? &record : nullptr;
}

// The length is not checked here: an empty record erases the entry, and one of another size is
// kept but reads as empty through Filled. Callers that need a whole record test it beforehand.
// `filed` stays as it was, so the change shows in PhantomBankChanged.
void StorePhantomEntry(AppState& state, PhantomKind kind, int bank, int entry, Bytes record) {
    std::vector<Bytes>* entries = BankEntries(state, kind, bank);
    if (!entries || !ValidEntry(entry)) return;
    (*entries)[static_cast<size_t>(entry)] = std::move(record);
}

// The number is filled in for an empty entry too, so each grid row keeps its label while name and
// category stay blank.
PhantomRow PhantomRowOf(const AppState& state, PhantomKind kind, int bank, int entry) {
    PhantomRow row;
    row.number = (IsProgram(kind) ? "P" : "C") + ThreeDigits(entry);
    if (const Bytes* record = FilledPhantomEntry(state, kind, bank, entry)) {
        row.name = IsProgram(kind) ? GetProgramName(*record) : GetCombinationName(*record);
        const auto& names =
            IsProgram(kind) ? state.ProgramCategoryNames : state.CombinationCategoryNames;
        // The remainder keeps the index within 16 names whatever the byte holds: a byte of 35
        // shows category 3.
        row.category = names[static_cast<size_t>(GetByte(*record, PhantomCategoryByte(kind)) % 16)];
    }
    return row;
}

// ---- Labels ----

std::string InitialPhantomBankLabel(PhantomKind kind, int bank) {
    return (IsProgram(kind) ? "Program Bank " : "combi Bank ") + ThreeDigits(bank);
}

std::string FilePhantomBankLabel(int bank, const std::string& path) {
    std::string name = FileNamePart(path);
    // Four characters are cut whatever they are, so "Pads.tpb" gives "Pads", and a name without an
    // extension loses its own last four. The label still starts with the bank number and is never
    // empty, which lets PhantomBankLabel take an empty label to mean that no file is tied.
    name = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
    return ThreeDigits(bank) + " " + name;
}

std::string PhantomBankLabel(const AppState& state, PhantomKind kind, int bank) {
    if (!ValidBank(bank)) return {};
    const std::string& label = PhantomBanks(state, kind).labels[static_cast<size_t>(bank)];
    return label.empty() ? InitialPhantomBankLabel(kind, bank) : label;
}

// ---- Files ----

namespace {

// The length and function of the bank dump a phantom bank of the kind is saved as under ".syx".
long BankSysExSize(const ModelSetup& model, PhantomKind kind) {
    return IsProgram(kind) ? model.ProgramBankSysExSize : model.CombinationBankSysExSize;
}

int BankFunction(PhantomKind kind) {
    return IsProgram(kind) ? SysExFunction::ProgramDump : SysExFunction::CombiDump;
}

}  // namespace

// Tells the two forms apart by length alone, not by file name, then checks the frame of a dump
// before unpacking it. With 444-byte programs the raw form is 128 x 444 = 56,832 bytes; packed
// seven bytes into eight that is 64,951, and with eight bytes in front and one behind, 64,960. The
// result has exactly 128 records or is nothing at all, so a caller never sees half a bank.
std::optional<std::vector<Bytes>> ReadPhantomBankFile(std::string_view file, PhantomKind kind,
                                                      const ModelSetup& model) {
    const size_t size = static_cast<size_t>(IsProgram(kind) ? model.ProgramRecordSize
                                                            : model.CombinationRecordSize);
    const size_t rawLength = size * PhantomEntryCount;
    // A record size of zero would make the raw length zero as well, and an empty file would then
    // pass as a bank of 128 empty records.
    if (size == 0) return std::nullopt;
    Bytes unpacked;
    // A view into either `file` or `unpacked`, which is why `unpacked` is declared outside the
    // branch that fills it. The records built below are copies and outlive both.
    std::string_view raw;
    if (file.size() == rawLength) {
        raw = file;
    } else if (static_cast<long>(file.size()) == BankSysExSize(model, kind) && file.size() > 9 &&
               SysExDumpFrameReason(file, BankFunction(kind), 8).empty()) {
        // This family's header and function, three address bytes (not looked at: a bank dump of
        // the instrument carries its own bank number there), the packed bank, the closing F7.
        DeCodeDoziLargeData(file.substr(8, file.size() - 9), unpacked);
        // Too few bytes would leave the last records short, so the file is refused; surplus bytes
        // after the 128th record are cut off by the next line.
        if (unpacked.size() < rawLength) return std::nullopt;
        raw = std::string_view(unpacked).substr(0, rawLength);
    } else {
        return std::nullopt;
    }
    std::vector<Bytes> records;
    records.reserve(PhantomEntryCount);
    for (size_t k = 0; k < PhantomEntryCount; ++k) records.emplace_back(raw.substr(k * size, size));
    return records;
}

// Must name the same two lengths as PhantomBankLengthRefusal and ReadPhantomBankFile; if they
// drift apart, a file could be accepted here and then be refused without a fitting reason.
bool AcceptsPhantomBankLength(const AppState& state, PhantomKind kind, long length) {
    const long raw = static_cast<long>(PhantomRecordSize(state, kind)) * PhantomEntryCount;
    return length == raw || length == BankSysExSize(state.model, kind);
}

std::string PhantomBankLengthRefusal(const AppState& state, PhantomKind kind,
                                     const std::string& path) {
    const long raw = static_cast<long>(PhantomRecordSize(state, kind)) * PhantomEntryCount;
    return LengthRefusal(path, IsProgram(kind) ? "a program bank file" : "a combination bank file",
                         {raw, BankSysExSize(state.model, kind)});
}

namespace {

// Load_Phantom_Bank, saying through `told` whether the user was already told why a file was
// refused, so that a refusal gives one message, never two.
bool LoadPhantomBankFile(AppState& state, PhantomKind kind, const std::string& path, int bank,
                         bool& told) {
    std::vector<Bytes>* entries = BankEntries(state, kind, bank);
    if (!entries) return false;
    // The length is tested here as well because Load_Phantom_Bank comes straight to this point,
    // without the refusal check that LoadPhantomBankData makes first.
    std::optional<Bytes> file = ReadFileIfLength(
        path, [&](long length) { return AcceptsPhantomBankLength(state, kind, length); });
    if (!file) return false;
    std::optional<std::vector<Bytes>> records = ReadPhantomBankFile(*file, kind, state.model);
    if (!records) {
        // A frame reason makes sense just for a file of the dump's length. For any other failure
        // `why` stays empty and `told` stays false, which leaves the message to the caller.
        const std::string why =
            static_cast<long>(file->size()) == BankSysExSize(state.model, kind)
                ? SysExDumpFrameReason(*file, BankFunction(kind), 8)
                : std::string();
        if (!why.empty()) {
            ShowMessage(state, "The file " + path + " is not loaded: " + why + ".");
            told = true;
        }
        return false;
    }
    *entries = std::move(*records);
    // Copied after the new records are in place, so the bank reads as unchanged straight after
    // loading. Taken before the move, it would hold the old bank and mark the new one as edited.
    PhantomBanks(state, kind).filed[static_cast<size_t>(bank)] = *entries;
    return true;
}

}  // namespace

// `told` is dropped: the caller learns just success or failure and cannot see whether a message
// was shown. The bank's path and label are not touched here; LoadPhantomBankData sets them.
bool Load_Phantom_Bank(AppState& state, PhantomKind kind, const std::string& path, int bank) {
    bool told = false;
    return LoadPhantomBankFile(state, kind, path, bank, told);
}

// Compares contents instead of keeping a flag, so an edit that is undone by hand makes the bank
// unchanged again. A bank outside the range counts as unchanged.
bool PhantomBankChanged(const AppState& state, PhantomKind kind, int bank) {
    if (!ValidBank(bank)) return false;
    const PhantomBankSet& set = PhantomBanks(state, kind);
    return set.entries[static_cast<size_t>(bank)] != set.filed[static_cast<size_t>(bank)];
}

bool LoadPhantomBankData(AppState& state, PhantomKind kind, int bank,
                         const FileNameChooser& chooseOpenName) {
    if (!ValidBank(bank)) return false;
    PhantomBankSet& set = PhantomBanks(state, kind);
    // Leaves the loop in two ways: the chooser returns false, or a file loads. Each refusal shows
    // one message and asks again with an empty path, the bank still holding what it had.
    for (;;) {
        std::string path;
        if (!chooseOpenName(path)) return false;
        // Both kinds test the length before the bank is tied to the file, so a refused file
        // never names the bank; the user is told why before the dialog comes again.
        const std::string refusal = PhantomBankLengthRefusal(state, kind, path);
        if (!refusal.empty()) {
            ShowMessage(state, refusal);
            continue;
        }
        bool told = false;
        // Path and label are set after the load succeeds, so a failure here keeps the bank tied to
        // its earlier file.
        if (LoadPhantomBankFile(state, kind, path, bank, told)) {
            set.files[static_cast<size_t>(bank)] = path;
            set.labels[static_cast<size_t>(bank)] = FilePhantomBankLabel(bank, path);
            return true;
        }
        // A file that changed or could not be read after its length was taken.
        if (!told) ShowMessage(state, "The file " + path + " cannot be read.");
    }
}

// Gaps must be filled because the file has no entry numbers: a record's place is its index times
// the record size, and skipping an empty entry would shift the ones after it. The bank itself is
// not changed; its empty entries stay empty.
Bytes MakePhantomBankFile(const AppState& state, PhantomKind kind, int bank) {
    Bytes content;
    if (!ValidBank(bank)) return content;
    const Bytes initial = InitialRecord(state, kind);
    for (const Bytes& entry : PhantomBanks(state, kind).entries[static_cast<size_t>(bank)])
        content += Filled(state, kind, entry) ? entry : initial;
    return content;
}

bool SavePhantomBankData(AppState& state, PhantomKind kind, int bank,
                         const FileNameChooser& chooseSaveName) {
    if (!ValidBank(bank)) return false;
    PhantomBankSet& set = PhantomBanks(state, kind);
    // The current path serves as the proposal and is then overwritten by the chooser; it is a
    // copy, so cancelling leaves the stored path alone.
    std::string path = set.files[static_cast<size_t>(bank)];
    if (!chooseSaveName(path)) return false;
    Bytes content = MakePhantomBankFile(state, kind, bank);
    // The chosen name decides the form when saving, whereas loading goes by length.
    if (IsSysExFileName(path)) {
        std::optional<Bytes> wrapped = SysExFileContent(
            state, IsProgram(kind) ? SaveProgramBank : SaveCombinationBank, content);
        if (wrapped) content = std::move(*wrapped);
    }
    // A save that did not reach the disk leaves the bank tied to what it was.
    if (!WriteWholeFile(state, path, content)) return false;
    set.files[static_cast<size_t>(bank)] = path;
    set.labels[static_cast<size_t>(bank)] = FilePhantomBankLabel(bank, path);
    // Takes the entries, not the written content: the file has initial records where the bank has
    // gaps, and comparing against those would mark a bank with gaps as changed right after saving.
    set.filed[static_cast<size_t>(bank)] = set.entries[static_cast<size_t>(bank)];
    return true;
}

// ---- Bank operations ----

bool SortPhantomBankByName(AppState& state, PhantomKind kind, int bank) {
    std::vector<Bytes>* entries = BankEntries(state, kind, bank);
    if (!entries) return false;
    // Names are checked on this copy before anything is written, so a refusal leaves the bank
    // exactly as it was, gaps included.
    const std::vector<Bytes> filled = FilledEntries(state, kind, *entries);
    for (const Bytes& record : filled) {
        if (record.substr(0, 16).find('\0') != std::string::npos) {
            ShowMessage(state, "Invalid character in one of names.\nCannot sort this bank");
            return false;
        }
    }
    std::vector<Bytes> sorted;
    bool done = true;
    SortCollectionByName(filled, sorted, "S", done);
    RefillInOrder(*entries, sorted);
    return true;
}

// Works on copies of the filled entries and packs the result from entry 0, so gaps collect at the
// end of the bank. There is no name check here, since names play no part in the order.
void SortPhantomBankByByte(AppState& state, PhantomKind kind, int bank, long position) {
    std::vector<Bytes>* entries = BankEntries(state, kind, bank);
    if (!entries) return;
    std::vector<Bytes> sorted;
    SortCollectionByByte(FilledEntries(state, kind, *entries), sorted, position);
    RefillInOrder(*entries, sorted);
}

bool RenamePhantomEntry(AppState& state, PhantomKind kind, int bank, int row,
                        const std::string& text) {
    if (!FilledPhantomEntry(state, kind, bank, row)) return false;
    // Cut first, then padded with spaces to exactly 16, so the old name is wholly covered: "Pad"
    // becomes three letters and 13 spaces, with no remains of a longer name behind it.
    std::string name = text.substr(0, std::min<size_t>(text.size(), 16));
    name.resize(16, ' ');
    PutSpan(PhantomBanks(state, kind).entries[static_cast<size_t>(bank)][static_cast<size_t>(row)],
            1, name);
    return true;
}

bool CopyPhantomRows(AppState& state, PhantomKind kind, int bank, int row, int selectionEnd) {
    if (!ValidBank(bank) || row < 0) return false;
    // Selecting upwards or downwards gives the same range: row 10 with end 7 copies rows 7-10.
    // Ends outside the bank are clamped to 0 and 127.
    const int low = std::max(0, std::min(row, selectionEnd));
    const int high = std::min(PhantomEntryCount - 1, std::max(row, selectionEnd));
    // The filled entries of the range go into slots 0, 1, 2 ... in order, so every slot up to
    // the count holds a whole record: a slot left open for an empty row would paste back
    // whatever an earlier copy left there.
    std::vector<Bytes> records;
    for (int r = low; r <= high; ++r)
        if (const Bytes* record = FilledPhantomEntry(state, kind, bank, r)) records.push_back(*record);
    if (records.empty()) return false;
    const int stored = IsProgram(kind) ? CopyProgramsToClipboard(state, records)
                                       : CopyCombinationsToClipboard(state, records);
    // Success means that the clipboard took as many records as were collected, so a smaller count
    // is reported as false.
    return stored == static_cast<int>(records.size());
}

// Overwrites whatever the target rows hold, unlike DropPhantomRecords, which stops before a filled
// entry. The items are copied out of the clipboard, so it can be pasted again.
int PastePhantomEntries(AppState& state, PhantomKind kind, int bank, int row) {
    if (!ValidBank(bank) || !ValidEntry(row)) return 0;
    std::vector<Bytes> items;
    if (IsProgram(kind)) {
        const ProgramClipboardState& clip = state.clipboards.ProgramClipboard;
        if (clip.present == 0) return 0;
        for (int i = 0; i < clip.count; ++i) items.push_back(clip.items[static_cast<size_t>(i)]);
    } else {
        // Only the combinations: the programs of their timbres stay in the clipboard.
        const CombinationClipboardState& clip = state.clipboards.CombinationClipboard;
        if (clip.present == 0) return 0;
        for (int i = 0; i < clip.count; ++i)
            items.push_back(clip.items[static_cast<size_t>(i)].record);
    }
    int placed = 0;
    // Items that would pass the end of the bank are left out: five items pasted at row 126 fill
    // 126 and 127, and the result is 2.
    for (size_t i = 0; i < items.size() && row + static_cast<int>(i) < PhantomEntryCount; ++i) {
        StorePhantomEntry(state, kind, bank, row + static_cast<int>(i), items[i]);
        ++placed;
    }
    return placed;
}

// Leaves a gap; the entries after it keep their numbers.
void DeletePhantomEntry(AppState& state, PhantomKind kind, int bank, int row) {
    StorePhantomEntry(state, kind, bank, row, Bytes());
}

void InsertInitialPhantomEntries(AppState& state, PhantomKind kind, int bank) {
    std::vector<Bytes>* entries = BankEntries(state, kind, bank);
    if (!entries) return;
    const Bytes initial = InitialRecord(state, kind);
    for (Bytes& entry : *entries)
        if (!Filled(state, kind, entry)) entry = initial;
}

// Empties the entries but keeps the bank's path, label and `filed` copy, so a bank that was loaded
// from a file then counts as changed and is still offered its old file name on saving.
void ClearPhantomBank(AppState& state, PhantomKind kind, int bank) {
    std::vector<Bytes>* entries = BankEntries(state, kind, bank);
    if (!entries) return;
    for (Bytes& entry : *entries) entry.clear();
}

void MovePhantomEntry(AppState& state, PhantomKind kind, int bank, int source, int target) {
    std::vector<Bytes>* entries = BankEntries(state, kind, bank);
    if (!entries || !ValidEntry(source) || !ValidEntry(target) || source == target) return;
    auto first = entries->begin();
    // The rotation moves one entry and shifts those between by one. From 2 to 5, entries 3, 4, 5
    // become 2, 3, 4 and the old 2 lands on 5; from 5 to 2, entries 2, 3, 4 become 3, 4, 5. Empty
    // entries move like filled ones.
    if (source < target)
        std::rotate(first + source, first + source + 1, first + target + 1);
    else
        std::rotate(first + target, first + source, first + source + 1);
}

bool ChangePhantomCategory(AppState& state, PhantomKind kind, int bank, int row, int category) {
    const Bytes* found = FilledPhantomEntry(state, kind, bank, row);
    if (!found || category < 0 || category > 15) return false;
    const long at = PhantomCategoryByte(kind);
    // The whole byte is compared, not its remainder by 16: a byte of 35 is displayed as category
    // 3, yet choosing 3 still counts as a change and writes 3.
    if (GetByte(*found, at) == category) return false;
    Bytes record = *found;
    SetByte(record, at, category);
    StorePhantomEntry(state, kind, bank, row, std::move(record));
    return true;
}

// Replaces the whole bank: cells missing from a shorter memory bank become empty entries instead
// of keeping old records. `filed` is not updated, so the bank counts as changed wherever it now
// differs from its last file.
void LoadPhantomFromMemoryBank(AppState& state, PhantomKind kind, int bank, int memoryBank) {
    std::vector<Bytes>* entries = BankEntries(state, kind, bank);
    const auto& store = MemoryStore(state, kind);
    if (!entries || memoryBank < 0 || memoryBank >= static_cast<int>(store.size())) return;
    const std::vector<Bytes>& source = store[static_cast<size_t>(memoryBank)];
    for (size_t i = 0; i < entries->size(); ++i)
        (*entries)[i] = i < source.size() ? source[i] : Bytes();
}

int CopyPhantomToMemoryBank(AppState& state, PhantomKind kind, int bank, int memoryBank) {
    std::vector<Bytes>* entries = BankEntries(state, kind, bank);
    auto& store = MemoryStore(state, kind);
    if (!entries || memoryBank < 0 || memoryBank >= static_cast<int>(store.size())) return 0;
    std::vector<Bytes>& target = store[static_cast<size_t>(memoryBank)];
    int copied = 0;
    for (size_t i = 0; i < entries->size() && i < target.size(); ++i) {
        // An empty entry leaves the memory cell as it is, so copying a partly filled bank merges
        // it into memory instead of replacing the bank there.
        if (!Filled(state, kind, (*entries)[i])) continue;
        target[i] = (*entries)[i];
        ++copied;
    }
    // The grid is redrawn once after the loop, and not at all when nothing was copied.
    if (copied > 0)
        Hooks::Call(IsProgram(kind) ? state.hooks.RefreshProgramBankGrid
                                    : state.hooks.RefreshCombinationBankGrid,
                    state, memoryBank);
    return copied;
}

// Writes over entries from 0 on, filled or not; entries past the end of the list keep their
// records. A bank outside the range is ignored by StorePhantomEntry.
void TakeTopOffspring(AppState& state, int bank) {
    const std::vector<Bytes> top = state.tools.genetics.TopOffspringRecords;
    for (size_t i = 0; i < top.size() && i < PhantomEntryCount; ++i)
        StorePhantomEntry(state, PhantomKind::Program, bank, static_cast<int>(i), top[i]);
}

// The starting row is written even when it is filled; just the rows after it are protected. Three
// records dropped on row 10 with row 12 filled go into 10 and 11, and the result is 11. A record
// of the wrong size is skipped without using up a row.
int DropPhantomRecords(AppState& state, PhantomKind kind, int bank, int row,
                       const std::vector<Bytes>& records) {
    if (!ValidBank(bank) || !ValidEntry(row)) return -1;
    int last = -1;
    for (const Bytes& record : records) {
        if (!Filled(state, kind, record)) continue;  // a program dropped on combinations
        StorePhantomEntry(state, kind, bank, row, record);
        last = row;
        // Tested after each store and before moving on, so `row` stays within the bank and the
        // next store goes to a row without a whole record.
        if (row == PhantomEntryCount - 1 || FilledPhantomEntry(state, kind, bank, row + 1)) break;
        ++row;
    }
    return last;
}

// Replaces whatever the row holds. The record comes from the editor's builder hook, and without
// that hook, or when it returns a record of the wrong size, the row stays as it was.
bool AddCurrentToPhantom(AppState& state, PhantomKind kind, int bank, int row) {
    if (!ValidBank(bank) || !ValidEntry(row)) return false;
    const auto& build =
        IsProgram(kind) ? state.hooks.BuildProgramRecord : state.hooks.BuildCombinationRecord;
    if (!build) return false;
    Bytes record = build(state);
    if (!Filled(state, kind, record)) return false;
    StorePhantomEntry(state, kind, bank, row, std::move(record));
    return true;
}

// ---- Sending ----

std::pair<std::string, bool> PhantomAutoWriteCaption(const AppState& state, PhantomKind kind) {
    if (IsProgram(kind)) return AutoWriteCaption(state);
    const ItemPosition at = state.selection.CurrentCombinationPosition;
    const int banks = state.model.CombinationBankCount;
    // Banks past the internal ones restart at A under the EXB prefix: with four internal banks,
    // bank 5 is "EXB-B". A negative bank is shown as A.
    const std::string bank = at.bank < banks
                                 ? std::string(1, static_cast<char>('A' + std::max(0, at.bank)))
                                 : "EXB-" + std::string(1, static_cast<char>('A' + at.bank - banks));
    return {"Auto write to Bn: " + bank + " Cb: " + ThreeDigits(at.number), true};
}

// Audition replaces the current item and sends it as such; auto write stores the record at the
// current position in the editor's memory and sends it to that position. Auto write falls back to
// audition when the position lies outside the store and, for programs, when it is in the GM bank.
bool SendPhantomEntry(AppState& state, PhantomKind kind, int bank, int row, bool autoWrite) {
    const Bytes* found = FilledPhantomEntry(state, kind, bank, row);
    if (!found) return false;
    // Copied because the state is modified and handed on to the send functions while the record is
    // still in use.
    const Bytes item = *found;
    if (IsProgram(kind)) {
        const ItemPosition at = state.selection.CurrentProgramPosition;
        auto& store = state.EditorMemory.ProgramStore;
        if (!autoWrite || at.bank == state.model.GmBank() || at.bank < 0 ||
            at.bank >= static_cast<int>(store.size()) || at.number < 0 || at.number > 127) {
            state.EditorMemory.CurrentProgramRecord = item;
            SendCurrentProgramDump(state, item);
        } else {
            store[static_cast<size_t>(at.bank)][static_cast<size_t>(at.number)] = item;
            SendProgramDump(state, item, at.bank, at.number, true);
        }
    } else {
        const ItemPosition at = state.selection.CurrentCombinationPosition;
        auto& store = state.EditorMemory.CombinationStore;
        if (!autoWrite || at.bank < 0 || at.bank >= static_cast<int>(store.size()) ||
            at.number < 0 || at.number > 127) {
            state.EditorMemory.CurrentCombinationRecord = item;
            SendCurrentCombiDump(state, item);
        } else {
            store[static_cast<size_t>(at.bank)][static_cast<size_t>(at.number)] = item;
            SendCombiDump(state, item, at.bank, at.number, true);
        }
    }
    return true;
}

void PhantomAllNotesOff(AppState& state) {
    // The keyboard note player's panic key: All Notes Off on every channel.
    Hooks::Call(state.hooks.KeyboardPlayerKeyDown, state, 32);
}

// ---- Menus ----

PhantomCommand PhantomShortcutCommand(int key) {
    // std::tolower is defined for unsigned char values and EOF, so other key codes must be turned
    // away before the call.
    if (key < 0 || key > 255) return PhantomCommand::None;
    switch (std::tolower(key)) {
        case 'o': return PhantomCommand::LoadBank;
        case 's': return PhantomCommand::SaveBank;
        case 'c': return PhantomCommand::Copy;
        case 'v': return PhantomCommand::Paste;
        case 'n': return PhantomCommand::Rename;
        case 46: return PhantomCommand::Delete;
        default: return PhantomCommand::None;
    }
}

// Entries follow bank order, so an entry's index is its bank number. The ampersand makes the
// letter the menu's access key.
std::vector<std::string> PhantomMemoryBankMenu(const AppState& state, PhantomKind kind) {
    std::vector<std::string> entries;
    const int count =
        IsProgram(kind) ? state.model.ProgramBankCount : state.model.CombinationBankCount;
    for (int b = 0; b < count; ++b)
        entries.push_back((IsProgram(kind) ? "Program Bank &" : "Combi Bank &") +
                          std::string(1, static_cast<char>('A' + b)));
    return entries;
}

std::string PhantomPasteCaption(const AppState& state, PhantomKind kind) {
    return "Paste" + (IsProgram(kind) ? ProgramClipboardCaption(state, -1)
                                      : CombinationClipboardCaption(state, -1));
}

// Both conditions matter: a clipboard marked present with a count of zero would let Paste run and
// place nothing.
bool PhantomClipboardHolds(const AppState& state, PhantomKind kind) {
    return IsProgram(kind) ? state.clipboards.ProgramClipboard.present != 0 &&
                                 state.clipboards.ProgramClipboard.count > 0
                           : state.clipboards.CombinationClipboard.present != 0 &&
                                 state.clipboards.CombinationClipboard.count > 0;
}

}  // namespace qorvane
