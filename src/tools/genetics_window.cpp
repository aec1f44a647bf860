/*
 * Carries out the Genetics window's commands on the Genetics state inside `AppState`. Programs go
 * from a stored bank into one column's copies and from a copy to a parent. Kids go on to the
 * instrument, the Top Offspring, the clipboard, the drag list or the library. A column's list
 * shows its copies, so a bank has to be chosen first, which opening the window does for both
 * columns. Records must have the model's full program length before they are sent, kept or filed.
 */
#include "tools/genetics_window.h"

#include <cctype>

#include "app/app_state.h"
#include "core/files/file_writer.h"
#include "core/global/clipboards.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "core/shared_helpers.h"
#include "library/program_library.h"

namespace qorvane {

namespace {

GeneticsState& Genetics(AppState& state) {
    return state.tools.genetics;
}

// The length must match exactly, so an empty or cut record is refused, and so is one from a model
// with another program length.
bool Whole(const AppState& state, const Bytes& record) {
    return static_cast<long>(record.size()) == state.model.ProgramRecordSize;
}

// The keyboard note player's panic key turns every note off, as the exit does.
void AllNotesOff(AppState& state) {
    Hooks::Call(state.hooks.KeyboardPlayerKeyDown, state, 32);
}

}  // namespace

// Resets the parents and bank copies only; the kids, the Top Offspring and the exclusion boxes
// stay as they were.
void OpenGenetics(AppState& state) {
    GeneticsState& g = Genetics(state);
    const Bytes initial = MakeInitialProgram(state.model.ModelCode);
    g.ParentPrograms = {initial, initial};
    ChooseParentBank(state, GeneticsMommy, 0);
    ChooseParentBank(state, GeneticsDaddy, 0);
}

std::vector<std::string> GeneticsBankMenu(const AppState& state) {
    return ProgramLibraryBankMenu(state);
}

// Checks the arguments before changing anything, so a refused bank leaves the shown letter and the
// copies in agreement. The copies do not follow the store: a program written there later appears
// after the bank is chosen again.
void ChooseParentBank(AppState& state, int column, int bank) {
    if (column < 0 || column > 1 || bank < 0 || bank >= state.model.ProgramBankCount) return;
    const auto& store = state.EditorMemory.ProgramStore;
    if (bank >= static_cast<int>(store.size())) return;
    GeneticsState& g = Genetics(state);
    g.ParentBanks[static_cast<size_t>(column)] = bank;
    const auto& programs = store[static_cast<size_t>(bank)];
    // A bank with fewer than 128 programs leaves empty records in the remaining rows, so nothing
    // of the previous bank stays behind.
    for (size_t i = 0; i < g.ParentBankCopies.size(); ++i)
        g.ParentBankCopies[i][static_cast<size_t>(column)] = i < programs.size() ? programs[i] : Bytes{};
}

std::vector<std::string> ParentBankEntries(const AppState& state, int column) {
    std::vector<std::string> entries;
    if (column < 0 || column > 1) return entries;
    const GeneticsState& g = state.tools.genetics;
    const char letter = static_cast<char>('A' + g.ParentBanks[static_cast<size_t>(column)]);
    // Entry i is program i, so a clicked row can go to `ChooseParent` unchanged; with bank 1
    // shown, row 5 starts with "B005 ".
    for (size_t i = 0; i < g.ParentBankCopies.size(); ++i)
        entries.push_back(std::string(1, letter) + ThreeDigits(static_cast<int>(i)) + " " +
                          GetProgramName(g.ParentBankCopies[i][static_cast<size_t>(column)]));
    return entries;
}

bool ChooseParent(AppState& state, int column, int row) {
    if (column < 0 || column > 1 || row < 0 || row >= GeneticsKidCount) return false;
    GeneticsState& g = Genetics(state);
    const Bytes record = g.ParentBankCopies[static_cast<size_t>(row)][static_cast<size_t>(column)];
    if (!Whole(state, record)) return false;
    g.ParentPrograms[static_cast<size_t>(column)] = record;
    // The parent also becomes the current program, so the editor's memory agrees with the dump
    // sent next.
    state.EditorMemory.CurrentProgramRecord = record;
    SendCurrentProgramDump(state, record);
    AllNotesOff(state);
    return true;
}

bool AuditionKid(AppState& state, const Bytes& kid, bool allNotesOff) {
    if (!Whole(state, kid)) return false;
    const Bytes record = kid;
    const ItemPosition at = state.selection.CurrentProgramPosition;
    auto& store = state.EditorMemory.ProgramStore;
    // The position indexes the store directly, so it must lie inside it. With "Auto write" on and
    // bank 2, number 12 current, the kid replaces `store[2][12]`; outside the internal banks it
    // goes to the edit buffer.
    if (Genetics(state).AutoWrite && at.bank >= 0 && at.bank < state.model.ProgramBankCount &&
        at.number >= 0 && at.number < 128 && at.bank < static_cast<int>(store.size())) {
        store[static_cast<size_t>(at.bank)][static_cast<size_t>(at.number)] = record;
        SendProgramDump(state, record, at.bank, at.number, true);
    } else {
        state.EditorMemory.CurrentProgramRecord = record;
        SendCurrentProgramDump(state, record);
    }
    if (allNotesOff) AllNotesOff(state);
    return true;
}

std::pair<std::string, bool> GeneticsAutoWriteCaption(const AppState& state) {
    const int bank = state.selection.CurrentProgramPosition.bank;
    return {AutoWriteCaption(state).first, bank >= 0 && bank < state.model.ProgramBankCount};
}

std::vector<std::string> KidEntries(const AppState& state) {
    std::vector<std::string> entries;
    for (const Bytes& kid : state.tools.genetics.KidRecords) entries.push_back(GetProgramName(kid));
    return entries;
}

// The pointer leads into `KidRecords` itself, so a later run or rename changes what it shows; a
// caller that keeps the kid must copy it.
const Bytes* WholeKid(const AppState& state, int kid) {
    if (kid < 0 || kid >= GeneticsKidCount) return nullptr;
    const Bytes& record = state.tools.genetics.KidRecords[static_cast<size_t>(kid)];
    return Whole(state, record) ? &record : nullptr;
}

std::string KeepKid(AppState& state, int kid) {
    const Bytes* record = WholeKid(state, kid);
    if (!record) return {};
    GeneticsState& g = Genetics(state);
    // Stores a copy, so breeding again or renaming the kids does not alter it; keeping one kid
    // twice makes two entries.
    g.TopOffspringRecords.push_back(*record);
    return TopOffspringEntry(state, static_cast<int>(g.TopOffspringRecords.size()) - 1);
}

std::string TopOffspringEntry(const AppState& state, int index) {
    const auto& top = state.tools.genetics.TopOffspringRecords;
    if (index < 0 || index >= static_cast<int>(top.size())) return {};
    return ThreeDigits(index + 1) + "  " + GetProgramName(top[static_cast<size_t>(index)]);
}

void ClearTopOffspring(AppState& state) {
    Genetics(state).TopOffspringRecords.clear();
}

bool SaveTopOffspring(AppState& state, const FileNameChooser& chooseSaveName) {
    Hooks::Call(state.hooks.SetBusyPointer, state, true);
    Bytes content;
    // Joined without separator or count: three kids from `KeepKid` give three times
    // `ProgramRecordSize` bytes.
    for (const Bytes& record : Genetics(state).TopOffspringRecords) content += record;
    Hooks::Call(state.hooks.SetBusyPointer, state, false);
    std::string name;
    if (!chooseSaveName || !chooseSaveName(name)) return false;
    return WriteWholeFile(state, name, content);
}

void RenameKids(AppState& state, const std::string& text) {
    const Bytes stem = PadName(text, 13);
    GeneticsState& g = Genetics(state);
    for (int i = 0; i < GeneticsKidCount; ++i) {
        Bytes& kid = g.KidRecords[static_cast<size_t>(i)];
        // 13 characters and three digits make a 16-character name. The number is the kid's slot,
        // so kid 7 ends in "007" even when earlier kids were skipped.
        if (Whole(state, kid)) PutSpan(kid, 1, stem + ThreeDigits(i));
    }
}

bool CopyKid(AppState& state, int kid) {
    const Bytes* record = WholeKid(state, kid);
    return record && CopyProgramToClipboard(state, *record, 0);
}

// Takes the Mommy's bank copies, not the chosen Mommy, and replaces all 128 kids, empty records
// included.
void CopyMommyBankToKids(AppState& state) {
    GeneticsState& g = Genetics(state);
    for (size_t i = 0; i < g.KidRecords.size(); ++i)
        g.KidRecords[i] = g.ParentBankCopies[i][GeneticsMommy];
}

void SendKidToLibrary(AppState& state, int kid) {
    // The selected kid reaches the library at once, as "All kids" do.
    if (const Bytes* record = WholeKid(state, kid)) SortItOut(state, {*record});
}

void SendAllKidsToLibrary(AppState& state) {
    std::vector<Bytes> kids;
    for (const Bytes& kid : Genetics(state).KidRecords)
        if (Whole(state, kid)) kids.push_back(kid);
    SortItOut(state, kids);
}

bool StartKidDrag(AppState& state, int kid) {
    const Bytes* record = WholeKid(state, kid);
    if (!record) return false;
    state.DraggedRecords = {*record};
    return true;
}

GeneticsCommand GeneticsShortcutCommand(int key) {
    // `std::tolower` is defined only for unsigned char values and EOF, so this check comes first.
    // Key 67 ('C') becomes 99 and gives Copy, as 'c' does.
    if (key < 0 || key > 255) return GeneticsCommand::None;
    switch (std::tolower(key)) {
        case 'c': return GeneticsCommand::Copy;
        case 'n': return GeneticsCommand::RenameKids;
        case 'k': return GeneticsCommand::SendSelectedKid;
        case 't': return GeneticsCommand::SendAllKids;
        case 'm': return GeneticsCommand::CopyMommy;
        default: return GeneticsCommand::None;
    }
}

}  // namespace qorvane
