#include "core/files/working_data_files.h"

#include "core/core_state.h"
#include "core/files/exb_bank_caches.h"
#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/files/sysex_file_header.h"
#include "core/link/kit_pattern_receive.h"
#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_messages.h"
#include "core/model/initial_records.h"

namespace qorvane {

namespace {

constexpr int BankRecordCount = 128;


// The raw block inside a file: the file itself in raw form, the unpacked bytes 9 to the one
// before the last in System Exclusive bank form, which must be this family's dump of
// `function`. Nothing when the unpacked block has another length (which the accepted file
// lengths rule out).
std::optional<Bytes> RawBlock(const Bytes& file, long rawSize, int function) {
    if (static_cast<long>(file.size()) == rawSize) return file;
    if (!HasFamilySysExHeader(file, function)) return std::nullopt;
    Bytes block;
    DeCodeDoziLargeData(GetSpan(file, 9, static_cast<long>(file.size()) - 9), block);
    if (static_cast<long>(block.size()) != rawSize) return std::nullopt;
    return block;
}

// Cells first to first + count - 1 joined, each exactly `recordSize` bytes: an empty cell as
// `emptyRecord`, a cell of another length cut or filled with zeros.
Bytes JoinRecords(const std::vector<Bytes>& store, int first, int count, long recordSize,
                  const Bytes& emptyRecord) {
    Bytes out;
    out.reserve(static_cast<size_t>(count * recordSize));
    for (int i = first; i < first + count && i < static_cast<int>(store.size()); ++i) {
        const Bytes& cell = store[static_cast<size_t>(i)];
        Bytes record = GetSpan(cell.empty() ? emptyRecord : cell, 1, recordSize);
        record.resize(static_cast<size_t>(recordSize), '\0');
        out += record;
    }
    return out;
}

using BankStore = std::vector<std::vector<Bytes>>;

bool ReadBankFile(CoreState& state, const std::string& path, BankStore& store, int bank,
                  long rawSize, long sysExSize, int function, long recordLength,
                  const std::function<void(CoreState&, int)>& refreshGrid) {
    if (bank < 0 || bank >= static_cast<int>(store.size())) return false;
    std::optional<Bytes> file = ReadFileOfAcceptedLength(path, {rawSize, sysExSize});
    if (!file) return false;
    std::optional<Bytes> block = RawBlock(*file, rawSize, function);
    if (!block) return false;
    SplitBankRecords(store[static_cast<size_t>(bank)], *block, recordLength);
    Hooks::Call(refreshGrid, state, bank);
    return true;
}

// Banks 0 to count - 1, each to prefix + kind + bank + ".dat".
bool WriteBankFiles(CoreState& state, const std::string& folder, const std::string& kind,
                    const BankStore& store, int count, long recordSize, const Bytes& emptyRecord) {
    std::vector<std::string> unwritten;
    for (int b = 0; b < count; ++b) {
        std::string path = WorkingDataFilePath(state, folder, kind + std::to_string(b) + ".dat");
        Bytes content = JoinBankRecords(store[static_cast<size_t>(b)], recordSize, emptyRecord);
        if (!ReplaceFileContents(path, content)) unwritten.push_back(path);
    }
    return ReportUnwrittenFiles(state, unwritten);
}

// Writes one record into a block file. The rest of the file is kept: a raw file as it is, a file
// in System Exclusive bank form (whose records cannot be patched in place) as the raw block of
// `EditorMemory`, and a missing file or one of another length as zeros. The whole file is then
// replaced, so an interrupted write never leaves half a record.
bool WriteRecordIntoBlockFile(CoreState& state, const std::string& path, int index,
                              const Bytes& record, long recordSize, long blockSize, long sysExSize,
                              const std::function<Bytes()>& memoryBlock) {
    if (static_cast<long>(record.size()) != recordSize) return false;
    Bytes content;
    long length = GetFileLength(path);
    if (length == blockSize) {
        std::optional<Bytes> file = ReadFileOfAcceptedLength(path, {blockSize});
        content = file ? std::move(*file) : memoryBlock();
    } else if (length == sysExSize) {
        content = memoryBlock();
    } else {
        content.assign(static_cast<size_t>(blockSize), '\0');
    }
    PutSpan(content, 1 + index * recordSize, record);
    return WriteWholeFile(state, path, content);
}

}  // namespace

std::string WorkingDataFilePath(const CoreState& state, const std::string& folder,
                                const std::string& name) {
    return folder + "/" + state.model.DataFilePrefix + name;
}

std::string GmDrumKitFilePath(const std::string& folder) {
    return folder + "/romdrk.dat";
}

Bytes JoinBankRecords(const std::vector<Bytes>& bank, long recordSize, const Bytes& emptyRecord) {
    return JoinRecords(bank, 0, BankRecordCount, recordSize, emptyRecord);
}

void SplitBankRecords(std::vector<Bytes>& bank, const Bytes& data, long recordSize) {
    for (int n = 0; n < BankRecordCount && n < static_cast<int>(bank.size()); ++n)
        bank[static_cast<size_t>(n)] = GetSpan(data, 1 + n * recordSize, recordSize);
}

Bytes JoinUserDrumKits(const CoreState& state) {
    return JoinUserDrumKits(state, state.EditorMemory);
}

Bytes JoinUserDrumKits(const CoreState& state, const SynthMemory& memory) {
    const ModelSetup& m = state.model;
    return JoinRecords(memory.DrumKitStore, 0, m.LastUserKit + 1, m.DrumKitRecordSize, Bytes());
}

Bytes JoinUserPatterns(const CoreState& state) {
    return JoinUserPatterns(state, state.EditorMemory);
}

Bytes JoinUserPatterns(const CoreState& state, const SynthMemory& memory) {
    const ModelSetup& m = state.model;
    return JoinRecords(memory.PatternStore, m.FirstUserPattern, m.LastUserPattern + 1,
                       m.PatternRecordSize, Bytes());
}

void LoadWorkingDataFiles(CoreState& state, const std::string& folder) {
    const ModelSetup& m = state.model;
    SynthMemory& memory = state.EditorMemory;

    if (!ReadGlobalDataFile(state, WorkingDataFilePath(state, folder, "glb.dat"))) {
        memory.GlobalRecord = MakeInitialGlobal(m.ModelCode);
        ApplyGlobalRecord(state, memory.GlobalRecord);
    }

    if (!ReadPatternDataFile(state, folder, WorkingDataFilePath(state, folder, "arp.dat"))) {
        for (int n = 0; n <= m.LastUserPattern; ++n)
            memory.PatternStore[static_cast<size_t>(m.FirstUserPattern + n)] = MakeInitialPattern();
    }

    if (!ReadDrumKitDataFile(state, WorkingDataFilePath(state, folder, "drk.dat"))) {
        for (int k = 0; k <= m.LastUserKit; ++k)
            memory.DrumKitStore[static_cast<size_t>(k)] = MakeBlankDrumKit();
    }

    // The factory GM kits do not come with this system: without the file they stay empty.
    ReadGmDrumKitFile(state, GmDrumKitFilePath(folder));

    for (int b = 0; b < m.ProgramBankCount; ++b) {
        std::string path = WorkingDataFilePath(state, folder, "prg" + std::to_string(b) + ".dat");
        if (!ReadProgramBankFile(state, path, b)) {
            auto& bank = memory.ProgramStore[static_cast<size_t>(b)];
            for (int n = 0; n < BankRecordCount; ++n)
                bank[static_cast<size_t>(n)] = MakeInitialProgram(m.ModelCode);
        }
    }

    // The GM bank is factory data as well; without its file it stays empty.
    if (m.ModelCode == 99) {
        std::string path =
            WorkingDataFilePath(state, folder, "prg" + std::to_string(m.ProgramBankCount) + ".dat");
        ReadProgramBankFile(state, path, m.ProgramBankCount);
    }

    for (int b = 0; b < m.CombinationBankCount; ++b) {
        std::string path = WorkingDataFilePath(state, folder, "cmb" + std::to_string(b) + ".dat");
        if (!ReadCombinationBankFile(state, path, b)) {
            auto& bank = memory.CombinationStore[static_cast<size_t>(b)];
            for (int n = 0; n < BankRecordCount; ++n)
                bank[static_cast<size_t>(n)] = MakeInitialCombination(m.ModelCode);
        }
    }
}

bool ReadGlobalDataFile(CoreState& state, const std::string& path) {
    std::optional<Bytes> file = ReadFileOfAcceptedLength(path, {state.model.GlobalRecordSize});
    if (!file) return false;
    state.EditorMemory.GlobalRecord = std::move(*file);
    ApplyGlobalRecord(state, state.EditorMemory.GlobalRecord);
    return true;
}

bool ReadPatternDataFile(CoreState& state, const std::string& folder, const std::string& path) {
    const ModelSetup& m = state.model;
    std::optional<Bytes> file =
        ReadFileOfAcceptedLength(path, {m.PatternBlockSize, m.PatternSysExSize});
    if (!file) return false;
    std::optional<Bytes> block =
        RawBlock(*file, m.PatternBlockSize, SysExFunction::ArpPatternDump);
    if (!block) return false;
    if (!SplitArpPatterns(state, *block)) return false;
    WritePatternDataFile(state, folder);
    return true;
}

bool ReadDrumKitDataFile(CoreState& state, const std::string& path) {
    const ModelSetup& m = state.model;
    long length = GetFileLength(path);
    if (length != m.DrumKitBlockSize && length != m.DrumKitSysExSize) return false;
    std::optional<Bytes> file = ReadFileOfAcceptedLength(path, {length});
    std::optional<Bytes> block = file ? RawBlock(*file, m.DrumKitBlockSize, SysExFunction::DrumKitDump) : std::nullopt;
    auto& kits = state.EditorMemory.DrumKitStore;
    for (int k = 0; k <= m.LastUserKit; ++k) {
        kits[static_cast<size_t>(k)] =
            block ? GetSpan(*block, 1 + k * m.DrumKitRecordSize, m.DrumKitRecordSize)
                  : MakeBlankDrumKit();
    }
    return block.has_value();
}

bool ReadGmDrumKitFile(CoreState& state, const std::string& path) {
    const ModelSetup& m = state.model;
    std::optional<Bytes> file =
        ReadFileOfAcceptedLength(path, {static_cast<long>(m.GmDrumKitCount) * m.DrumKitRecordSize});
    if (!file) return false;
    auto& kits = state.EditorMemory.DrumKitStore;
    for (int g = 0; g < m.GmDrumKitCount; ++g)
        kits[static_cast<size_t>(m.LastUserKit + 1 + g)] =
            GetSpan(*file, 1 + g * m.DrumKitRecordSize, m.DrumKitRecordSize);
    return true;
}

bool ReadProgramBankFile(CoreState& state, const std::string& path, int bank) {
    const ModelSetup& m = state.model;
    return ReadBankFile(state, path, state.EditorMemory.ProgramStore, bank, m.ProgramBankImageSize,
                        m.ProgramBankSysExSize, SysExFunction::ProgramDump,
                        state.EditorMemory.ProgramRecordLength,
                        state.hooks.RefreshProgramBankGrid);
}

bool ReadCombinationBankFile(CoreState& state, const std::string& path, int bank) {
    const ModelSetup& m = state.model;
    return ReadBankFile(state, path, state.EditorMemory.CombinationStore, bank,
                        m.CombinationBankImageSize, m.CombinationBankSysExSize,
                        SysExFunction::CombiDump, state.EditorMemory.CombinationRecordLength,
                        state.hooks.RefreshCombinationBankGrid);
}

bool WriteProgramBankDataFiles(CoreState& state, const std::string& folder) {
    const ModelSetup& m = state.model;
    return WriteBankFiles(state, folder, "prg", state.EditorMemory.ProgramStore, m.ProgramBankCount,
                          m.ProgramRecordSize, MakeInitialProgram(m.ModelCode));
}

bool WriteCombinationBankDataFiles(CoreState& state, const std::string& folder) {
    const ModelSetup& m = state.model;
    return WriteBankFiles(state, folder, "cmb", state.EditorMemory.CombinationStore,
                          m.CombinationBankCount, m.CombinationRecordSize,
                          MakeInitialCombination(m.ModelCode));
}

bool WriteGlobalDataFile(CoreState& state, const std::string& folder) {
    // A record of another length would make a file that the next start refuses, losing the
    // settings that the file holds now.
    const Bytes& global = state.EditorMemory.GlobalRecord;
    if (static_cast<long>(global.size()) != state.model.GlobalRecordSize) return false;
    return WriteWholeFile(state, WorkingDataFilePath(state, folder, "glb.dat"), global);
}

bool WriteDrumKitDataFile(CoreState& state, const std::string& folder) {
    return WriteWholeFile(state, WorkingDataFilePath(state, folder, "drk.dat"),
                      JoinUserDrumKits(state));
}

bool WritePatternToDataFile(CoreState& state, const std::string& folder, int n) {
    const ModelSetup& m = state.model;
    if (n < 0 || n > m.LastUserPattern) return false;
    return WriteRecordIntoBlockFile(
        state, WorkingDataFilePath(state, folder, "arp.dat"), n,
        state.EditorMemory.PatternStore[static_cast<size_t>(m.FirstUserPattern + n)],
        m.PatternRecordSize, m.PatternBlockSize, m.PatternSysExSize,
        [&] { return JoinUserPatterns(state); });
}

bool WriteDrumKitToDataFile(CoreState& state, const std::string& folder, int k) {
    const ModelSetup& m = state.model;
    if (k < 0 || k > m.LastUserKit) return false;
    return WriteRecordIntoBlockFile(state, WorkingDataFilePath(state, folder, "drk.dat"), k,
                                    state.EditorMemory.DrumKitStore[static_cast<size_t>(k)],
                                    m.DrumKitRecordSize, m.DrumKitBlockSize, m.DrumKitSysExSize,
                                    [&] { return JoinUserDrumKits(state); });
}

bool WritePatternDataFile(CoreState& state, const std::string& folder) {
    Bytes block = JoinUserPatterns(state);
    std::string path = WorkingDataFilePath(state, folder, "arp.dat");
    if (ReadFileOfAcceptedLength(path, {state.model.PatternBlockSize}) == block) return true;
    return WriteWholeFile(state, path, block);
}

bool WriteChangedKitAndPatternFiles(CoreState& state, const std::string& folder) {
    const ModelSetup& m = state.model;
    // The block a file gave at start-up, or the initial records when it gave none.
    const auto startBlock = [&](const std::string& name, long rawSize, long sysExSize,
                                int function, const Bytes& initial, int count) {
        const std::optional<Bytes> file = ReadFileOfAcceptedLength(
            WorkingDataFilePath(state, folder, name), {rawSize, sysExSize});
        std::optional<Bytes> block = file ? RawBlock(*file, rawSize, function) : std::nullopt;
        if (block) return *block;
        Bytes records;
        for (int i = 0; i < count; ++i) records += initial;
        return records;
    };
    bool written = true;
    const Bytes kits = JoinUserDrumKits(state);
    if (kits != startBlock("drk.dat", m.DrumKitBlockSize, m.DrumKitSysExSize,
                           SysExFunction::DrumKitDump, MakeBlankDrumKit(), m.LastUserKit + 1))
        written = WriteDrumKitDataFile(state, folder);
    if (JoinUserPatterns(state) != startBlock("arp.dat", m.PatternBlockSize, m.PatternSysExSize,
                                              SysExFunction::ArpPatternDump,
                                              MakeInitialPattern(), m.LastUserPattern + 1))
        written = WritePatternDataFile(state, folder) && written;
    return written;
}

void ConnectWorkingDataFiles(CoreState& state) {
    Hooks& h = state.hooks;
    h.WriteGlobalDataFile = [](CoreState& s) { WriteGlobalDataFile(s, s.ProgramFolder); };
    h.WriteDrumKitToDataFile = [](CoreState& s, int k) {
        WriteDrumKitToDataFile(s, s.ProgramFolder, k);
    };
    h.WritePatternToDataFile = [](CoreState& s, int n) {
        WritePatternToDataFile(s, s.ProgramFolder, n);
    };
    h.WriteDrumKitDataFile = [](CoreState& s) { WriteDrumKitDataFile(s, s.ProgramFolder); };
    h.WritePatternDataFile = [](CoreState& s) { WritePatternDataFile(s, s.ProgramFolder); };
    h.ReceiveExbProgram = [](CoreState& s, int bank, int number, const Bytes& message) {
        ReceiveExbProgram(s, bank, number, message);
    };
    h.ReceiveExbCombination = [](CoreState& s, int bank, int number, const Bytes& message) {
        ReceiveExbCombination(s, bank, number, message);
    };
}

}  // namespace qorvane
