#include "core/files/file_loaders.h"

#include "core/app_state.h"
#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_senders.h"
#include "core/refresh_guard.h"

namespace qorvane {

namespace {

// A raw record of `size` bytes, or a current-item dump of it: 6 header bytes, the packed
// record, F7. The header bytes are not examined.
bool ReadSingleItem(const std::string& path, long size, long dumpSize, Bytes& record) {
    std::optional<Bytes> file = ReadFileOfAcceptedLength(path, {size, dumpSize});
    if (!file) return false;
    if (static_cast<long>(file->size()) == size) {
        record = std::move(*file);
        return true;
    }
    Bytes unpacked;
    DeCodeDoziData(GetSpan(*file, 7, dumpSize - 7), unpacked);
    if (static_cast<long>(unpacked.size()) != size) return false;
    record = std::move(unpacked);
    return true;
}

bool TakeSampleNameFile(AppState& state, const std::string& path, const char* name,
                        void (*read)(NameTables&, const std::string&)) {
    long length = GetFileLength(path);
    if (length < 0) return false;
    std::optional<Bytes> file = ReadFileOfAcceptedLength(path, {length});
    if (!file) return false;
    std::string copy = state.ProgramFolder + "/" + name;
    if (!WriteWholeFile(state, copy, *file)) return false;
    read(state.names, copy);
    return true;
}

}  // namespace

bool ReadFileOfSize(const std::string& path, Bytes& content, long expectedSize) {
    std::optional<Bytes> file = ReadFileOfAcceptedLength(path, {expectedSize});
    if (!file) return false;
    content = std::move(*file);
    return true;
}

Bytes GetFileOfSize(const std::string& path, long expectedSize, bool& ok) {
    Bytes content;
    ok = ReadFileOfSize(path, content, expectedSize);
    return ok ? content : Bytes();
}

std::string SingleItemFileRefusal(const AppState& state, int kind, const std::string& path) {
    const ModelSetup& m = state.model;
    switch (kind) {
        case 1:
            return LengthRefusal(path, "a single program file",
                                 {m.ProgramRecordSize, m.ProgramDumpFileSize});
        case 3:
            return LengthRefusal(path, "a single combination file",
                                 {m.CombinationRecordSize, m.CombinationDumpFileSize});
        case 23: return LengthRefusal(path, "a drum kit file", {m.DrumKitRecordSize});
        default: return {};
    }
}

bool ReadSingleProgramFile(AppState& state, const std::string& path, Bytes& record) {
    if (!ReadSingleItem(path, state.model.ProgramRecordSize, state.model.ProgramDumpFileSize,
                        record))
        return false;
    SendCurrentProgramDump(state, record);
    return true;
}

bool ReadSingleCombinationFile(AppState& state, const std::string& path, Bytes& record) {
    if (!ReadSingleItem(path, state.model.CombinationRecordSize,
                        state.model.CombinationDumpFileSize, record))
        return false;
    SendCurrentCombiDump(state, record);
    return true;
}

bool ReadSingleDrumKitFile(AppState& state, const std::string& path) {
    Bytes kit;
    if (!ReadFileOfSize(path, kit, state.model.DrumKitRecordSize)) return false;
    int current = state.selection.CurrentDrumKit;
    if (current < 0 || current >= static_cast<int>(state.EditorMemory.DrumKitStore.size()))
        return false;
    state.EditorMemory.DrumKitStore[static_cast<size_t>(current)] = std::move(kit);
    RefreshGuard guard(state);
    Hooks::Call(state.hooks.ShowDrumKit, state);
    return true;
}

bool TakeMultisampleNameFile(AppState& state, const std::string& path) {
    return TakeSampleNameFile(state, path, "mltsampl.txt", &ReadMultisampleNameFile);
}

bool TakeDrumSampleNameFile(AppState& state, const std::string& path) {
    return TakeSampleNameFile(state, path, "samples.txt", &ReadDrumSampleNameFile);
}

}  // namespace qorvane
