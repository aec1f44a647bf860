/*
 * Fills, reads and edits documents that have the same shape as the editor's memory, a
 * `SynthMemory`. Block data is split into one cell per record when stored and joined again when
 * read out, while single items are copied and pasted cell by cell. Storing a part also sets its
 * present flag and, for kits and patterns, the last number, which later joins use to know how much
 * to write. Programs and combinations are converted between the document's layout and the model's
 * when copied or pasted singly; kits and patterns are kept as given. The document set holds three
 * such memories and tracks changes by their address.
 */
#include "library/trm_documents.h"

#include <algorithm>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/files/file_writer.h"
#include "core/files/working_data_files.h"
#include "core/model/initial_records.h"
#include "core/model/model_layouts.h"
#include "core/shell/program_folder.h"
#include "library/all_data_file.h"

namespace qorvane {

namespace {

constexpr int BankRecords = 128;
constexpr size_t RecentFilesKept = 10;

// Callers that address a whole bank pass number 0 and 1 slot, which leaves only the bank to be
// tested.
bool InStore(int bank, int number, int slots) {
    return bank >= 0 && bank < SynthMemory::BankSlots && number >= 0 && number < slots;
}

// Records first..first+count-1 of `data` into the cells from `firstCell`, `size` bytes each.
void SplitRecords(std::vector<Bytes>& cells, int firstCell, const Bytes& data, int count,
                  long size) {
    // `GetSpan` counts positions from 1, hence the 1 added to the offset: with records of 444
    // bytes, record 2 starts at 889. The loop also ends at the last cell, so a count too large
    // cannot write past the store.
    for (int i = 0; i < count && firstCell + i < static_cast<int>(cells.size()); ++i)
        cells[static_cast<size_t>(firstCell + i)] = GetSpan(data, 1 + i * size, size);
}

// Cells from `firstCell` joined, each exactly `size` bytes (an empty or odd cell cut or filled
// with zeros), so that a file always holds whole records.
Bytes JoinCells(const std::vector<Bytes>& cells, int firstCell, int count, long size) {
    Bytes out;
    // A negative count is taken as 0, because converted to `size_t` it would ask for an enormous
    // reserve and throw.
    out.reserve(static_cast<size_t>(std::max(count, 0)) * static_cast<size_t>(size));
    for (int i = 0; i < count && firstCell + i < static_cast<int>(cells.size()); ++i) {
        // The span cuts a cell that is too long and `resize` fills one that is too short. Skipping
        // an odd cell instead would shift every later record in the file.
        Bytes record = GetSpan(cells[static_cast<size_t>(firstCell + i)], 1, size);
        record.resize(static_cast<size_t>(size), '\0');
        out += record;
    }
    return out;
}

}  // namespace

// The slots start from `MakeEmptyTrmDocument`, so their lengths are zero and not the defaults of
// `SynthMemory`.
TrmDocumentSet::TrmDocumentSet() {
    for (SynthMemory& slot : slots_) slot = MakeEmptyTrmDocument();
}

SynthMemory& TrmDocumentSet::operator[](int index) {
    // Index -1 is slot 0, index 1 is slot 2, and 0 or any other value is slot 1, so no index can
    // reach outside the array. The const version must keep the same mapping.
    return index == 1 ? slots_[2] : index == -1 ? slots_[0] : slots_[1];
}

const SynthMemory& TrmDocumentSet::operator[](int index) const {
    return index == 1 ? slots_[2] : index == -1 ? slots_[0] : slots_[1];
}

bool TrmDocumentSet::Changed(int index) const {
    return Changed((*this)[index]);
}

// The document is recognised by its address, so a copy of a slot, or any memory outside the set,
// counts as unchanged. The search starts at 1: slot 0, reached by index -1, is never reported as
// changed.
bool TrmDocumentSet::Changed(const SynthMemory& document) const {
    for (size_t i = 1; i < slots_.size(); ++i)
        if (&document == &slots_[i]) return changed_[i];
    return false;
}

// Follows the same rule as `Changed`: a note about slot 0 or about a memory outside the set is
// dropped without a sign.
void TrmDocumentSet::NoteChanged(const SynthMemory& document, bool changed) {
    for (size_t i = 1; i < slots_.size(); ++i)
        if (&document == &slots_[i]) changed_[i] = changed;
}

// Zero lengths stand for sizes not yet known. The paste functions compare the record length with
// the wide size, so a document still at zero is treated as narrow.
SynthMemory MakeEmptyTrmDocument() {
    SynthMemory document;
    document.ProgramBankLength = 0;
    document.ProgramRecordLength = 0;
    document.CombinationBankLength = 0;
    document.CombinationRecordLength = 0;
    document.DrumKitBlockLength = 0;
    document.PatternBlockLength = 0;
    document.GlobalLength = 0;
    return document;
}

// ---- Storing ----

bool StoreTrmProgramBank(const AppState& state, SynthMemory& document, int bank,
                         const Bytes& data) {
    if (!InStore(bank, 0, 1)) return false;
    // The editor's record length decides where the data is split. It is then kept in the document,
    // one value for all its program banks, and `PasteTrmProgram` picks the layout from it.
    const long size = state.EditorMemory.ProgramRecordLength;
    SplitRecords(document.ProgramStore[static_cast<size_t>(bank)], 0, data, BankRecords, size);
    document.ProgramRecordLength = size;
    document.ProgramBankPresent[static_cast<size_t>(bank)] = true;
    // Zero marks the bank as not short. A count left from an earlier short bank would otherwise
    // still apply to the data just stored.
    document.ShortProgramBankRecords[static_cast<size_t>(bank)] = 0;
    return true;
}

bool StoreTrmCombinationBank(const AppState& state, SynthMemory& document, int bank,
                             const Bytes& data) {
    if (!InStore(bank, 0, 1)) return false;
    // Combinations have their own record length, present flags and short counts, so storing them
    // leaves the program side untouched.
    const long size = state.EditorMemory.CombinationRecordLength;
    SplitRecords(document.CombinationStore[static_cast<size_t>(bank)], 0, data, BankRecords,
                 size);
    document.CombinationRecordLength = size;
    document.CombinationBankPresent[static_cast<size_t>(bank)] = true;
    document.ShortCombinationBankRecords[static_cast<size_t>(bank)] = 0;
    return true;
}

void StoreTrmDrumKits(const AppState& state, SynthMemory& document, const Bytes& data, int last) {
    // `last` is a number, not a count: 23 means 24 kits. It is limited before use so that
    // `LastUserKit` never names a kit beyond the store.
    last = std::min(last, SynthMemory::DrumKitSlots - 1);
    SplitRecords(document.DrumKitStore, 0, data, last + 1, state.model.DrumKitRecordSize);
    document.LastUserKit = last;
    document.DrumKitsPresent = true;
}

void StoreTrmPatterns(const AppState& state, SynthMemory& document, const Bytes& data, int last) {
    const int first = state.model.FirstUserPattern;
    // `last` counts from the first user pattern, not from cell 0. If 5 of 20 cells came before the
    // user patterns, the highest value would be 20 - 5 - 1 = 14, which is cell 19.
    last = std::min(last, SynthMemory::PatternSlots - first - 1);
    // Record 0 of the data goes to the first user cell; the cells before it keep their contents.
    SplitRecords(document.PatternStore, first, data, last + 1, state.model.PatternRecordSize);
    document.LastUserPattern = last;
    document.PatternsPresent = true;
}

bool StoreTrmGlobal(AppState& state, SynthMemory& document, const Bytes& data) {
    Bytes fitted = FitGlobalRecord(state, data);
    // The fitted record must have exactly the model's length. The test comes before any
    // assignment, so a refusal leaves the old global and its flag in place.
    if (static_cast<long>(fitted.size()) != state.model.GlobalLength) return false;
    document.GlobalRecord = std::move(fitted);
    document.GlobalPresent = true;
    return true;
}

// ---- Joining ----

Bytes JoinTrmProgramBank(const AppState& state, const SynthMemory& document, int bank) {
    // A bank outside the store gives empty bytes. The present flag is not asked, so a caller that
    // must tell a stored bank from an unused one has to look at it first.
    if (!InStore(bank, 0, 1)) return {};
    return JoinBankRecords(document.ProgramStore[static_cast<size_t>(bank)],
                           state.model.ProgramRecordSize, MakeInitialProgram());
}

Bytes JoinTrmCombinationBank(const AppState& state, const SynthMemory& document, int bank) {
    if (!InStore(bank, 0, 1)) return {};
    return JoinBankRecords(document.CombinationStore[static_cast<size_t>(bank)],
                           state.model.CombinationRecordSize, MakeInitialCombination());
}

Bytes JoinTrmDrumKits(const AppState& state, const SynthMemory& document) {
    // A `LastUserKit` of -1 gives a count of 0 and so an empty block.
    return JoinCells(document.DrumKitStore, 0, document.LastUserKit + 1,
                     state.model.DrumKitRecordSize);
}

Bytes JoinTrmPatterns(const AppState& state, const SynthMemory& document) {
    // Starts at the first user cell, the mirror of `StoreTrmPatterns`, so a block stored and
    // joined again keeps its order.
    return JoinCells(document.PatternStore, state.model.FirstUserPattern,
                     document.LastUserPattern + 1, state.model.PatternRecordSize);
}

Bytes GetTrmGlobalData(const SynthMemory& document) { return document.GlobalRecord; }

// ---- Single items ----

Bytes CopyTrmProgram(const AppState& state, const SynthMemory& document, int bank, int number) {
    if (!InStore(bank, number, SynthMemory::ProgramSlots)) return {};
    Bytes record;
    // The cell may be in another layout than the current model's, so the copy is converted to the
    // model's; the document's own cell is not changed.
    ConvertProgramRecordLayout(state.model.ModelCode,
                               document.ProgramStore[static_cast<size_t>(bank)]
                                                    [static_cast<size_t>(number)],
                               record);
    return record;
}

Bytes CopyTrmCombination(const AppState& state, const SynthMemory& document, int bank,
                         int number) {
    if (!InStore(bank, number, SynthMemory::CombinationSlots)) return {};
    Bytes record;
    ConvertCombinationRecordLayout(state.model.ModelCode,
                                   document.CombinationStore[static_cast<size_t>(bank)]
                                                            [static_cast<size_t>(number)],
                                   record);
    return record;
}

bool PasteTrmProgram(SynthMemory& document, int bank, int number, const Bytes& record) {
    if (!InStore(bank, number, SynthMemory::ProgramSlots)) return false;
    Bytes fitted;
    // Here the conversion runs the other way, into the document's layout: code 80 for wide
    // records, 99 for all else. Mixing layouts within one document would break the fixed record
    // size that its banks are joined with.
    ConvertProgramRecordLayout(document.ProgramRecordLength == WideProgramRecordSize ? 80 : 99,
                               record, fitted);
    // An empty result means the record could not be converted. Returning here keeps the program
    // that was in the cell.
    if (fitted.empty()) return false;
    document.ProgramStore[static_cast<size_t>(bank)][static_cast<size_t>(number)] =
        std::move(fitted);
    return true;
}

bool PasteTrmCombination(SynthMemory& document, int bank, int number, const Bytes& record) {
    if (!InStore(bank, number, SynthMemory::CombinationSlots)) return false;
    Bytes fitted;
    // The layout is chosen from the combination record length, independently of the program one.
    ConvertCombinationRecordLayout(
        document.CombinationRecordLength == WideCombinationRecordSize ? 80 : 99, record, fitted);
    if (fitted.empty()) return false;
    document.CombinationStore[static_cast<size_t>(bank)][static_cast<size_t>(number)] =
        std::move(fitted);
    return true;
}

Bytes GetTrmDrumKit(const SynthMemory& document, int kit) {
    // A kit is given only when the document has kits at all. The number is checked against the
    // store's size, not against `LastUserKit`.
    if (!document.DrumKitsPresent || kit < 0 || kit >= SynthMemory::DrumKitSlots) return {};
    return document.DrumKitStore[static_cast<size_t>(kit)];
}

bool PutTrmDrumKit(SynthMemory& document, int kit, const Bytes& record) {
    if (!document.DrumKitsPresent || kit < 0 || kit >= SynthMemory::DrumKitSlots) return false;
    // The record is stored at whatever length it has; `JoinCells` brings it to the record size
    // when the kits are written out.
    document.DrumKitStore[static_cast<size_t>(kit)] = record;
    return true;
}

Bytes GetTrmPattern(const AppState& state, const SynthMemory& document, int row) {
    int cell = state.model.FirstUserPattern + row;
    // `row` is tested by itself, since a negative one can still give a valid cell: with the first
    // user pattern at 5, row -2 would be cell 3, which is no user pattern.
    if (!document.PatternsPresent || row < 0 || cell >= SynthMemory::PatternSlots) return {};
    return document.PatternStore[static_cast<size_t>(cell)];
}

bool PutTrmPattern(const AppState& state, SynthMemory& document, int row, const Bytes& record) {
    int cell = state.model.FirstUserPattern + row;
    // The same limits as in `GetTrmPattern`, so a row that can be read can also be written.
    if (!document.PatternsPresent || row < 0 || cell >= SynthMemory::PatternSlots) return false;
    document.PatternStore[static_cast<size_t>(cell)] = record;
    return true;
}

// ---- Taking from another memory ----

void TakeEditorProgramBank(const SynthMemory& source, SynthMemory& document, int sourceBank,
                           int targetBank) {
    // Both banks are tested before anything is copied, and a bad one ends the call without a
    // result to tell it. The records are copied as they are, with no change of layout.
    if (!InStore(sourceBank, 0, 1) || !InStore(targetBank, 0, 1)) return;
    auto& target = document.ProgramStore[static_cast<size_t>(targetBank)];
    const auto& from = source.ProgramStore[static_cast<size_t>(sourceBank)];
    std::copy_n(from.begin(), BankRecords, target.begin());
    document.ProgramBankPresent[static_cast<size_t>(targetBank)] = true;
    document.ShortProgramBankRecords[static_cast<size_t>(targetBank)] = 0;
}

void TakeEditorCombinationBank(const SynthMemory& source, SynthMemory& document, int sourceBank,
                               int targetBank) {
    if (!InStore(sourceBank, 0, 1) || !InStore(targetBank, 0, 1)) return;
    auto& target = document.CombinationStore[static_cast<size_t>(targetBank)];
    const auto& from = source.CombinationStore[static_cast<size_t>(sourceBank)];
    std::copy_n(from.begin(), BankRecords, target.begin());
    document.CombinationBankPresent[static_cast<size_t>(targetBank)] = true;
    document.ShortCombinationBankRecords[static_cast<size_t>(targetBank)] = 0;
}

void TakeEditorDrumKits(const SynthMemory& source, SynthMemory& document, int last) {
    // The limit keeps the copy of last + 1 kits inside both stores, which have the same number of
    // slots.
    last = std::min(last, SynthMemory::DrumKitSlots - 1);
    std::copy_n(source.DrumKitStore.begin(), last + 1, document.DrumKitStore.begin());
    document.LastUserKit = last;
    document.DrumKitsPresent = true;
}

void TakeEditorPatterns(const AppState& state, const SynthMemory& source, SynthMemory& document,
                        int last) {
    const int first = state.model.FirstUserPattern;
    last = std::min(last, SynthMemory::PatternSlots - first - 1);
    // Source and target use the same offset, so a pattern keeps its number and the cells before
    // the user patterns are not touched.
    std::copy_n(source.PatternStore.begin() + first, last + 1,
                document.PatternStore.begin() + first);
    document.LastUserPattern = last;
    document.PatternsPresent = true;
}

void TakeEditorGlobal(const SynthMemory& source, SynthMemory& document) {
    document.GlobalRecord = source.GlobalRecord;
    document.GlobalPresent = true;
}

void TakeAllEditorBanks(const AppState& state, SynthMemory& document) {
    const ModelSetup& m = state.model;
    // The whole memory is copied first, because this assignment also replaces the present flags;
    // setting them earlier would be lost. The flags below are only switched on, so one already set
    // in the editor's memory stays set.
    document = state.EditorMemory;
    auto set = [](std::array<bool, SynthMemory::BankSlots>& flags, int bank) {
        // The numbers are computed from the model's counts, so one that falls outside the array is
        // skipped here.
        if (bank >= 0 && bank < SynthMemory::BankSlots) flags[static_cast<size_t>(bank)] = true;
    };
    for (int b = 0; b < m.ProgramBankCount; ++b) set(document.ProgramBankPresent, b);
    for (int b = 0; b < m.CombinationBankCount; ++b) set(document.CombinationBankPresent, b);
    // These program banks leave one bank number free after the ordinary ones, and the combination
    // banks do not. With 4 ordinary banks of each kind, k = 0 marks program bank 5 but combination
    // bank 4.
    for (int k = 0; k < m.ExbBankCount; ++k) {
        set(document.ProgramBankPresent, m.ProgramBankCount + 1 + k);
        set(document.CombinationBankPresent, m.CombinationBankCount + k);
    }
    document.DrumKitsPresent = true;
    document.PatternsPresent = true;
    document.GlobalPresent = true;
}

int SetPcgDocumentSizes(SynthMemory& document, int product) {
    // Any other product returns 0 before the document is touched, so the caller can take 0 as a
    // refusal.
    if (product != 99 && product != 80) return 0;
    const bool wide = product == 80;
    document.GlobalLength = 850;
    document.ProgramRecordLength = wide ? WideProgramRecordSize : NarrowProgramRecordSize;
    document.CombinationRecordLength =
        wide ? WideCombinationRecordSize : NarrowCombinationRecordSize;
    document.ProgramBankLength = BankRecords * document.ProgramRecordLength;
    document.CombinationBankLength = BankRecords * document.CombinationRecordLength;
    // These are last numbers, so there are 64 or 24 kits. The block length follows as 64 * 4112 =
    // 263,168 or 24 * 4112 = 98,688 bytes.
    document.LastUserKit = wide ? 63 : 23;
    document.DrumKitBlockLength = (document.LastUserKit + 1) * 4112L;
    return product;
}

void AddRecentFile(AppState& state, const std::string& path) {
    // The new path goes first and its older entry is left out below, so opening B again turns A,
    // B, C into B, A, C. Paths are compared letter for letter, so two spellings of one file count
    // as two.
    std::vector<std::string> list{path};
    for (const std::string& entry : state.shell.RecentFilesList)
        if (entry != path) list.push_back(entry);
    // The cut comes after the duplicate has gone, so opening a listed file again pushes nothing
    // off the end; a new one drops the oldest.
    if (list.size() > RecentFilesKept) list.resize(RecentFilesKept);
    state.shell.RecentFilesList = std::move(list);

    // Without a program folder there is no "files.log" to keep the list in.
    if (state.ProgramFolder.empty()) return;
    std::string text;
    // Each path ends with a line break, the last one too. The file is written whole each time, in
    // the order of the list.
    for (const std::string& entry : state.shell.RecentFilesList) text += entry + state.NewLine;
    WriteWholeFile(state, ProgramFilePath(state, "files.log"), text);
}

// Gives the rest of the program these two operations as hooks bound to this state. Code that calls
// either hook relies on this having run first.
void InstallTrmDocumentHooks(AppState& state) {
    state.hooks.BuildTrmFile = WithAppState(
        state, [](AppState& s, const SynthMemory& document) { return BuildTrmFile(s, document); });
    state.hooks.AddRecentFile =
        WithAppState(state, [](AppState& s, const std::string& path) { AddRecentFile(s, path); });
}

}  // namespace qorvane
