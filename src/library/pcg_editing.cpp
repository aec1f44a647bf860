/*
 * Carries single parts of a loaded PCG image (a program or combination bank, drum kits, patterns,
 * global data) between the image, bank files and the instrument. Loading recognises the part by
 * the file's length, decodes it to raw bytes and hands it to the matching Put function, which
 * writes into FileData and then refreshes what is kept beside it, such as the names. Saving and
 * sending go the other way and convert banks to the model's record size. Putting and saving a bank
 * address SelectedPcgBank, while sending is told its bank.
 */
#include "library/pcg_editing.h"

#include <algorithm>

#include "app/app_state.h"
#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/files/save_dispatcher.h"
#include "core/files/sysex_file_header.h"
#include "core/files/working_data_files.h"
#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_messages.h"
#include "core/model/initial_records.h"
#include "core/shell/messages.h"
#include "library/bank_manager_transfer.h"
#include "library/pcg_file.h"
#include "library/pcg_record_conversion.h"

namespace qorvane {

namespace {

constexpr long KitSize = 4112;
constexpr long PatternSize = 320;
constexpr int BankRecords = 128;
// A System Exclusive bank file: header, function byte and three bytes before the packed data,
// F7 after them.
constexpr long SysExHead = 8;

// The two exact file lengths by which a part is recognised. The raw form is the bare data; the
// System Exclusive form is the same data packed to seven bits inside a frame.
struct FileForm {
    long raw;
    long sysEx;  // 0: no System Exclusive form is taken
    int function = 0;  // the dump the System Exclusive form stands for
};

// The System Exclusive lengths follow from the raw ones: packing turns 7 bytes into 8, a shorter
// last group gets one extra byte, and the frame adds 8 bytes before and F7 after. For a program
// bank, 56832 = 7 * 8118 + 6 gives 8118 * 8 + 7 = 64951 packed bytes, and 64951 + 9 = 64960. A
// changed raw length needs its partner changed with it.
std::optional<FileForm> FormOf(int code) {
    switch (code) {
        case PcgProgramBank: return FileForm{56832, 64960, SysExFunction::ProgramDump};
        case PcgCombinationBank: return FileForm{45056, 51502, SysExFunction::CombiDump};
        case PcgDrumKits: return FileForm{98688, 112796, SysExFunction::DrumKitDump};
        case PcgPatterns: return FileForm{69120, 0};
        case PcgGlobal: return FileForm{850, 0};
        default: return std::nullopt;
    }
}

bool Loaded(AppState& state) { return CheckPcgComponent(state, PcgWholeFile) == 0; }

size_t At(long i) { return static_cast<size_t>(i); }

// Kits or patterns from the first record of the first chunk on, into the first two chunks.
void PutRecordRun(PcgImage& image, const std::array<long, PcgImage::OffsetSlots>& offsets,
                  const std::array<long, PcgImage::OffsetSlots>& counts, int chunks,
                  long recordSize, const Bytes& data) {
    const long length = static_cast<long>(data.size());
    // The bytes the first chunk can hold: 16 kits make 16 * 4112 = 65792. Data for 24 kits (98688
    // bytes) then continues in the second chunk from byte 65793, as GetSpan is given positions
    // from 1. Data beyond both chunks is not written.
    const long room0 = counts[0] * recordSize;
    if (chunks == 1) {
        PutPcgBytes(image, offsets[0], GetSpan(data, 1, std::min(room0, length)));
    } else if (chunks == 2) {
        PutPcgBytes(image, offsets[0], GetSpan(data, 1, std::min(room0, length)));
        if (length > room0)
            PutPcgBytes(image, offsets[1], GetSpan(data, room0 + 1, counts[1] * recordSize));
    }
    // Three or more chunks take nothing: where the data would run on is not known.
}

// The position of record n running over the first two chunks, 0 beyond them.
long RunningPosition(const std::array<long, PcgImage::OffsetSlots>& offsets,
                     const std::array<long, PcgImage::OffsetSlots>& counts, int chunks,
                     long recordSize, int n) {
    // 0 stands for "no such record", and the callers test for it before they touch FileData.
    if (chunks == 0 || n < 0) return 0;
    if (n < counts[0]) return offsets[0] + n * recordSize;
    // With 16 kits in the first chunk and 8 in the second, kit 20 gives d = 4 and lies 4 * 4112 =
    // 16448 bytes into the second chunk; kit 24 gives d = 8 and is beyond it. Unlike PutRecordRun,
    // this still serves the first two chunks when there are more.
    const long d = n - counts[0];
    if (chunks >= 2 && d < counts[1]) return offsets[1] + d * recordSize;
    return 0;
}

// Rebuilds the names of every chunk from FileData, so it must run after the bytes are put. The
// single-kit put uses it too, rather than working out which chunk the kit fell in.
void RefreshKitNames(PcgImage& image) {
    for (int c = 0; c < image.DrumBankCount; ++c)
        FillPcgDrumKitNames(image, c,
                            PcgRange(image.FileData, image.DrumBankOffsets[At(c)],
                                     image.KitsPerDrumBank[At(c)] * KitSize));
}

void RefreshPatternNames(PcgImage& image) {
    for (int c = 0; c < image.PatternBankCount; ++c)
        FillPcgPatternNames(image, c,
                            PcgRange(image.FileData, image.PatternBankOffsets[At(c)],
                                     image.PatternsPerBank[At(c)] * PatternSize));
}

Bytes ReadComponentFile(int code, const std::string& path, bool& ok) {
    // Stays false on every early return; callers must look at `ok`, since the empty bytes returned
    // then are no data.
    ok = false;
    const std::optional<FileForm> form = FormOf(code);
    if (!form) return {};
    // The length is tested before the content is read, so a file of the wrong size is never taken
    // into memory.
    const std::optional<Bytes> content =
        ReadFileIfLength(path, [&](long n) { return n == form->raw || n == form->sysEx; });
    if (!content) return {};
    std::optional<Bytes> data = DecodePcgComponentFile(code, *content);
    if (!data) return {};
    ok = true;
    return std::move(*data);
}

}  // namespace

// ---- Putting data into the image ----

bool PutPcgProgramBank(AppState& state, const Bytes& bankData) {
    if (!Loaded(state)) return false;
    PcgImage& image = state.library.PcgImage;
    const int bank = state.library.SelectedPcgBank;
    // A bank the end of the file cuts short has no room of its own for a whole bank.
    if (bank < 0 || bank >= image.ProgramBankCount || HasPcgComponent(state, PcgProgramBank) != -1)
        return false;
    // Brings the bank to the record size this image uses, which may differ from that of
    // `bankData`. An empty result means no conversion, and it is refused before the image is
    // touched.
    const Bytes converted = ConvertPcgProgramBank(bankData, image.ProgramBankSize);
    if (converted.empty()) return false;
    const long offset = image.ProgramBankOffsets[At(bank)];
    PutPcgBytes(image, offset, converted);
    // The names are taken from the bytes now in the file image, not from `bankData`, whose records
    // may have another size.
    FillPcgProgramNames(image, bank, PcgRange(image.FileData, offset, image.ProgramBankSize));
    return true;
}

bool PutPcgCombinationBank(AppState& state, const Bytes& bankData) {
    if (!Loaded(state)) return false;
    PcgImage& image = state.library.PcgImage;
    const int bank = state.library.SelectedPcgBank;
    // A bank the end of the file cuts short has no room of its own for a whole bank.
    if (bank < 0 || bank >= image.CombinationBankCount || HasPcgComponent(state, PcgCombinationBank) != -1)
        return false;
    // As for programs: converted to the image's own bank size, and an empty result leaves the
    // image as it was.
    const Bytes converted = ConvertPcgCombinationBank(bankData, image.CombinationBankSize);
    if (converted.empty()) return false;
    const long offset = image.CombinationBankOffsets[At(bank)];
    PutPcgBytes(image, offset, converted);
    FillPcgCombinationNames(image, bank,
                            PcgRange(image.FileData, offset, image.CombinationBankSize));
    return true;
}

bool PutPcgDrumKits(AppState& state, const Bytes& kitData) {
    if (!Loaded(state) || CheckPcgComponent(state, PcgDrumKits) != 0) return false;
    PcgImage& image = state.library.PcgImage;
    PutRecordRun(image, image.DrumBankOffsets, image.KitsPerDrumBank, image.DrumBankCount, KitSize,
                 kitData);
    RefreshKitNames(image);
    // With three or more chunks PutRecordRun has written nothing, so the caller must hear false
    // even though the names were refreshed.
    return image.DrumBankCount <= 2;
}

bool PutPcgPatterns(AppState& state, const Bytes& patternData) {
    if (!Loaded(state) || CheckPcgComponent(state, PcgPatterns) != 0) return false;
    PcgImage& image = state.library.PcgImage;
    PutRecordRun(image, image.PatternBankOffsets, image.PatternsPerBank, image.PatternBankCount,
                 PatternSize, patternData);
    RefreshPatternNames(image);
    // False for three or more chunks, for the same reason as with the drum kits.
    return image.PatternBankCount <= 2;
}

bool PutPcgGlobal(AppState& state, const Bytes& globalData) {
    if (!Loaded(state)) return false;
    PcgImage& image = state.library.PcgImage;
    // Data shorter than the image's global part is refused whole; longer data is cut to GlobalSize
    // below.
    if (image.GlobalChunkCount == 0 || static_cast<long>(globalData.size()) < image.GlobalSize)
        return false;
    PutPcgBytes(image, image.GlobalOffset, GetSpan(globalData, 1, image.GlobalSize));
    // Read back from FileData, so it must follow the put. Saving or sending the global part alone
    // takes image.GlobalData, not FileData.
    KeepPcgGlobal(image, PcgRange(image.FileData, image.GlobalOffset, image.GlobalSize));
    return true;
}

Bytes GetPcgDrumKit(const AppState& state, int k) {
    const PcgImage& image = state.library.PcgImage;
    // `k` runs over both chunks from 0. An image without drum chunks gives position 0, and so
    // empty bytes.
    const long at = RunningPosition(image.DrumBankOffsets, image.KitsPerDrumBank,
                                    image.DrumBankCount, KitSize, k);
    return at == 0 ? Bytes() : PcgRange(image.FileData, at, KitSize);
}

bool PutPcgDrumKit(AppState& state, int k, const Bytes& kit) {
    PcgImage& image = state.library.PcgImage;
    const long at = RunningPosition(image.DrumBankOffsets, image.KitsPerDrumBank,
                                    image.DrumBankCount, KitSize, k);
    // A kit shorter than a whole record is refused, as it would leave the tail of the old kit
    // behind the new one. Of a longer one only the first 4112 bytes are used.
    if (at == 0 || static_cast<long>(kit.size()) < KitSize) return false;
    PutPcgBytes(image, at, GetSpan(kit, 1, KitSize));
    RefreshKitNames(image);
    return true;
}

Bytes GetPcgPattern(const AppState& state, int p) {
    const PcgImage& image = state.library.PcgImage;
    const long at = RunningPosition(image.PatternBankOffsets, image.PatternsPerBank,
                                    image.PatternBankCount, PatternSize, p);
    return at == 0 ? Bytes() : PcgRange(image.FileData, at, PatternSize);
}

bool PutPcgPattern(AppState& state, int p, const Bytes& pattern) {
    PcgImage& image = state.library.PcgImage;
    const long at = RunningPosition(image.PatternBankOffsets, image.PatternsPerBank,
                                    image.PatternBankCount, PatternSize, p);
    // The same rule as for a kit: less than 320 bytes is refused, and anything beyond them is
    // ignored.
    if (at == 0 || static_cast<long>(pattern.size()) < PatternSize) return false;
    PutPcgBytes(image, at, GetSpan(pattern, 1, PatternSize));
    RefreshPatternNames(image);
    return true;
}

Bytes EditorProgramBankData(const AppState& state, int bank) {
    const auto& store = state.EditorMemory.ProgramStore;
    // A bank the editor does not hold gives empty bytes rather than a bank of initial programs.
    if (bank < 0 || bank >= static_cast<int>(store.size())) return {};
    return JoinBankRecords(store[At(bank)], state.model.ProgramRecordSize, MakeInitialProgram());
}

Bytes EditorCombinationBankData(const AppState& state, int bank) {
    const auto& store = state.EditorMemory.CombinationStore;
    if (bank < 0 || bank >= static_cast<int>(store.size())) return {};
    return JoinBankRecords(store[At(bank)], state.model.CombinationRecordSize,
                           MakeInitialCombination());
}

// ---- Bank files ----

std::optional<Bytes> DecodePcgComponentFile(int code, const Bytes& content) {
    const std::optional<FileForm> form = FormOf(code);
    if (!form) return std::nullopt;
    const long length = static_cast<long>(content.size());
    // A raw file carries no frame to check, so its length alone admits it.
    if (length == form->raw) return content;
    // The test for 0 matters for patterns and global data, which have no System Exclusive form:
    // without it an empty file would match their `sysEx` of 0 and go on to the frame check.
    if (form->sysEx == 0 || length != form->sysEx) return std::nullopt;
    // Only this family's dump of the part, framed as the instrument frames it: bytes of another
    // length's worth (another maker's dump, anything else) would be pasted in as data.
    if (!SysExDumpFrameReason(content, form->function, SysExHead).empty()) return std::nullopt;
    Bytes data;
    // Drops the 8 leading bytes and the closing F7: of a 64960-byte program bank file, 64951
    // packed bytes are left, which unpack to 56832.
    DeCodeDoziLargeData(std::string_view(content).substr(At(SysExHead),
                                                         At(length - SysExHead - 1)),
                        data);
    // The Put functions count on whole records, so an unpacked length other than the raw one is
    // refused.
    if (static_cast<long>(data.size()) != form->raw) return std::nullopt;
    return data;
}

Bytes ReadPcgProgramBankFile(const std::string& path, bool& ok) {
    return ReadComponentFile(PcgProgramBank, path, ok);
}
Bytes ReadPcgCombinationBankFile(const std::string& path, bool& ok) {
    return ReadComponentFile(PcgCombinationBank, path, ok);
}
Bytes ReadPcgDrumKitFile(const std::string& path, bool& ok) {
    return ReadComponentFile(PcgDrumKits, path, ok);
}
Bytes ReadPcgPatternFile(const std::string& path, bool& ok) {
    return ReadComponentFile(PcgPatterns, path, ok);
}
Bytes ReadPcgGlobalFile(const std::string& path, bool& ok) {
    return ReadComponentFile(PcgGlobal, path, ok);
}

int PcgComponentOfFileLength(long length, int fileKind) {
    for (int code : {PcgProgramBank, PcgCombinationBank, PcgDrumKits, PcgGlobal}) {
        // The dereference relies on every code in the list having a case in FormOf; a code added
        // here needs one there as well.
        const FileForm form = *FormOf(code);
        if (length == form.raw || length == form.sysEx) return code;
    }
    // Also the length of a five-insert-effect program bank: patterns only when asked for.
    if (length == FormOf(PcgPatterns)->raw && fileKind == 21) return PcgPatterns;
    // 0 means no part was recognised, and LoadComponentFromFile asks for another file on it.
    return 0;
}

int LoadComponentFromFile(AppState& state, int fileKind, const PcgFileChooser& choose) {
    if (!Loaded(state)) return 0;
    std::string path;
    int code = 0;
    // The dialog returns until a file's length fits a part or the user cancels. `path` lives
    // outside the loop, so the last choice is handed to the next dialog.
    while (code == 0) {
        if (!choose(path)) return 0;
        // The length decides which part is loaded, not the button the user came from; `fileKind`
        // matters only for telling patterns apart. A negative length fits no part.
        code = PcgComponentOfFileLength(GetFileLength(path), fileKind);
    }
    bool ok = false;
    const Bytes data = ReadComponentFile(code, path, ok);
    if (!ok) {
        // The length fitted but the content did not pass. `code` is never 0 here, so FormOf has an
        // entry for it.
        TellSysExBankFileRefusal(state, path, FormOf(code)->sysEx, FormOf(code)->function);
        return 0;
    }
    bool put = false;
    switch (code) {
        case PcgProgramBank: put = PutPcgProgramBank(state, data); break;
        case PcgCombinationBank: put = PutPcgCombinationBank(state, data); break;
        case PcgDrumKits: put = PutPcgDrumKits(state, data); break;
        case PcgPatterns: put = PutPcgPatterns(state, data); break;
        case PcgGlobal: put = PutPcgGlobal(state, data); break;
        default: break;
    }
    // A bank file chosen under another part's "From File" reaches the selected bank all the same:
    // where the file holds that bank short, there is no room for it, and the box says so.
    if (!put && (code == PcgProgramBank || code == PcgCombinationBank)) {
        const bool program = code == PcgProgramBank;
        const int bank = state.library.SelectedPcgBank;
        const std::string why =
            ShortBankText(program, bank, PcgBankRecords(state.library.PcgImage, program, bank),
                          ShortBankUse::PutBank);
        // An empty text means the bank is not short and the put failed for another reason; then
        // only the 0 returned tells the caller.
        if (!why.empty()) ShowMessage(state, why);
    }
    return put ? code : 0;
}

// ---- Writing ----

std::optional<Bytes> PcgComponentContent(AppState& state, int code) {
    // Nothing is built unless an image is loaded and holds the part; the callers take nullopt as
    // "nothing to write".
    if (!Loaded(state) || CheckPcgComponent(state, code) != 0) return std::nullopt;
    const PcgImage& image = state.library.PcgImage;
    const int bank = state.library.SelectedPcgBank;
    switch (code) {
        case PcgProgramBank:
            // Converted from the image's record size to the model's. If the model's program record
            // has 444 bytes, this makes 128 * 444 = 56832, the raw length that loading recognises.
            return ConvertPcgProgramBank(
                PcgRange(image.FileData, image.ProgramBankOffsets[At(bank)],
                         image.ProgramBankSize),
                BankRecords * state.model.ProgramRecordSize);
        case PcgCombinationBank:
            return ConvertPcgCombinationBank(
                PcgRange(image.FileData, image.CombinationBankOffsets[At(bank)],
                         image.CombinationBankSize),
                BankRecords * state.model.CombinationRecordSize);
        case PcgGlobal: return FitPcgGlobal(state, image.GlobalData);
        case PcgPatterns: return FitPcgPatternBlock(state, GatherPcgPatterns(state));
        case PcgDrumKits: return FitPcgDrumKitBlock(state, GatherPcgDrumKits(state));
        // The whole file goes out as the image holds it, with the parts put into it so far.
        case PcgWholeFile: return image.FileData;
        default: return std::nullopt;
    }
}

bool SavePcgComponent(AppState& state, int code, const PcgFileChooser& choose) {
    // Built before the dialog, so the user is not asked for a name when there is nothing to save.
    std::optional<Bytes> content = PcgComponentContent(state, code);
    if (!content) return false;
    std::string path;
    if (!choose(path)) return false;
    // The chosen name decides the form: the same bank is packed under a System Exclusive name and
    // written raw under another.
    if (IsSysExFileName(path)) {
        switch (code) {
            case PcgProgramBank:
            case PcgCombinationBank:
                content = SysExFileContent(state, code, *content);
                break;
            case PcgPatterns:
            case PcgDrumKits:
                // Called only for what it does itself; its result is not used. Kits and patterns
                // are not written under such a name.
                CheckPcgComponent(state, PcgSysExFile);
                return false;
            default:
                // The global data and the whole file are written as they are.
                break;
        }
    }
    if (!WriteWholeFile(state, path, *content)) return false;
    // Only saving the whole file takes over the name and clears Changed. Saving one part leaves
    // the image's other edits unsaved, so both must stay as they are.
    if (code == PcgWholeFile) {
        PcgImage& image = state.library.PcgImage;
        image.FileName = path;
        image.Changed = false;
    }
    return true;
}

Bytes EnCodeDoziBankData(const Bytes& data) { return EnCodeDoziLargeData(data); }

// ---- Sending ----

bool SEND_Component(AppState& state, int code, int fromBank, int toBank) {
    if (!Loaded(state) || CheckPcgComponent(state, code) != 0) return false;
    const PcgImage& image = state.library.PcgImage;
    switch (code) {
        case PcgProgramBank: {
            // CheckPcgComponent is given the part but not `fromBank`, so the bank is checked here
            // before it indexes the offsets.
            if (fromBank < 0 || fromBank >= image.ProgramBankCount) return false;
            const Bytes data = ConvertPcgProgramBank(
                PcgRange(image.FileData, image.ProgramBankOffsets[At(fromBank)],
                         image.ProgramBankSize),
                BankRecords * state.model.ProgramRecordSize);
            // A bank that could not be converted comes back empty and is not offered.
            return !data.empty() && OfferPartToInstrument(state, code, toBank, data);
        }
        case PcgCombinationBank: {
            if (fromBank < 0 || fromBank >= image.CombinationBankCount) return false;
            const Bytes data = ConvertPcgCombinationBank(
                PcgRange(image.FileData, image.CombinationBankOffsets[At(fromBank)],
                         image.CombinationBankSize),
                BankRecords * state.model.CombinationRecordSize);
            return !data.empty() && OfferPartToInstrument(state, code, toBank, data);
        }
        // This part and the two below have no bank to choose, so `toBank` is ignored and 0 is
        // passed.
        case PcgGlobal: return OfferPartToInstrument(state, code, 0, image.GlobalData);
        case PcgPatterns: return OfferPartToInstrument(state, code, 0, GatherPcgPatterns(state));
        case PcgDrumKits: return OfferPartToInstrument(state, code, 0, GatherPcgDrumKits(state));
        // The whole file cannot be sent as one part.
        default: return false;
    }
}

}  // namespace qorvane
