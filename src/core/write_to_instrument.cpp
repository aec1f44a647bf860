/*
 * Turns the edit buffer into a dump for one bank and location, and supplies the rows and names
 * shown while that location is being chosen. The current mode selects between programs and
 * combinations. Stored names come from EditorMemory, while the edited item comes from
 * record-building hooks that may be unset. The stores are only read here; a written record leaves
 * through the dump senders.
 */
#include "core/write_to_instrument.h"

#include "core/core_state.h"
#include "core/link/sysex_senders.h"
#include "core/shared_helpers.h"

namespace qorvane {

namespace {

// A bank or number outside the store gives an empty record, so a store that is not filled can
// still be listed. The static object lets that case return a reference that outlives the call.
const Bytes& StoredItem(const std::vector<std::vector<Bytes>>& store, int bank, int number) {
    static const Bytes none;
    if (bank < 0 || bank >= static_cast<int>(store.size())) return none;
    const auto& slots = store[static_cast<size_t>(bank)];
    if (number < 0 || number >= static_cast<int>(slots.size())) return none;
    return slots[static_cast<size_t>(number)];
}

}  // namespace

bool IsProgramWriteMode(int mode) {
    return mode == ModeProgramPlay || mode == ModeProgramEdit;
}

bool IsCombinationWriteMode(int mode) {
    return mode == ModeCombinationPlay || mode == ModeCombinationEdit;
}

// Other modes give 1, not 0, so the count alone does not tell whether a write is possible;
// WriteToInstrument checks the mode first.
int WriteBankCount(const CoreState& state) {
    if (IsProgramWriteMode(state.CurrentMode)) return state.model.ProgramBankCount;
    if (IsCombinationWriteMode(state.CurrentMode)) return state.model.CombinationBankCount;
    return 1;
}

int InitialWriteBank(const CoreState& state) {
    int bank = 0;
    if (IsProgramWriteMode(state.CurrentMode))
        bank = state.selection.CurrentProgramPosition.bank;
    else if (IsCombinationWriteMode(state.CurrentMode))
        bank = state.selection.CurrentCombinationPosition.bank;
    // The GM bank (and anything else outside the internal banks) cannot be written.
    return bank >= 0 && bank < WriteBankCount(state) ? bank : 0;
}

// 65 is the code of 'A', so bank 3 gives "D". The result is a capital letter for banks 0 to 25
// only.
std::string WriteBankLetter(int bank) {
    return std::string(1, static_cast<char>(65 + bank));
}

std::vector<std::string> WriteLocationRows(const CoreState& state, int bank) {
    return StoredLocationRows(state, bank, IsProgramWriteMode(state.CurrentMode));
}

// There are 128 rows even when records are missing, so a row's index is its location number, which
// the write window relies on. Bank 1, number 7 gives "B007 " and the name.
std::vector<std::string> StoredLocationRows(const CoreState& state, int bank, bool programs) {
    const auto& store =
        programs ? state.EditorMemory.ProgramStore : state.EditorMemory.CombinationStore;
    std::vector<std::string> rows;
    rows.reserve(128);
    for (int n = 0; n < 128; ++n) {
        const Bytes& item = StoredItem(store, bank, n);
        rows.push_back(WriteBankLetter(bank) + ThreeDigits(n) + " " +
                       (programs ? GetProgramName(item) : GetCombinationName(item)));
    }
    return rows;
}

std::vector<std::string> ProgramUsersRows(CoreState& state, int bank, int number) {
    std::vector<std::string> rows;
    if (!state.hooks.FindCombinationsUsingProgram) return rows;
    const int internal = state.model.CombinationBankCount;
    for (const std::string& entry :
         state.hooks.FindCombinationsUsingProgram(state, state.EditorMemory, bank, number)) {
        // The first three characters of an entry are the bank number. With 5 internal banks, "002"
        // becomes "C" and "006" becomes "EXB-B", because the expansion banks are lettered from A
        // again.
        int combinationBank = std::atoi(entry.substr(0, 3).c_str());
        std::string letter = combinationBank < internal
                                 ? WriteBankLetter(combinationBank)
                                 : "EXB-" + WriteBankLetter(combinationBank - internal);
        rows.push_back(letter + ":" + (entry.size() > 3 ? entry.substr(3) : std::string{}));
    }
    return rows;
}

// Builds the whole record to get at its name. GetProgramName serves for combinations too, since
// both kinds keep the name from byte 1 on.
std::string EditedItemName(CoreState& state) {
    const auto& build = IsProgramWriteMode(state.CurrentMode) ? state.hooks.BuildProgramRecord
                                                              : state.hooks.BuildCombinationRecord;
    if (!build) return {};
    return GetProgramName(build(state));
}

// The steps depend on their order: mode and range are checked before anything changes, and the
// name enters the edit buffer before the record is built from it. The length of the record can
// only be checked after that renaming.
bool WriteToInstrument(CoreState& state, int bank, int number, const std::string& name) {
    const bool programs = IsProgramWriteMode(state.CurrentMode);
    if (!programs && !IsCombinationWriteMode(state.CurrentMode)) return false;
    if (number < 0 || number > 127 || bank < 0 || bank >= WriteBankCount(state)) return false;

    const Bytes newName = PadName(name);
    Hooks& h = state.hooks;
    Hooks::Call(programs ? h.SetProgramEditName : h.SetCombinationEditName, state, newName);
    // The mode window's name panel shows what the edit buffer now holds.
    Hooks::Call(programs ? h.ShowCurrentProgramName : h.ShowCurrentCombinationName, state,
                std::string(newName));
    const auto& build = programs ? h.BuildProgramRecord : h.BuildCombinationRecord;
    Bytes record = build ? build(state) : Bytes{};
    const long size = programs ? state.model.ProgramRecordSize : state.model.CombinationRecordSize;
    // An unset hook leaves the record empty and ends here as well. Past this point the record has
    // the model's full length.
    if (static_cast<long>(record.size()) != size) return false;
    // The written item carries the new name even where the editor keeps its name elsewhere.
    PutSpan(record, 1, newName);

    if (programs)
        SendProgramDump(state, record, bank, number, true);
    else
        SendCombiDump(state, record, bank, number, true);

    if (state.settings.UpdateScriptSwitch == 1) Hooks::Call(h.UpdateCubaseScript, state);
    return true;
}

}  // namespace qorvane
