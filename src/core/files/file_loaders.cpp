/*
 * Loads programs, combinations, drum kits and sample name files that the user picks, testing
 * length or content before anything is replaced. A program or combination is unpacked if needed
 * and then sent as the current item. A drum kit goes straight into the store and its window is
 * redrawn. A names file is first copied into the program folder, and the name tables are then read
 * from that copy.
 */
#include "core/files/file_loaders.h"

#include "core/core_state.h"
#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/files/sysex_file_header.h"
#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/refresh_guard.h"
#include "core/shared_helpers.h"
#include "core/shell/messages.h"

namespace qorvane {

namespace {

// A raw record of `size` bytes, or a current-item dump of it: 6 header bytes (this family's,
// with `function`), the packed record, F7. A dump of another instrument, or one not framed as
// the instrument frames it (no closing F7, a status byte inside), is told and refused.
bool ReadSingleItem(CoreState& state, const std::string& path, long size, long dumpSize,
                    int function, Bytes& record) {
    // The length alone tells the two forms apart: `size` means a raw record, `dumpSize` a framed
    // and packed one. A raw record has no frame that could be checked.
    std::optional<Bytes> file = ReadFileOfAcceptedLength(path, {size, dumpSize});
    if (!file) return false;
    if (static_cast<long>(file->size()) == size) {
        record = std::move(*file);
        return true;
    }
    if (std::string why = SysExDumpFrameReason(*file, function, 6); !why.empty()) {
        ShowMessage(state, "The file " + path + " is not loaded: " + why + ".");
        return false;
    }
    Bytes unpacked;
    // Position 7, counted from 1, is the first after the six header bytes, and a count of dumpSize
    // - 7 stops before the closing F7. A dump of 515 bytes gives 508 packed ones.
    DeCodeDoziData(GetSpan(*file, 7, dumpSize - 7), unpacked);
    // `record` is assigned only once the size fits, so a refused file leaves the caller's record
    // as it was.
    if (static_cast<long>(unpacked.size()) != size) return false;
    record = std::move(unpacked);
    return true;
}

// No names file is longer: 4000 names of a full line each.
constexpr long LongestSampleNameFile = 1L << 20;
constexpr size_t LongestSampleNameLine = 255;

void Tell(CoreState& state, const std::string& text) {
    Hooks::Call(state.hooks.ShowMessage, state, text);
}

bool TakeSampleNameFile(CoreState& state, const std::string& path, const char* name,
                        void (*read)(NameTables&, const std::string&)) {
    // The length is compared with the limit before any content is read, so a huge file never
    // reaches memory.
    const long length = GetFileLength(path);
    if (length > LongestSampleNameFile) {
        Tell(state, "Not a sample names file: " + DigitGroups(length) +
                        " bytes; a names file has at most " + DigitGroups(LongestSampleNameFile));
        return false;
    }
    // A negative length means the file cannot be read. Otherwise the measured length must still
    // hold when the file is read, or the read fails.
    std::optional<Bytes> file = length < 0 ? std::nullopt : ReadFileOfAcceptedLength(path, {length});
    if (!file) {
        Tell(state, "Could not read the file " + path);
        return false;
    }
    if (std::string why = SampleNameFileRefusal(*file); !why.empty()) {
        Tell(state, "Not a sample names file: " + why);
        return false;
    }
    std::string copy = state.ProgramFolder + "/" + name;
    // The copy is written only after the content passed its checks. If writing fails, the name
    // tables are not read again and keep their names.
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
    // An accepted file of length 0 also gives empty Bytes, so callers must test `ok` and not the
    // content.
    return ok ? content : Bytes();
}

std::string SingleItemFileRefusal(const CoreState& state, int kind, const std::string& path) {
    const ModelSetup& m = state.model;
    switch (kind) {
        case 1:
            return LengthRefusal(path, "a single program file",
                                 {m.ProgramRecordSize, m.ProgramDumpFileSize});
        case 3:
            return LengthRefusal(path, "a single combination file",
                                 {m.CombinationRecordSize, m.CombinationDumpFileSize});
        case 23: return LengthRefusal(path, "a drum kit file", {m.DrumKitRecordSize});
        // Any other kind gives an empty text, which means no objection, not that the length was
        // checked.
        default: return {};
    }
}

bool ReadSingleProgramFile(CoreState& state, const std::string& path, Bytes& record) {
    if (!ReadSingleItem(state, path, state.model.ProgramRecordSize,
                        state.model.ProgramDumpFileSize, SysExFunction::CurrentProgramDump, record))
        return false;
    // Sending comes last, so a file that was refused never reaches the instrument link.
    SendCurrentProgramDump(state, record);
    return true;
}

bool ReadSingleCombinationFile(CoreState& state, const std::string& path, Bytes& record) {
    if (!ReadSingleItem(state, path, state.model.CombinationRecordSize,
                        state.model.CombinationDumpFileSize, SysExFunction::CurrentCombiDump,
                        record))
        return false;
    SendCurrentCombiDump(state, record);
    return true;
}

std::string SampleNameFileRefusal(const Bytes& content) {
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < content.size(); ++i) {
        // Unsigned, because where char is signed the bytes from 128 up would be negative and count
        // as control characters.
        const auto c = static_cast<unsigned char>(content[i]);
        if (c == '\r' || c == '\n') {
            // A "\r\n" pair is one line end: the "\r" leaves the count alone and the "\n" raises
            // it. A lone "\r" raises it by itself.
            if (c == '\n' || i + 1 >= content.size() || content[i + 1] != '\n') ++line;
            lineStart = i + 1;
            continue;
        }
        if ((c < 32 && c != '\t') || c == 127)
            return "byte " + DigitGroups(static_cast<long>(i) + 1) + " is a control character";
        // i - lineStart is the column counted from 0, so 255 characters end at column 254 and
        // pass, and the 256th is refused.
        if (i - lineStart >= LongestSampleNameLine)
            return "line " + DigitGroups(static_cast<long>(line)) + " is longer than " +
                   std::to_string(LongestSampleNameLine) + " characters";
    }
    return {};
}

bool ReadSingleDrumKitFile(CoreState& state, const std::string& path) {
    Bytes kit;
    const long size = state.model.DrumKitRecordSize;
    if (!ReadFileOfSize(path, kit, size)) {
        // Asked again only to word the message, as the failed read does not say whether the file
        // was missing or of another length.
        const long length = GetFileLength(path);
        Tell(state, length < 0 ? "Could not read the file " + path
                               : DigitGroups(length) + " bytes; a drum kit file has " +
                                     DigitGroups(size));
        return false;
    }
    // The selection may point at no kit, so it is checked against the store before the kit is
    // moved in.
    int current = state.selection.CurrentDrumKit;
    if (current < 0 || current >= static_cast<int>(state.EditorMemory.DrumKitStore.size()))
        return false;
    state.EditorMemory.DrumKitStore[static_cast<size_t>(current)] = std::move(kit);
    // The guard lives until the return and so spans the redraw.
    RefreshGuard guard(state);
    Hooks::Call(state.hooks.ShowDrumKit, state);
    return true;
}

bool TakeMultisampleNameFile(CoreState& state, const std::string& path) {
    return TakeSampleNameFile(state, path, "mltsampl.txt", &ReadMultisampleNameFile);
}

bool TakeDrumSampleNameFile(CoreState& state, const std::string& path) {
    return TakeSampleNameFile(state, path, "samples.txt", &ReadDrumSampleNameFile);
}

}  // namespace qorvane
