/*
 * Turns a file on disk into part or all of a synth memory. The public loaders go through
 * ReadDataFileInto to ReadFileInto, which picks a reader by kind, stores the bytes in the target
 * and then records the path; a successful read also updates the document's changed state. The
 * readers can be called alone and touch no memory. A failed read comes back as a plain false, so
 * LoadDataFile has DataFileRefusal examine the file again to word the cause. The flag `told`
 * travels down the all-data path and prevents a second message for a refusal already shown.
 */
#include "library/data_file_loader.h"

#include <cctype>

#include "app/app_state.h"
#include "core/files/file_reader.h"
#include "core/files/sysex_file_header.h"
#include "core/link/sysex_messages.h"
#include "core/link/seven_bit_packing.h"
#include "core/shell/messages.h"
#include "core/model/initial_records.h"
#include "library/all_data_file.h"
#include "library/trm_documents.h"

namespace qorvane {

namespace {

// No data file of any kind comes near this; a longer file is refused before it is read.
constexpr long LongestDataFile = LongestDataFileLength;

// The raw data of a file: as it is at `rawSize` (or any of `rawSizes`), unpacked from bytes 9 to
// the one before the last at `sysExSize` when the file is this family's dump of `function`,
// framed whole.
Bytes ReadBlockFile(const std::string& path, std::initializer_list<long> rawSizes,
                    long sysExSize, long unpackedSize, int function, bool& ok) {
    // Cleared first, so that every early return below counts as a refusal. Callers must test `ok`,
    // not whether the result is empty.
    ok = false;
    long length = GetFileLength(path);
    bool raw = false;
    for (long size : rawSizes) raw = raw || length == size;
    // A `sysExSize` of 0 means the kind has no System Exclusive form, as for the global file.
    // Without that test an empty file, whose length is also 0, would go on to be treated as a
    // dump.
    if (!raw && (sysExSize <= 0 || length != sysExSize)) return {};
    // Only the length just measured is asked for, because the slice below is computed from it.
    std::optional<Bytes> file = ReadFileOfAcceptedLength(path, {length});
    if (!file) return {};
    if (raw) {
        ok = true;
        return std::move(*file);
    }
    if (!SysExDumpFrameReason(*file, function, 8).empty()) return {};
    Bytes data;
    // The eight header bytes are skipped, and the count length - 9 leaves out the closing F7: a
    // 20-byte file would give bytes 9 to 19, eleven in all.
    DeCodeDoziLargeData(GetSpan(*file, 9, length - 9), data);
    // A frame of the right length can still unpack to another size. Such data is refused, since
    // the callers expect exactly one whole bank.
    if (static_cast<long>(data.size()) != unpackedSize) return {};
    ok = true;
    return data;
}

// A file of whole records of `recordSize` brought to `count` records (`filler` appended, or
// cut), or the unpacked System Exclusive form of exactly `count` records.
Bytes ReadRecordBankFile(const std::string& path, long recordSize, int count, long sysExSize,
                         int function, const Bytes& filler, bool& ok) {
    ok = false;
    // Both callers pass the last user number plus one as `count`, because patterns and kits are
    // numbered from 0.
    const long block = recordSize * count;
    const long length = GetFileLength(path);
    // Any multiple of the record size is accepted below, so this limit is what keeps a huge file
    // from being read into memory.
    if (length < 0 || length > LongestDataFile) return {};
    // Whole records are tried first; ReadBlockFile is therefore given no raw sizes and decides
    // only about the dump.
    if (length % recordSize == 0) {
        std::optional<Bytes> file = ReadFileOfAcceptedLength(path, {length});
        if (!file) return {};
        // With a `count` of 4, a file of six records keeps the first four and a file of three gets
        // one filler. The filler must be exactly one record long: an empty one would keep the loop
        // running for ever, and another length would miss the block size.
        Bytes data = GetSpan(*file, 1, block);
        while (static_cast<long>(data.size()) < block) data += filler;
        ok = true;
        return data;
    }
    return ReadBlockFile(path, {}, sysExSize, block, function, ok);
}

// Compares the last three characters without regard to case and does not look for a dot. A true
// result also guarantees the three characters that the all-data case replaces.
bool EndsWithPcg(const std::string& path) {
    if (path.size() < 3) return false;
    std::string tail = path.substr(path.size() - 3);
    // std::tolower is undefined for negative values, which a plain char above 127 may have; hence
    // the cast to unsigned char.
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == "pcg";
}

// Why a file of whole records (patterns, kits) or of their bank dump is refused; empty when its
// length is one of those.
std::string RecordFileLengthText(long length, const char* file, const char* records,
                                 long recordSize, long sysExSize) {
    if (length >= 0 && length <= LongestDataFile &&
        (length % recordSize == 0 || length == sysExSize))
        return {};
    return ByteCountText(length) + " bytes; " + file + " holds whole " + records + " of " +
           ByteCountText(recordSize) + " bytes or has " + ByteCountText(sysExSize);
}

}  // namespace

// Works from the path alone, after the load has failed, and looks for the cause in order: the
// length, then the dump header, then the content. The size lists repeat those of the readers, so a
// size accepted there must be added here as well.
std::string DataFileRefusal(const AppState& state, int kind, const std::string& path) {
    const ModelSetup& m = state.model;
    const long length = GetFileLength(path);
    std::string refusal;
    const char* what = "";
    switch (kind) {
        case LoadProgramBank:
            what = "a program bank file";
            refusal = LengthRefusal(path, what, {128L * 444, 128L * 540, m.ProgramBankSysExSize});
            if (refusal.empty())
                refusal = SysExBankFileRefusal(path, m.ProgramBankSysExSize,
                                               SysExFunction::ProgramDump);
            break;
        case LoadCombinationBank:
            what = "a combination bank file";
            // The two raw sizes are 45,056 and 57,344 bytes, 128 records in each of the two
            // layouts.
            refusal =
                LengthRefusal(path, what, {128L * 352, 128L * 448, m.CombinationBankSysExSize});
            if (refusal.empty())
                refusal = SysExBankFileRefusal(path, m.CombinationBankSysExSize,
                                               SysExFunction::CombiDump);
            break;
        case LoadGlobal:
            what = "a global file";
            // No header check follows, because a global file is accepted in its raw sizes only.
            refusal = LengthRefusal(path, what, {850, 870});
            break;
        case LoadPatterns:
        case LoadDrumKits: {
            const bool patterns = kind == LoadPatterns;
            what = patterns ? "a pattern bank file" : "a drum kit bank file";
            // A negative length means the file could not be measured. It is answered here, before
            // RecordFileLengthText would print it as a byte count.
            if (length < 0) return "The file " + path + " cannot be read.";
            const std::string text =
                patterns ? RecordFileLengthText(length, what, "patterns", m.PatternRecordSize,
                                                m.PatternSysExSize)
                         : RecordFileLengthText(length, what, "drum kits", m.DrumKitRecordSize,
                                                m.DrumKitSysExSize);
            if (!text.empty())
                refusal = "The file " + path + " is not loaded: " + text + ".";
            else if (patterns)
                refusal = SysExBankFileRefusal(path, m.PatternSysExSize,
                                               SysExFunction::ArpPatternDump);
            else
                refusal =
                    SysExBankFileRefusal(path, m.DrumKitSysExSize, SysExFunction::DrumKitDump);
            break;
        }
        case LoadAllData:
            if (length < 0) return "The file " + path + " cannot be read.";
            // The empty file is tested first, then the overlong one; what remains had an
            // acceptable length but content that the all-data reader did not recognise.
            return "The file " + path + " is not loaded: " +
                   (length == 0 ? std::string("it is empty")
                    : length > LongestDataFile ? "it is longer than any data file"
                                               : "it is neither an all-data file nor a PCG file") +
                   ".";
        default:
            // An unknown kind gives an empty text, and LoadDataFile then shows no message.
            return {};
    }
    if (!refusal.empty()) return refusal;
    // Reached when length and header raise no objection, for instance when a bank could not be
    // normalised or stored.
    return "The file " + path + " is not loaded: it does not read as " + what + ".";
}

// A raw file comes back in whichever of the two layouts it has, so the result may be 56,832 or
// 69,120 bytes; ReadFileInto normalises it before storing.
Bytes ReadTrmProgramBankFile(const AppState& state, const std::string& path, bool& ok) {
    const ModelSetup& m = state.model;
    return ReadBlockFile(path, {128L * 444, 128L * 540}, m.ProgramBankSysExSize,
                         m.ProgramBankImageSize, SysExFunction::ProgramDump, ok);
}

Bytes ReadTrmCombinationBankFile(const AppState& state, const std::string& path, bool& ok) {
    const ModelSetup& m = state.model;
    return ReadBlockFile(path, {128L * 352, 128L * 448}, m.CombinationBankSysExSize,
                         m.CombinationBankImageSize, SysExFunction::CombiDump, ok);
}

Bytes ReadTrmGlobalFile(const AppState&, const std::string& path, bool& ok) {
    // The zeros switch the System Exclusive branch off, so the function byte passed here is never
    // compared.
    return ReadBlockFile(path, {850, 870}, 0, 0, SysExFunction::GlobalDump, ok);
}

Bytes ReadTrmPatternBankFile(const AppState& state, const std::string& path, bool& ok) {
    const ModelSetup& m = state.model;
    return ReadRecordBankFile(path, m.PatternRecordSize, m.LastUserPattern + 1,
                              m.PatternSysExSize, SysExFunction::ArpPatternDump,
                              MakeInitialPattern(), ok);
}

Bytes ReadTrmDrumKitBankFile(const AppState& state, const std::string& path, bool& ok) {
    const ModelSetup& m = state.model;
    return ReadRecordBankFile(path, m.DrumKitRecordSize, m.LastUserKit + 1, m.DrumKitSysExSize,
                              SysExFunction::DrumKitDump, MakeBlankDrumKit(), ok);
}

namespace {

// Each case notes the file name only after the data has been stored, so a refused file leaves the
// old name standing. `bank` matters to the two bank kinds alone, `told` and `mayReplace` to
// all-data files alone.
bool ReadFileInto(AppState& state, SynthMemory& target, int bank, int kind, const std::string& path,
                  bool& told, const ReplaceCheck& mayReplace) {
    const ModelSetup& m = state.model;
    bool ok = false;
    switch (kind) {
        case LoadProgramBank: {
            Bytes data = ReadTrmProgramBankFile(state, path, ok);
            if (!ok) return false;
            // An empty result from the normaliser is a refusal and must not reach the store.
            Bytes normal = NormaliseProgramBank(state, data);
            if (normal.empty() || !StoreTrmProgramBank(state, target, bank, normal)) return false;
            target.NoteProgramBankFile(bank, path);
            return true;
        }
        case LoadCombinationBank: {
            Bytes data = ReadTrmCombinationBankFile(state, path, ok);
            if (!ok) return false;
            Bytes normal = NormaliseCombinationBank(state, data);
            if (normal.empty() || !StoreTrmCombinationBank(state, target, bank, normal))
                return false;
            target.NoteCombinationBankFile(bank, path);
            return true;
        }
        case LoadGlobal: {
            Bytes data = ReadTrmGlobalFile(state, path, ok);
            if (!ok || !StoreTrmGlobal(state, target, data)) return false;
            target.GlobalFileName = path;
            return true;
        }
        case LoadPatterns: {
            Bytes data = ReadTrmPatternBankFile(state, path, ok);
            if (!ok) return false;
            // The store is given the last pattern number, not the count; the reader has already
            // brought the data to that number plus one records.
            StoreTrmPatterns(state, target, data, m.LastUserPattern);
            target.PatternFileName = path;
            return true;
        }
        case LoadDrumKits: {
            Bytes data = ReadTrmDrumKitBankFile(state, path, ok);
            if (!ok) return false;
            StoreTrmDrumKits(state, target, data, m.LastUserKit);
            target.DrumKitFileName = path;
            return true;
        }
        case LoadAllData: {
            const long length = GetFileLength(path);
            if (length <= 0 || length > LongestDataFile) return false;
            std::optional<Bytes> content = ReadFileOfAcceptedLength(path, {length});
            // The image is read into a separate memory, so a file that fails halfway, or a user
            // who declines, leaves the target untouched.
            SynthMemory read;
            if (!content || !ReadAllDataImage(state, read, *content, &told)) return false;
            // Asked only now, so that a file that does not read asks nothing; the user who keeps
            // the target has heard all there is to say.
            if (mayReplace && !mayReplace()) {
                told = true;
                return false;
            }
            // The whole memory is replaced, its file names included. `path` is still used
            // afterwards and so must not refer to a string inside `target`.
            target = std::move(read);
            // The recent files get the path as it was opened, before a PCG ending is exchanged
            // below.
            AddRecentFile(state, path);
            target.AllDataFileName = path;
            // A PCG file is saved in the system's own format: the save dialog proposes ".tri".
            if (EndsWithPcg(path))
                target.AllDataFileName.replace(target.AllDataFileName.size() - 3, 3, "tri");
            return true;
        }
        default:
            return false;
    }
}

// Shared by LoadDataFile and LoadAllDataFile, so that the change is noted in one place and only
// after a successful read.
bool ReadDataFileInto(AppState& state, SynthMemory& target, int bank, int kind,
                      const std::string& path, bool& told, const ReplaceCheck& mayReplace) {
    if (!ReadFileInto(state, target, bank, kind, path, told, mayReplace)) return false;
    // A part read in is a change of the document; an all-data file is what it now holds.
    state.library.TrmDocuments.NoteChanged(target, kind != LoadAllData);
    return true;
}

}  // namespace

bool LoadDataFile(AppState& state, SynthMemory& target, int bank, int kind, std::string path,
                  const ReplaceCheck& mayReplace) {
    bool told = false;
    if (ReadDataFileInto(state, target, bank, kind, path, told, mayReplace)) return true;
    // One box names the cause (length, another instrument's header, content); the all-data
    // reader tells its own refusals of the files it reads.
    const std::string refusal = told ? std::string() : DataFileRefusal(state, kind, path);
    if (!refusal.empty()) ShowMessage(state, refusal);
    return false;
}

bool LoadAllDataFile(AppState& state, SynthMemory& target, const std::string& path, bool& told,
                     const ReplaceCheck& mayReplace) {
    told = false;
    // The bank is 0 because the all-data case does not use it. `path` is passed on by reference,
    // so unlike with LoadDataFile the caller must not hand over a file name field of `target`.
    return ReadDataFileInto(state, target, 0, LoadAllData, path, told, mayReplace);
}

bool LoadChosenDataFile(AppState& state, SynthMemory& target, int bank, int kind,
                        std::string& fileName, const FileNameChooser& chooseOpenName) {
    // Each refusal leads back to the chooser with the name last tried. No `mayReplace` is passed,
    // so an all-data file chosen here replaces the target without a question.
    while (chooseOpenName(fileName))
        if (LoadDataFile(state, target, bank, kind, fileName)) return true;
    return false;
}

}  // namespace qorvane
