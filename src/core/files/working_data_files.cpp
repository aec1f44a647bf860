#include "core/files/working_data_files.h"

#include <cctype>

#include "core/core_state.h"
#include "core/files/exb_bank_caches.h"
#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/files/sysex_file_header.h"
#include "core/files/unreadable_files.h"
#include "core/link/kit_pattern_receive.h"
#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_messages.h"
#include "core/model/initial_records.h"
#include "core/shell/messages.h"

namespace qorvane {

namespace {

constexpr int BankRecordCount = 128;

// The raw block of the file at `path`: the file itself when it is `rawSize` bytes long, or, when
// it is `sysExSize` bytes long, the block unpacked from this family's whole-bank dump of
// `function`, framed as the instrument frames it (bytes 9 to the one before the last). Nothing,
// with the reason in `why`, for anything else.
std::optional<Bytes> ReadBlockFile(const std::string& path, long rawSize, long sysExSize,
                                   int function, std::string_view what, std::string* why) {
    const auto refuse = [&](std::string reason) -> std::optional<Bytes> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    const long length = GetFileLength(path);
    if (length != rawSize && length != sysExSize)
        return refuse(WrongLengthText(length, what, {rawSize, sysExSize}));
    std::optional<Bytes> file = ReadFileOfAcceptedLength(path, {length});
    if (!file) return refuse("it cannot be read");
    if (length == rawSize) return file;
    if (std::string reason = SysExDumpFrameReason(*file, function, 8); !reason.empty())
        return refuse(std::move(reason));
    Bytes block;
    DeCodeDoziLargeData(GetSpan(*file, 9, length - 9), block);
    if (static_cast<long>(block.size()) != rawSize)
        return refuse("its dump does not unpack to " + ByteCountText(rawSize) + " bytes");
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
                  std::string_view what,
                  const std::function<void(CoreState&, int)>& refreshGrid, std::string* why) {
    if (bank < 0 || bank >= static_cast<int>(store.size())) return false;
    std::optional<Bytes> block = ReadBlockFile(path, rawSize, sysExSize, function, what, why);
    if (!block) return false;
    SplitBankRecords(store[static_cast<size_t>(bank)], *block, recordLength);
    Hooks::Call(refreshGrid, state, bank);
    return true;
}

bool ReadProgramBank(CoreState& state, const std::string& path, int bank, std::string* why) {
    const ModelSetup& m = state.model;
    return ReadBankFile(state, path, state.EditorMemory.ProgramStore, bank, m.ProgramBankImageSize,
                        m.ProgramBankSysExSize, SysExFunction::ProgramDump,
                        state.EditorMemory.ProgramRecordLength, "a program bank file",
                        state.hooks.RefreshProgramBankGrid, why);
}

bool ReadCombinationBank(CoreState& state, const std::string& path, int bank, std::string* why) {
    const ModelSetup& m = state.model;
    return ReadBankFile(state, path, state.EditorMemory.CombinationStore, bank,
                        m.CombinationBankImageSize, m.CombinationBankSysExSize,
                        SysExFunction::CombiDump, state.EditorMemory.CombinationRecordLength,
                        "a combination bank file", state.hooks.RefreshCombinationBankGrid, why);
}

bool ReadGlobal(CoreState& state, const std::string& path, std::string* why) {
    const long size = state.model.GlobalRecordSize;
    std::optional<Bytes> file = ReadFileOfAcceptedLength(path, {size});
    if (!file) {
        if (why) *why = WrongLengthText(GetFileLength(path), "a global data file", {size});
        return false;
    }
    state.EditorMemory.GlobalRecord = std::move(*file);
    ApplyGlobalRecord(state, state.EditorMemory.GlobalRecord);
    return true;
}

bool ReadPatterns(CoreState& state, const std::string& folder, const std::string& path,
                  std::string* why) {
    const ModelSetup& m = state.model;
    std::optional<Bytes> block = ReadBlockFile(path, m.PatternBlockSize, m.PatternSysExSize,
                                               SysExFunction::ArpPatternDump, "a pattern file", why);
    if (!block) return false;
    if (!SplitArpPatterns(state, *block)) return false;
    WritePatternDataFile(state, folder);
    return true;
}

bool ReadDrumKits(CoreState& state, const std::string& path, std::string* why) {
    const ModelSetup& m = state.model;
    const long length = GetFileLength(path);
    std::optional<Bytes> block = ReadBlockFile(path, m.DrumKitBlockSize, m.DrumKitSysExSize,
                                               SysExFunction::DrumKitDump, "a drum kit file", why);
    if (!block && length != m.DrumKitBlockSize && length != m.DrumKitSysExSize) return false;
    auto& kits = state.EditorMemory.DrumKitStore;
    for (int k = 0; k <= m.LastUserKit; ++k) {
        kits[static_cast<size_t>(k)] =
            block ? GetSpan(*block, 1 + k * m.DrumKitRecordSize, m.DrumKitRecordSize)
                  : MakeBlankDrumKit();
    }
    return block.has_value();
}

// Writes a working data file whole and remembers what it holds now. A file that start-up could
// not read and could not move aside is not written (the user heard of it at start). What could
// not be written is kept to be tried again, and told; a failure with just what waited for the
// file already is told only by an action that tells every file it could not write.
bool PutWorkingFile(CoreState& state, const std::string& path, std::string_view content) {
    WorkingFilesState& files = state.workingFiles;
    if (files.keptUnread.count(path) > 0) return false;
    std::string reason;
    if (ReplaceFileContents(path, content, &reason)) {
        files.known[path] = Bytes(content);
        files.unwritten.erase(path);
        files.foundMissing.erase(path);
        return true;
    }
    const auto waiting = files.unwritten.find(path);
    const bool waited = waiting != files.unwritten.end() && waiting->second == content;
    files.unwritten[path] = Bytes(content);
    ReportUnwrittenFiles(state, {{path, reason, waited}});
    return false;
}

// What earlier writes could not write, tried again before a working file is written; but not
// `path`'s own, which the write under way takes over.
void TryUnwrittenAgain(CoreState& state, const std::string& path) {
    std::map<std::string, Bytes>& unwritten = state.workingFiles.unwritten;
    std::vector<std::string> waiting;
    for (const auto& entry : unwritten)
        if (entry.first != path) waiting.push_back(entry.first);
    // Each from its own entry, which the try copies before it replaces or removes it.
    for (const std::string& file : waiting) PutWorkingFile(state, file, unwritten[file]);
}

// What the file at `path` holds as the run last read or wrote it, while that still stands: the
// file is there, or is missing as start-up found it (the initial records stood in for it then,
// and the next start puts them in again). Nothing when the run knows nothing of it or the file
// has gone since, removed while the program runs: the next start would lose what it held.
const Bytes* KnownContent(const CoreState& state, const std::string& path) {
    const WorkingFilesState& files = state.workingFiles;
    const auto known = files.known.find(path);
    if (known == files.known.end()) return nullptr;
    if (files.foundMissing.count(path) == 0 && GetFileLength(path) < 0) return nullptr;
    return &known->second;
}

// Whether the file at `path` holds `content` at byte `at` (1-based), as far as the run knows.
bool FileHolds(const CoreState& state, const std::string& path, long at, std::string_view content) {
    const Bytes* known = KnownContent(state, path);
    if (known == nullptr || at < 1) return false;
    const std::string_view file = *known;
    const auto from = static_cast<size_t>(at - 1);
    return file.size() >= from + content.size() && file.substr(from, content.size()) == content;
}

// A working data file whole, unless it already holds `content`: a dump sent or taken again with
// what the file holds (a whole transmit after a transfer, a global dump looped back, the same
// transfer twice) costs no write. What earlier writes could not write is tried first, and
// everything that fails is told in one box.
bool WriteWorkingFile(CoreState& state, const std::string& path, const Bytes& content) {
    GatherWriteFailures gather(state, WriteFailureTelling::NewWrites);
    TryUnwrittenAgain(state, path);
    if (const Bytes* known = KnownContent(state, path); known && *known == content) {
        state.workingFiles.unwritten.erase(path);
        return true;
    }
    return PutWorkingFile(state, path, content);
}

// Writes one record into a block file. The rest of the file is kept: a raw file as it is, a file
// in System Exclusive bank form (whose records cannot be patched in place) as the raw block of
// `EditorMemory`, and a missing file or one of another length as what the run last read or wrote
// there, or zeros where it knows nothing. The whole file is then replaced, so an interrupted
// write never leaves half a record.
bool WriteRecordIntoBlockFile(CoreState& state, const std::string& path, int index,
                              const Bytes& record, long recordSize, long blockSize, long sysExSize,
                              const std::function<Bytes()>& memoryBlock) {
    if (static_cast<long>(record.size()) != recordSize) return false;
    GatherWriteFailures gather(state, WriteFailureTelling::NewWrites);
    TryUnwrittenAgain(state, path);
    // A file whose last write failed takes the record into what that write was to put there.
    const auto waiting = state.workingFiles.unwritten.find(path);
    if (waiting == state.workingFiles.unwritten.end() &&
        FileHolds(state, path, 1 + index * recordSize, record))
        return true;
    Bytes content;
    const long length = GetFileLength(path);
    if (waiting != state.workingFiles.unwritten.end()) {
        content = waiting->second;
    } else if (length == blockSize) {
        std::optional<Bytes> file = ReadFileOfAcceptedLength(path, {blockSize});
        content = file ? std::move(*file) : memoryBlock();
    } else if (length == sysExSize) {
        content = memoryBlock();
    } else if (const auto known = state.workingFiles.known.find(path);
               known != state.workingFiles.known.end() &&
               static_cast<long>(known->second.size()) == blockSize) {
        content = known->second;
    } else {
        content.assign(static_cast<size_t>(blockSize), '\0');
    }
    PutSpan(content, 1 + index * recordSize, record);
    return PutWorkingFile(state, path, content);
}

// The path and raw content of program bank b's file, or of combination bank b's.
std::pair<std::string, Bytes> BankFile(const CoreState& state, const std::string& folder,
                                       bool program, int b) {
    const ModelSetup& m = state.model;
    const SynthMemory& memory = state.EditorMemory;
    const auto bank = static_cast<size_t>(b);
    std::string path =
        WorkingDataFilePath(state, folder, (program ? "prg" : "cmb") + std::to_string(b) + ".dat");
    if (program)
        return {path, JoinBankRecords(memory.ProgramStore[bank], m.ProgramRecordSize,
                                      MakeInitialProgram(m.ModelCode))};
    return {path, JoinBankRecords(memory.CombinationStore[bank], m.CombinationRecordSize,
                                  MakeInitialCombination(m.ModelCode))};
}

// Every working data file the run writes, with what the memory would write into it now.
std::vector<std::pair<std::string, Bytes>> WritableWorkingFiles(CoreState& state,
                                                                const std::string& folder) {
    const ModelSetup& m = state.model;
    const SynthMemory& memory = state.EditorMemory;
    std::vector<std::pair<std::string, Bytes>> files;
    const auto path = [&](const std::string& name) {
        return WorkingDataFilePath(state, folder, name);
    };
    for (int b = 0; b < m.ProgramBankCount; ++b) files.push_back(BankFile(state, folder, true, b));
    for (int b = 0; b < m.CombinationBankCount; ++b)
        files.push_back(BankFile(state, folder, false, b));
    // A record of another length would make a file that the next start refuses.
    if (static_cast<long>(memory.GlobalRecord.size()) == m.GlobalRecordSize)
        files.emplace_back(path("glb.dat"), memory.GlobalRecord);
    files.emplace_back(path("drk.dat"), JoinUserDrumKits(state));
    files.emplace_back(path("arp.dat"), JoinUserPatterns(state));
    return files;
}

// A bank's file, unless it already holds what the bank holds; true when it holds it.
bool WriteBankFileIfChanged(CoreState& state, const std::string& folder, bool program, int bank) {
    const ModelSetup& m = state.model;
    if (bank < 0 || bank >= (program ? m.ProgramBankCount : m.CombinationBankCount)) return false;
    const auto [path, content] = BankFile(state, folder, program, bank);
    return WriteWorkingFile(state, path, content);
}

// A working data file that cannot be read, and what became of it.
struct UnreadFile {
    std::string data;  // "Program bank B", "the drum kits"
    std::string path;
    std::string why;
    std::string movedTo;  // empty when it could not be moved
    std::string moveFailure;
};

void TellUnreadFiles(CoreState& state, const std::vector<UnreadFile>& files) {
    if (files.empty()) return;
    std::string text = "These working data could not be read and start from the initial records:";
    for (const UnreadFile& file : files) {
        std::string data = file.data;
        if (!data.empty())
            data[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(data[0])));
        text += state.NewLine + data + " (" + file.why + "): ";
        text += file.movedTo.empty()
                    ? "the file " + file.path + " could not be moved aside (" + file.moveFailure +
                          ") and is not written in this run."
                    : "the old file is kept as " + file.movedTo + ".";
    }
    ShowMessage(state, text);
}

}  // namespace

std::string WorkingDataFilePath(const CoreState& state, const std::string& folder,
                                const std::string& name) {
    return folder + "/" + state.model.DataFilePrefix + name;
}

std::string WorkingDataFileHolds(const CoreState& state, const std::string& folder,
                                 const std::string& path) {
    const ModelSetup& m = state.model;
    const auto is = [&](const std::string& name) {
        return path == WorkingDataFilePath(state, folder, name);
    };
    const auto letter = [](int b) { return std::string(1, static_cast<char>('A' + b)); };
    for (int b = 0; b < m.ProgramBankCount; ++b)
        if (is("prg" + std::to_string(b) + ".dat")) return "Program bank " + letter(b);
    for (int b = 0; b < m.CombinationBankCount; ++b)
        if (is("cmb" + std::to_string(b) + ".dat")) return "Combination bank " + letter(b);
    if (is("glb.dat")) return "the global settings";
    if (is("drk.dat")) return "the drum kits";
    if (is("arp.dat")) return "the arpeggio patterns";
    return {};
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
    // What the files hold is learnt anew; the pattern file, rewritten raw as it is read, is
    // compared with the file itself until then.
    state.workingFiles.known.clear();
    state.workingFiles.foundMissing.clear();
    std::vector<UnreadFile> unread;
    // Why the last reader refused its file.
    std::string why;
    // Whether the data were taken; a file that is there and was refused is kept for the report.
    const auto taken = [&](bool read, const std::string& path) {
        if (!read && GetFileLength(path) >= 0)
            unread.push_back(
                {WorkingDataFileHolds(state, folder, path), path, std::move(why), {}, {}});
        why.clear();
        return read;
    };
    std::string path = WorkingDataFilePath(state, folder, "glb.dat");
    if (!taken(ReadGlobal(state, path, &why), path)) {
        memory.GlobalRecord = MakeInitialGlobal(m.ModelCode);
        ApplyGlobalRecord(state, memory.GlobalRecord);
    }

    path = WorkingDataFilePath(state, folder, "arp.dat");
    if (!taken(ReadPatterns(state, folder, path, &why), path)) {
        for (int n = 0; n <= m.LastUserPattern; ++n)
            memory.PatternStore[static_cast<size_t>(m.FirstUserPattern + n)] = MakeInitialPattern();
    }

    path = WorkingDataFilePath(state, folder, "drk.dat");
    if (!taken(ReadDrumKits(state, path, &why), path)) {
        for (int k = 0; k <= m.LastUserKit; ++k)
            memory.DrumKitStore[static_cast<size_t>(k)] = MakeBlankDrumKit();
    }

    // The factory GM kits do not come with this system: without the file they stay empty.
    ReadGmDrumKitFile(state, GmDrumKitFilePath(folder));

    for (int b = 0; b < m.ProgramBankCount; ++b) {
        path = WorkingDataFilePath(state, folder, "prg" + std::to_string(b) + ".dat");
        if (!taken(ReadProgramBank(state, path, b, &why), path)) {
            auto& bank = memory.ProgramStore[static_cast<size_t>(b)];
            for (int n = 0; n < BankRecordCount; ++n)
                bank[static_cast<size_t>(n)] = MakeInitialProgram(m.ModelCode);
        }
    }

    // The GM bank is factory data as well; without its file it stays empty.
    if (m.ModelCode == 99) {
        path =
            WorkingDataFilePath(state, folder, "prg" + std::to_string(m.ProgramBankCount) + ".dat");
        ReadProgramBankFile(state, path, m.ProgramBankCount);
    }

    for (int b = 0; b < m.CombinationBankCount; ++b) {
        path = WorkingDataFilePath(state, folder, "cmb" + std::to_string(b) + ".dat");
        if (!taken(ReadCombinationBank(state, path, b, &why), path)) {
            auto& bank = memory.CombinationStore[static_cast<size_t>(b)];
            for (int n = 0; n < BankRecordCount; ++n)
                bank[static_cast<size_t>(n)] = MakeInitialCombination(m.ModelCode);
        }
    }

    // A file the run could not read is never written over: it goes aside, or, where it cannot,
    // is left out of every write.
    for (UnreadFile& file : unread) {
        file.movedTo = MoveUnreadableFileAside(file.path, file.moveFailure);
        if (file.movedTo.empty()) state.workingFiles.keptUnread.insert(file.path);
    }
    for (auto& [file, content] : WritableWorkingFiles(state, folder)) {
        if (GetFileLength(file) < 0) state.workingFiles.foundMissing.insert(file);
        state.workingFiles.known[file] = std::move(content);
    }
    TellUnreadFiles(state, unread);
}

bool ReadGlobalDataFile(CoreState& state, const std::string& path) {
    return ReadGlobal(state, path, nullptr);
}

bool ReadPatternDataFile(CoreState& state, const std::string& folder, const std::string& path) {
    return ReadPatterns(state, folder, path, nullptr);
}

bool ReadDrumKitDataFile(CoreState& state, const std::string& path) {
    return ReadDrumKits(state, path, nullptr);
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
    return ReadProgramBank(state, path, bank, nullptr);
}

bool ReadCombinationBankFile(CoreState& state, const std::string& path, int bank) {
    return ReadCombinationBank(state, path, bank, nullptr);
}

bool WriteGlobalDataFile(CoreState& state, const std::string& folder) {
    // A record of another length would make a file that the next start refuses, losing the
    // settings that the file holds now.
    const Bytes& global = state.EditorMemory.GlobalRecord;
    if (static_cast<long>(global.size()) != state.model.GlobalRecordSize) return false;
    return WriteWorkingFile(state, WorkingDataFilePath(state, folder, "glb.dat"), global);
}

bool WriteDrumKitDataFile(CoreState& state, const std::string& folder) {
    return WriteWorkingFile(state, WorkingDataFilePath(state, folder, "drk.dat"),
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
    // Start-up, which has not yet noted what the file holds, asks the file itself.
    if (state.workingFiles.known.count(path) == 0 &&
        ReadFileOfAcceptedLength(path, {state.model.PatternBlockSize}) == block) {
        state.workingFiles.known[path] = std::move(block);
        return true;
    }
    return WriteWorkingFile(state, path, block);
}

bool WriteProgramBankDataFile(CoreState& state, const std::string& folder, int bank) {
    return WriteBankFileIfChanged(state, folder, true, bank);
}

bool WriteCombinationBankDataFile(CoreState& state, const std::string& folder, int bank) {
    return WriteBankFileIfChanged(state, folder, false, bank);
}

bool WriteChangedWorkingDataFiles(CoreState& state, const std::string& folder) {
    WorkingFilesState& files = state.workingFiles;
    GatherWriteFailures gather(state);
    bool written = true;
    for (const auto& [path, content] : WritableWorkingFiles(state, folder)) {
        if (const Bytes* known = KnownContent(state, path); known && *known == content) {
            // The file holds what the memory holds: what a failed write meant for it is past.
            files.unwritten.erase(path);
            continue;
        }
        written = PutWorkingFile(state, path, content) && written;
    }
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
    h.WriteProgramBankDataFile = [](CoreState& s, int bank) {
        WriteProgramBankDataFile(s, s.ProgramFolder, bank);
    };
    h.WriteCombinationBankDataFile = [](CoreState& s, int bank) {
        WriteCombinationBankDataFile(s, s.ProgramFolder, bank);
    };
    h.ReceiveExbProgram = [](CoreState& s, int bank, int number, const Bytes& message) {
        ReceiveExbProgram(s, bank, number, message);
    };
    h.ReceiveExbCombination = [](CoreState& s, int bank, int number, const Bytes& message) {
        ReceiveExbCombination(s, bank, number, message);
    };
}

}  // namespace qorvane
