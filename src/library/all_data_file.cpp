#include "library/all_data_file.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <string_view>

#include "app/app_state.h"
#include "core/model/model_layouts.h"
#include "core/refresh_guard.h"
#include "core/shell/version.h"
#include "library/pcg_import.h"
#include "library/trm_documents.h"

namespace qorvane {

namespace {

constexpr int BankRecords = 128;
constexpr std::string_view TrmMagic = "TriQuorvix ";
constexpr std::string_view TrmTrailer = "EndDataI";
// The four scale entries that a global record of the shorter layouts lacks.
constexpr int GlobalFillerBytes[] = {0x7F, 0x7F, 0x00, 0x00, 0x0C};

void Tell(AppState& state, const std::string& text) {
    Hooks::Call(state.hooks.ShowMessage, state, text);
}

// A tag field of exactly 10 characters: cut, or padded with blanks.
Bytes Tag(std::string_view text) {
    Bytes field(text.substr(0, TrmTagLength));
    field.resize(TrmTagLength, ' ');
    return field;
}

Bytes BankTag(std::string_view text, int index) {
    return Bytes(text) + static_cast<char>(index);
}

Bytes Field(const char* format) {
    char text[32] = {};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(text, sizeof text, format, &local);
    return Tag(text);
}

// The 1-based position of `tag` at or after `from`; 0 when there is none.
long Find(const Bytes& content, std::string_view tag, long from) {
    if (from < 1) from = 1;
    size_t at = content.find(tag, static_cast<size_t>(from - 1));
    return at == Bytes::npos ? 0 : static_cast<long>(at) + 1;
}

// The nearest of the positions that are not 0, else `otherwise`.
long Nearest(std::initializer_list<long> positions, long otherwise) {
    long best = otherwise;
    for (long p : positions)
        if (p > 0 && p < best) best = p;
    return best;
}

Bytes ConvertBank(AppState& state, const Bytes& data, long narrowSize, bool program,
                  const char* refusal) {
    const ModelSetup& m = state.model;
    const long size = static_cast<long>(data.size());
    const long modelBank = program ? m.ProgramBankImageSize : m.CombinationBankImageSize;
    if (size == modelBank) return data;
    const long wideSize = narrowSize + 96;
    if (size != BankRecords * narrowSize && size != BankRecords * wideSize) {
        Tell(state, refusal);
        return {};
    }
    const long recordSize = size / BankRecords;
    Bytes out;
    out.reserve(static_cast<size_t>(modelBank));
    Bytes record;
    for (int n = 0; n < BankRecords; ++n) {
        Bytes source = GetSpan(data, 1 + n * recordSize, recordSize);
        if (program)
            ConvertProgramRecordLayout(m.ModelCode, source, record);
        else
            ConvertCombinationRecordLayout(m.ModelCode, source, record);
        out += record;
    }
    return out;
}

// The sections of one bank kind: each tag found after the data of the section before it and
// before `boundary` (the first tag of the next part of the file, searched from the same place),
// so that tag text inside record data is never taken for a section. A tag whose byte names no
// bank of the model is passed over with its data.
struct BankSectionSearch {
    std::string_view tag;
    std::array<std::string_view, 2> boundaries;
    long bankSize;
    // The bank a tag byte names, or -1.
    int (*bankOf)(const ModelSetup&, int byte);
    bool program;
    // The search ends once this bank is stored (-1: only when no tag is left).
    int lastBank;
};

void ReadBankSections(AppState& state, SynthMemory& document, const Bytes& content,
                      long trailer, long& cursor, const BankSectionSearch& search) {
    for (;;) {
        long boundary = trailer;
        for (std::string_view next : search.boundaries)
            if (!next.empty()) boundary = Nearest({Find(content, next, cursor)}, boundary);
        long p = Find(content, search.tag, cursor);
        if (p == 0 || p >= boundary) return;
        const int bank = search.bankOf(state.model, GetByte(content, p + 9));
        const long start = p + TrmTagLength;
        const long available = std::max(0L, trailer - start);
        Bytes data = GetSpan(content, start, std::min(search.bankSize, available));
        cursor = start + search.bankSize;
        if (bank < 0) continue;
        Bytes normal = search.program ? NormaliseProgramBank(state, data)
                                      : NormaliseCombinationBank(state, data);
        if (!normal.empty()) {
            if (search.program)
                StoreTrmProgramBank(state, document, bank, normal);
            else
                StoreTrmCombinationBank(state, document, bank, normal);
        }
        if (bank == search.lastBank) return;
    }
}

int InternalProgramBank(const ModelSetup& m, int byte) {
    return byte < m.ProgramBankCount ? byte : -1;
}
int ExpansionProgramBank(const ModelSetup& m, int byte) {
    return byte < m.ExbBankCount ? m.ProgramBankCount + 1 + byte : -1;
}
int InternalCombinationBank(const ModelSetup& m, int byte) {
    return byte < m.CombinationBankCount ? byte : -1;
}
int ExpansionCombinationBank(const ModelSetup& m, int byte) {
    return byte < m.ExbBankCount ? m.CombinationBankCount + byte : -1;
}

// The number after "DrmKitI" in the kit tag that ends just before `start`, plus one: the kit
// count the writer declared; -1 when the field holds no number.
long DeclaredKitCount(const Bytes& content, long start) {
    const Bytes field = GetSpan(content, start - TrmTagLength + 7, 3);
    long n = 0;
    size_t digits = 0;
    while (digits < field.size() && field[digits] >= '0' && field[digits] <= '9')
        n = n * 10 + (field[digits++] - '0');
    return digits == 0 ? -1 : n + 1;
}

// Where the kit section that starts at `start` ends. A kit's name stands at the start of its
// record, so a kit named like the pattern tag puts that text exactly where the tag could stand,
// and 20 kits are as long as 257 patterns: neither the place nor the lengths alone tell the tag
// from such a name. Of the "ArpPatI" places that end whole kits and leave whole patterns up to
// the trailer, the one after the kit count the kit tag declares is taken; else the last one whose
// counts fit the store (the kit names come before the tag); else the last at all. Without such a
// place: the trailer when whole kits reach it (no patterns), else the first "ArpPatI".
long KitSectionEnd(const Bytes& content, long start, long trailer, const ModelSetup& m) {
    const long declared = DeclaredKitCount(content, start);
    if (declared > 0 && start + declared * m.DrumKitRecordSize == trailer) return trailer;
    const long first = Find(content, "ArpPatI", start);
    long whole = 0, fitting = 0;
    for (long e = first; e > 0 && e < trailer; e = Find(content, "ArpPatI", e + 1)) {
        const long rest = trailer - e - TrmTagLength;
        if ((e - start) % m.DrumKitRecordSize != 0 || rest < 0 || rest % m.PatternRecordSize != 0)
            continue;
        const long kits = (e - start) / m.DrumKitRecordSize;
        if (kits == declared) return e;
        whole = e;
        if (kits <= m.LastUserKit + 1L && rest / m.PatternRecordSize <= m.LastUserPattern + 1L)
            fitting = e;
    }
    if (fitting > 0) return fitting;
    if (whole > 0) return whole;
    if ((trailer - start) % m.DrumKitRecordSize == 0) return trailer;
    return first > 0 && first < trailer ? first : trailer;
}

}  // namespace

Bytes BuildTrmFile(AppState& state, const SynthMemory& document) {
    const ModelSetup& m = state.model;
    Hooks::Call(state.hooks.SetBusyPointer, state, true);
    Bytes out;
    out.reserve(600000);
    out += TrmMagic;
    out += static_cast<char>(m.ModelCode);
    out += ' ';
    out += std::to_string(VersionMajor) + "." + std::to_string(VersionMinor) + "." +
           std::to_string(VersionRevision) + " ";
    out += Field("%Y-%m-%d");
    out += Field("%H:%M:%S");
    out.resize(TrmHeaderLength, ' ');

    if (document.GlobalPresent) {
        out += Tag("GlobI" + std::to_string(document.GlobalRecord.size()));
        out += document.GlobalRecord;
    }
    out += Tag("ProgDirodu");
    for (int b = 0; b < m.ProgramBankCount; ++b) {
        if (!document.ProgramBankPresent[static_cast<size_t>(b)]) continue;
        out += BankTag("PrgBank I", b);
        out += JoinTrmProgramBank(state, document, b);
    }
    for (int k = 0; k < m.ExbBankCount; ++k) {
        int bank = m.ProgramBankCount + 1 + k;
        if (bank >= SynthMemory::BankSlots || !document.ProgramBankPresent[static_cast<size_t>(bank)])
            continue;
        out += BankTag("PrgBank E", k);
        out += JoinTrmProgramBank(state, document, bank);
    }
    out += Tag("CombDirodu");
    for (int b = 0; b < m.CombinationBankCount; ++b) {
        if (!document.CombinationBankPresent[static_cast<size_t>(b)]) continue;
        out += BankTag("CmbBank I", b);
        out += JoinTrmCombinationBank(state, document, b);
    }
    for (int k = 0; k < m.ExbBankCount; ++k) {
        int bank = m.CombinationBankCount + k;
        if (bank >= SynthMemory::BankSlots ||
            !document.CombinationBankPresent[static_cast<size_t>(bank)])
            continue;
        out += BankTag("CmbBank E", k);
        out += JoinTrmCombinationBank(state, document, bank);
    }
    if (document.DrumKitsPresent) {
        out += Tag("DrmKitI" + std::to_string(document.LastUserKit));
        out += JoinTrmDrumKits(state, document);
    }
    if (document.PatternsPresent) {
        // The tag always carries the model's last pattern; the reader counts the records.
        out += Tag("ArpPatI" + std::to_string(m.LastUserPattern));
        out += JoinTrmPatterns(state, document);
    }
    out += TrmTrailer;
    Hooks::Call(state.hooks.SetBusyPointer, state, false);
    return out;
}

bool ReadAllDataImage(AppState& state, SynthMemory& document, const Bytes& content,
                      bool* told) {
    if (told) *told = false;
    const long length = static_cast<long>(content.size());
    if (length == state.model.AllDataImageSize) {
        SynthMemory scratch = MakeEmptyTrmDocument();
        LoadFixedAllDataImage(state, scratch, content);
        document = std::move(scratch);
        return true;
    }
    // A PCG file of the instrument's. (An all-data file is never one: its fifth byte is "Q".)
    bool pcgTold = false;
    if (ReadPcgIntoTrmDocument(state, document, content, &pcgTold)) return true;
    if (pcgTold) {
        if (told) *told = true;
        return false;
    }
    // The magic and the trailer must not overlap.
    const long framed = static_cast<long>(TrmMagic.size() + 1 + TrmTrailer.size());
    if (length < framed || content.compare(0, TrmMagic.size(), TrmMagic) != 0 ||
        content.compare(content.size() - TrmTrailer.size(), TrmTrailer.size(), TrmTrailer) != 0)
        return false;
    SynthMemory scratch = MakeEmptyTrmDocument();
    if (CheckTrmModel(state, scratch, GetByte(content, 12)) == 0) {
        if (told) *told = true;
        return false;
    }
    Hooks::Call(state.hooks.SetBusyPointer, state, true);
    ParseTrmSections(state, scratch, content);
    Hooks::Call(state.hooks.SetBusyPointer, state, false);
    document = std::move(scratch);
    return true;
}

int CheckTrmModel(AppState& state, SynthMemory& document, int modelCode) {
    switch (modelCode) {
        case 99:
            document.ProgramRecordLength = NarrowProgramRecordSize;
            document.CombinationRecordLength = NarrowCombinationRecordSize;
            document.GlobalLength = 850;
            break;
        case 80:
        case 82:
        case 81:
            document.ProgramRecordLength = WideProgramRecordSize;
            document.CombinationRecordLength = WideCombinationRecordSize;
            document.GlobalLength = modelCode == 81 ? 870 : 850;
            break;
        default:
            Tell(state, "This is not valid Dirodu TRM File!");
            return 0;
    }
    document.ProgramBankLength = BankRecords * document.ProgramRecordLength;
    document.CombinationBankLength = BankRecords * document.CombinationRecordLength;
    return modelCode;
}

void ParseTrmSections(AppState& state, SynthMemory& document, const Bytes& content) {
    const ModelSetup& m = state.model;
    const long trailer = static_cast<long>(content.size() - TrmTrailer.size()) + 1;

    // The global data stand before the first bank marker; "GlobI" anywhere after it is record
    // data.
    long cursor = 1;
    Bytes global;
    const long g = Find(content, "GlobI", 1);
    if (g > 0 && g < Nearest({Find(content, "ProgDirodu", 1)}, trailer)) {
        const long start = g + TrmTagLength;
        global = GetSpan(content, start, std::min(document.GlobalLength,
                                                  std::max(0L, trailer - start)));
        cursor = start + document.GlobalLength;
    }

    ReadBankSections(state, document, content, trailer, cursor,
                     {"PrgBank I", {"CombDirodu", ""}, document.ProgramBankLength,
                      InternalProgramBank, true, m.ProgramBankCount - 1});
    ReadBankSections(state, document, content, trailer, cursor,
                     {"PrgBank E", {"CombDirodu", ""}, document.ProgramBankLength,
                      ExpansionProgramBank, true, -1});
    document.ProgramBankLength = m.ProgramBankImageSize;

    ReadBankSections(state, document, content, trailer, cursor,
                     {"CmbBank I", {"DrmKitI", "ArpPatI"}, document.CombinationBankLength,
                      InternalCombinationBank, false, m.CombinationBankCount - 1});
    ReadBankSections(state, document, content, trailer, cursor,
                     {"CmbBank E", {"DrmKitI", "ArpPatI"}, document.CombinationBankLength,
                      ExpansionCombinationBank, false, -1});
    document.CombinationBankLength = m.CombinationBankImageSize;

    // Kits: up to the next "ArpPatI" after the kit tag, or the trailer.
    const long d = Find(content, "DrmKitI", cursor);
    if (d > 0 && d < Nearest({Find(content, "ArpPatI", cursor)}, trailer)) {
        const long start = d + TrmTagLength;
        const long end = KitSectionEnd(content, start, trailer, m);
        const long count = std::max(0L, end - start) / m.DrumKitRecordSize;
        if (count > 0) {
            StoreTrmDrumKits(state, document, GetSpan(content, start, end - start),
                             static_cast<int>(count) - 1);
            document.DrumKitBlockLength = (document.LastUserKit + 1L) * m.DrumKitRecordSize;
        }
        cursor = std::max(cursor, end);
    }

    // Patterns: up to the trailer.
    const long a = Find(content, "ArpPatI", cursor);
    if (a > 0 && a < trailer) {
        const long start = a + TrmTagLength;
        const long count = std::max(0L, trailer - start) / m.PatternRecordSize;
        if (count > 0) {
            StoreTrmPatterns(state, document, GetSpan(content, start, trailer - start),
                             static_cast<int>(count) - 1);
            document.PatternBlockLength = (document.LastUserPattern + 1L) * m.PatternRecordSize;
        }
    }

    if (g > 0 && !global.empty()) StoreTrmGlobal(state, document, global);
    document.GlobalLength = m.GlobalLength;
}

void LoadFixedAllDataImage(AppState& state, SynthMemory& document, const Bytes& content) {
    const ModelSetup& m = state.model;
    RefreshGuard refreshing(state);
    Hooks::Call(state.hooks.SetBusyPointer, state, true);
    document.GlobalLength = m.GlobalLength;
    document.ProgramBankLength = m.ProgramBankImageSize;
    document.CombinationBankLength = m.CombinationBankImageSize;

    long at = 1;
    StoreTrmGlobal(state, document, GetSpan(content, at, m.GlobalLength));
    at += m.GlobalLength;
    for (int b = 0; b < m.ProgramBankCount; ++b, at += m.ProgramBankImageSize) {
        Bytes bank = NormaliseProgramBank(state, GetSpan(content, at, m.ProgramBankImageSize));
        if (!bank.empty()) StoreTrmProgramBank(state, document, b, bank);
    }
    for (int b = 0; b < m.CombinationBankCount; ++b, at += m.CombinationBankImageSize) {
        Bytes bank =
            NormaliseCombinationBank(state, GetSpan(content, at, m.CombinationBankImageSize));
        if (!bank.empty()) StoreTrmCombinationBank(state, document, b, bank);
    }
    StoreTrmDrumKits(state, document, GetSpan(content, at, m.DrumKitBlockSize), m.LastUserKit);
    document.DrumKitBlockLength = m.DrumKitBlockSize;
    at += m.DrumKitBlockSize;
    StoreTrmPatterns(state, document, GetSpan(content, at, m.PatternBlockSize),
                     m.LastUserPattern);
    document.PatternBlockLength = m.PatternBlockSize;

    Hooks::Call(state.hooks.SetBusyPointer, state, false);
}

Bytes NormaliseProgramBank(AppState& state, const Bytes& data) {
    return ConvertBank(state, data, NarrowProgramRecordSize, true, "Invalid Program bank data!");
}

Bytes NormaliseCombinationBank(AppState& state, const Bytes& data) {
    return ConvertBank(state, data, NarrowCombinationRecordSize, false,
                       "Invalid Combi bank data!");
}

Bytes FitGlobalRecord(const AppState& state, const Bytes& data) {
    const long size = state.model.GlobalLength;
    if (static_cast<long>(data.size()) >= size) return GetSpan(data, 1, size);
    Bytes out = data;
    for (int i = 0; i < 4; ++i)
        for (int b : GlobalFillerBytes) out += static_cast<char>(b);
    return GetSpan(out, 1, size);
}

}  // namespace qorvane
