/*
 * Moves whole expansion banks of 128 records between the editor's stores and their cache files,
 * and puts single received records into the same stores. A small side object binds the program or
 * the combination store to its first bank index, record size and initial record, so one set of
 * routines serves both kinds. Reading falls back to named default records, while writing goes on
 * past a failed file and reports the failures together. Store indexes are checked before use,
 * because the model's bank counts and the bytes of a received message both lead to them.
 */
#include "core/files/exb_bank_caches.h"

#include <array>
#include <cstdio>

#include "core/core_state.h"
#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/files/working_data_files.h"
#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"

namespace qorvane {

namespace {

constexpr int BankRecordCount = 128;

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// The name overwrites the start of a copy of the initial record, since positions in a span count
// from 1. With e = 1 and n = 5 the name is "EXB-B 005".
Bytes ExbDefaultRecord(const Bytes& initial, int e, int n) {
    char name[32];
    std::snprintf(name, sizeof name, "EXB-%c %03d", 'A' + e, n);
    Bytes record = initial;
    PutSpan(record, 1, PadName(name));
    return record;
}

bool InStore(int bank) {
    return bank >= 0 && bank < SynthMemory::BankSlots;
}

// What differs between the program and the combination side of the expansion banks.
struct ExbSide {
    // A reference into the editor's memory: writing through a side changes the live store, so a
    // side must not outlive the state it was made from.
    std::vector<std::vector<Bytes>>& store;
    int firstBank;  // the store index of expansion bank 0
    long recordSize;
    Bytes initial;
    bool combinations;
};

// The extra 1 steps over the GM bank, which takes index ProgramBankCount in the program store.
// Combinations have no such bank, so their side starts at CombinationBankCount itself.
ExbSide ProgramSide(CoreState& state) {
    const ModelSetup& m = state.model;
    return {state.EditorMemory.ProgramStore, m.ProgramBankCount + 1, m.ProgramRecordSize,
            MakeInitialProgram(m.ModelCode), false};
}

ExbSide CombinationSide(CoreState& state) {
    const ModelSetup& m = state.model;
    return {state.EditorMemory.CombinationStore, m.CombinationBankCount, m.CombinationRecordSize,
            MakeInitialCombination(m.ModelCode), true};
}

void MakeDefaults(const ExbSide& side, int e, int bank) {
    if (!InStore(bank)) return;
    for (int n = 0; n < BankRecordCount; ++n)
        side.store[static_cast<size_t>(bank)][static_cast<size_t>(n)] =
            ExbDefaultRecord(side.initial, e, n);
}

// False has two meanings: a bank outside the store is left untouched, while a missing or wrongly
// sized file has already filled the bank with defaults.
bool ReadCache(CoreState& state, const std::string& folder, int e, int bank, const ExbSide& side) {
    if (!InStore(bank)) return false;
    // The length is the only test of the content. With records of 444 bytes, for example, only a
    // file of 128 * 444 = 56,832 bytes is taken.
    std::optional<Bytes> file =
        ReadFileOfAcceptedLength(ExbBankCacheFilePath(state, folder, e, side.combinations),
                                 {BankRecordCount * side.recordSize});
    if (!file) {
        MakeDefaults(side, e, bank);
        return false;
    }
    SplitBankRecords(side.store[static_cast<size_t>(bank)], *file, side.recordSize);
    return true;
}

// With no expansion banks the loop runs zero times, the list stays empty and the result is true. A
// failed file is noted and the next bank is still written.
bool WriteCaches(CoreState& state, const std::string& folder, const ExbSide& side) {
    std::vector<UnwrittenFile> unwritten;
    for (int e = 0; e < state.model.ExbBankCount && InStore(side.firstBank + e); ++e) {
        const auto& bank = side.store[static_cast<size_t>(side.firstBank + e)];
        std::string path = ExbBankCacheFilePath(state, folder, e, side.combinations);
        std::string reason;
        if (!ReplaceFileContents(path, JoinBankRecords(bank, side.recordSize, side.initial),
                                 &reason))
            unwritten.push_back({path, reason});
    }
    return ReportUnwrittenFiles(state, unwritten);
}

// An unpacked single-record dump: bytes 9 to the one before the last.
std::optional<Bytes> UnpackRecord(const Bytes& message, long recordSize) {
    // Eight header bytes, at least one packed byte and the closing byte make 10, the shortest
    // message worth unpacking.
    if (static_cast<long>(message.size()) < 10) return std::nullopt;
    Bytes record;
    // Positions count from 1, so a message of 20 bytes gives the 11 bytes from 9 to 19 and leaves
    // out the closing byte.
    DeCodeDoziData(GetSpan(message, 9, static_cast<long>(message.size()) - 9), record);
    // A cut or overlong dump unpacks to another size and is dropped here, which keeps the records
    // in the store at one length.
    if (static_cast<long>(record.size()) != recordSize) return std::nullopt;
    return record;
}


}  // namespace

std::string ExbBankCacheFilePath(const CoreState& state, const std::string& folder, int e,
                                 bool combinations) {
    return WorkingDataFilePath(state, folder,
                               (combinations ? "exc" : "exp") + TwoDigits(e) + ".dat");
}

// Paths are compared as plain text, so `path` must be spelled the way ExbBankCacheFilePath builds
// it from the same folder.
std::string ExbBankCacheHolds(const CoreState& state, const std::string& folder,
                              const std::string& path) {
    for (int e = 0; e < state.model.ExbBankCount; ++e)
        for (bool combinations : {false, true})
            if (path == ExbBankCacheFilePath(state, folder, e, combinations))
                return std::string("expansion ") + (combinations ? "combination" : "program") +
                       " bank EXB-" + static_cast<char>('A' + e);
    return {};
}

void MakeExbProgramBankDefaults(CoreState& state, int e, int bank) {
    MakeDefaults(ProgramSide(state), e, bank);
}

void MakeExbCombinationBankDefaults(CoreState& state, int e, int bank) {
    MakeDefaults(CombinationSide(state), e, bank);
}

bool ReadExbProgramBankCache(CoreState& state, const std::string& folder, int e, int bank) {
    return ReadCache(state, folder, e, bank, ProgramSide(state));
}

bool ReadExbCombinationBankCache(CoreState& state, const std::string& folder, int e, int bank) {
    return ReadCache(state, folder, e, bank, CombinationSide(state));
}

void ReadExbBankCaches(CoreState& state, const std::string& folder) {
    const ModelSetup& m = state.model;
    if (m.ModelCode == 99) return;
    for (int e = 0; e < m.ExbBankCount; ++e) {
        // The results can be ignored, because a cache that is not taken leaves default records in
        // its bank. The bank indexes here must match those of ProgramSide and CombinationSide, or
        // a later write would save other banks.
        ReadExbProgramBankCache(state, folder, e, m.ProgramBankCount + 1 + e);
        ReadExbCombinationBankCache(state, folder, e, m.CombinationBankCount + e);
    }
}

bool WriteExbProgramBankCaches(CoreState& state, const std::string& folder) {
    return WriteCaches(state, folder, ProgramSide(state));
}

bool WriteExbCombinationBankCaches(CoreState& state, const std::string& folder) {
    return WriteCaches(state, folder, CombinationSide(state));
}

std::string GetExbPcmBoardName(int board) {
    static constexpr std::array<const char*, 9> titles = {
        "Piano/Classic Keyb", "Studio Essentials",     "Future Loop Const",     "Dance Extreme",
        "Vintage Archives",   "Orchestral Collection", "Orchestral Collection", "Piano",
        "Trance Attack",
    };
    // Boards count from 0 but their titles from 1: board 2 gives "EXB-PCM03 Future Loop Const".
    if (board < 0 || board >= static_cast<int>(titles.size())) return {};
    return "EXB-PCM" + TwoDigits(board + 1) + " " + titles[static_cast<size_t>(board)];
}

void SelectExbProgram(CoreState& state, int bankSelectMap, int channel, int bank, int program) {
    // Store index ProgramBankCount + 1 goes out as 8, the next one as 9.
    SendBankSelectSequence(state, bankSelectMap, channel, bank - state.model.ProgramBankCount + 7,
                           program);
}

void SelectCombinationBankProgram(CoreState& state, int bankSelectMap, int channel, int bank,
                                  int program) {
    SendBankSelectSequence(state, bankSelectMap, channel, bank, program);
}

bool ReceiveExbProgram(CoreState& state, int bankByte, int number, const Bytes& message) {
    const ModelSetup& m = state.model;
    // The bank byte does not count the GM bank, so byte ProgramBankCount means the first expansion
    // bank, at index ProgramBankCount + 1.
    const int bank = bankByte + 1;
    if (m.ExbBankCount <= 0 || bankByte < m.ProgramBankCount ||
        bank > m.ProgramBankCount + m.ExbBankCount || !InStore(bank))
        return false;
    if (number < 0 || number >= BankRecordCount) return false;
    std::optional<Bytes> record = UnpackRecord(message, state.EditorMemory.ProgramRecordLength);
    if (!record) return false;
    state.EditorMemory.ProgramStore[static_cast<size_t>(bank)][static_cast<size_t>(number)] =
        std::move(*record);
    // The record is stored before the hooks run, so the grid can draw the new content. The grid
    // hook gets the store index, while the receive hook gets the bank byte as it came in the
    // message.
    Hooks::Call(state.hooks.RefreshProgramBankGrid, state, bank);
    Hooks::Call(state.hooks.ContinueProgramReceive, state, bankByte, number);
    return true;
}

bool ReceiveExbCombination(CoreState& state, int bankByte, int number, const Bytes& message) {
    const ModelSetup& m = state.model;
    // Here the bank byte is the store index too. The first one accepted is CombinationBankCount
    // and the last CombinationBankCount + ExbBankCount - 1.
    if (m.ExbBankCount <= 0 || bankByte < m.CombinationBankCount ||
        bankByte >= m.CombinationBankCount + m.ExbBankCount || !InStore(bankByte))
        return false;
    if (number < 0 || number >= BankRecordCount) return false;
    std::optional<Bytes> record = UnpackRecord(message, state.EditorMemory.CombinationRecordLength);
    if (!record) return false;
    state.EditorMemory
        .CombinationStore[static_cast<size_t>(bankByte)][static_cast<size_t>(number)] =
        std::move(*record);
    Hooks::Call(state.hooks.RefreshCombinationBankGrid, state, bankByte);
    Hooks::Call(state.hooks.ContinueCombinationReceive, state, bankByte, number);
    return true;
}

}  // namespace qorvane
