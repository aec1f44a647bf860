#include "library/all_data_file.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <string_view>

#include "app/app_state.h"
#include "core/model/model_layouts.h"
#include "core/refresh_guard.h"
#include "core/shell/version.h"
#include "library/pcg_file.h"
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

// A bank the document holds, and holds whole: a bank taken short is left out, since the
// file would hold it filled up with empty records, and that bank, sent, would empty the
// instrument's records after those it holds.
bool WholeBankHeld(const SynthMemory& document, bool program, int bank) {
    if (bank >= SynthMemory::BankSlots) return false;
    const size_t b = static_cast<size_t>(bank);
    return program ? document.ProgramBankPresent[b] && document.ShortProgramBankRecords[b] == 0
                   : document.CombinationBankPresent[b] &&
                         document.ShortCombinationBankRecords[b] == 0;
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

// Walks the sections of an all-data file in the order the writer puts them, each by its
// length, and stores them into the document. The first reason the file does not read whole
// stops the walk.
class TrmSectionWalk {
public:
    TrmSectionWalk(AppState& state, SynthMemory& document, const Bytes& content)
        : state_(state), m_(state.model), document_(document), content_(content),
          trailer_(static_cast<long>(content.size() - TrmTrailer.size()) + 1) {}

    std::string Run() {
        if (TagAt("GlobI")) {
            const long start = pos_ + TrmTagLength;
            if (!Inside(start, document_.GlobalLength))
                return "its global data at byte " + std::to_string(pos_) + " are cut short";
            global_ = GetSpan(content_, start, document_.GlobalLength);
            pos_ = start + document_.GlobalLength;
        }
        if (std::string why = Banks(true); !why.empty()) return why;
        if (std::string why = Banks(false); !why.empty()) return why;
        if (std::string why = Kits(); !why.empty()) return why;
        if (TagAt("ArpPatI")) {
            const long start = pos_ + TrmTagLength;
            const long bytes = trailer_ - start;
            if (bytes < 0 || bytes % m_.PatternRecordSize != 0)
                return "its patterns at byte " + std::to_string(pos_) + " are not whole";
            const long count = bytes / m_.PatternRecordSize;
            // The writer puts the tag only before patterns.
            if (count == 0)
                return "its pattern tag at byte " + std::to_string(pos_) + " has no pattern after it";
            if (count > SynthMemory::PatternSlots - m_.FirstUserPattern)
                return "it holds more patterns than a document has room for";
            StoreTrmPatterns(state_, document_, GetSpan(content_, start, bytes),
                             static_cast<int>(count) - 1);
            document_.PatternBlockLength = (document_.LastUserPattern + 1L) * m_.PatternRecordSize;
            pos_ = trailer_;
        }
        if (pos_ != trailer_)
            return "at byte " + std::to_string(pos_) + " it holds no section tag it can read";
        if (!global_.empty()) StoreTrmGlobal(state_, document_, global_);
        document_.GlobalLength = m_.GlobalLength;
        return {};
    }

private:
    bool TagAt(std::string_view tag, long at = 0) const {
        if (at == 0) at = pos_;
        return at >= 1 && at + static_cast<long>(tag.size()) - 1 < trailer_ &&
               content_.compare(static_cast<size_t>(at - 1), tag.size(), tag) == 0;
    }
    // `length` bytes from `start` lie before the trailer.
    bool Inside(long start, long length) const { return length <= trailer_ - start; }

    // "ProgDirodu" (or "CombDirodu"), then the internal banks in rising order, then the
    // expansion banks in rising order.
    std::string Banks(bool program) {
        const std::string_view part = program ? "ProgDirodu" : "CombDirodu";
        const char* what = program ? "program bank" : "combination bank";
        if (!TagAt(part))
            return "at byte " + std::to_string(pos_) + " it holds " +
                   (program ? "no \"ProgDirodu\" tag"
                            : "neither a program bank tag nor \"CombDirodu\"");
        pos_ += TrmTagLength;
        const long bankLength =
            program ? document_.ProgramBankLength : document_.CombinationBankLength;
        const int internal = program ? m_.ProgramBankCount : m_.CombinationBankCount;
        for (const bool expansion : {false, true}) {
            const std::string_view tag = program ? (expansion ? "PrgBank E" : "PrgBank I")
                                                 : (expansion ? "CmbBank E" : "CmbBank I");
            const int count = expansion ? m_.ExbBankCount : internal;
            int previous = -1;
            while (TagAt(tag)) {
                const int byte = GetByte(content_, pos_ + 9);
                const std::string where = std::to_string(pos_);
                const std::string letter = byte < 26 ? std::string(1, static_cast<char>('A' + byte))
                                                     : std::to_string(byte + 1);
                // This model's writer puts only its own banks; another model's file may hold
                // banks this model has no place for, which are left out and named.
                const bool ours = GetByte(content_, 12) == m_.ModelCode;
                if (byte >= count && ours)
                    return "its " + std::string(what) + " tag at byte " + where + " names bank " +
                           letter + ", which this model does not have";
                if (byte <= previous)
                    return "its " + std::string(what) + " tag at byte " + where +
                           " names a bank out of order";
                const long start = pos_ + TrmTagLength;
                if (!Inside(start, bankLength))
                    return "its " + std::string(what) + " at byte " + where + " is cut short";
                if (byte >= count) {
                    leftOut += std::string(leftOut.empty() ? "" : ", ") +
                               (expansion ? "expansion " : "") + what + " " + letter;
                    previous = byte;
                    pos_ = start + bankLength;
                    continue;
                }
                const Bytes bank = program
                    ? NormaliseProgramBank(state_, GetSpan(content_, start, bankLength))
                    : NormaliseCombinationBank(state_, GetSpan(content_, start, bankLength));
                const int slot = !expansion ? byte
                               : program ? internal + 1 + byte : internal + byte;
                if (program)
                    StoreTrmProgramBank(state_, document_, slot, bank);
                else
                    StoreTrmCombinationBank(state_, document_, slot, bank);
                previous = byte;
                pos_ = start + bankLength;
            }
        }
        if (program)
            document_.ProgramBankLength = m_.ProgramBankImageSize;
        else
            document_.CombinationBankLength = m_.CombinationBankImageSize;
        return {};
    }

    // The patterns' tag or the trailer stands at `end`; with `whole`, whole patterns follow.
    bool KitsEndAt(long end, bool whole) const {
        if (end == trailer_) return true;
        const long rest = trailer_ - end - TrmTagLength;
        return TagAt("ArpPatI", end) && (!whole || (rest >= 0 && rest % m_.PatternRecordSize == 0));
    }

    // The kit count comes from the number in the tag, which the writer sets to the last kit;
    // kits that do not end there refuse the file. Without a number the kits end at the place
    // where whole kits are followed by the patterns' tag and whole patterns, or by the trailer.
    // A kit is named in its first bytes, so a kit named like the patterns' tag makes a second
    // such place: then the one place whose counts fit the model is taken, and a file where that
    // tells nothing does not read whole.
    std::string Kits() {
        if (!TagAt("DrmKitI")) return {};
        const long start = pos_ + TrmTagLength;
        const std::string where = std::to_string(pos_);
        const Bytes field = GetSpan(content_, pos_ + 7, 3);
        long declared = 0;
        size_t digits = 0;
        while (digits < field.size() && field[digits] >= '0' && field[digits] <= '9')
            declared = declared * 10 + (field[digits++] - '0');
        const long size = m_.DrumKitRecordSize;
        long end = 0;
        const long counted = start + (declared + 1) * size;
        const bool placed = digits > 0 && Inside(start, (declared + 1) * size);
        if (placed && KitsEndAt(counted, false)) {
            end = counted;
        } else if (digits > 0) {
            // The writer counts the kits in the tag: kits cut out or added would renumber
            // every kit after them, so a count the kits do not end at refuses the file.
            const std::string kits = std::to_string(declared + 1) + " kits";
            return "its drum kit tag at byte " + where + " counts " + kits + ", but " +
                   (placed ? "no section follows the last of them"
                           : "the file ends before " + kits);
        } else {
            int places = 0, fitting = 0;
            long fit = 0;
            for (long e = start + size; e <= trailer_; e += size) {
                if (!KitsEndAt(e, true)) continue;
                end = e;
                ++places;
                const long patterns = e == trailer_ ? 0
                    : (trailer_ - e - TrmTagLength) / m_.PatternRecordSize;
                if ((e - start) / size <= m_.LastUserKit + 1L &&
                    patterns <= m_.LastUserPattern + 1L) {
                    fit = e;
                    ++fitting;
                }
            }
            if (places > 1 && fitting == 1) end = fit;
            if (places == 0 || (places > 1 && fitting != 1))
                return "its drum kits at byte " + where +
                       (places == 0 ? " are not whole" : " end at no place that can be told");
        }
        const long count = (end - start) / size;
        // The writer puts the tag only before kits.
        if (count == 0) return "its drum kit tag at byte " + where + " has no kit after it";
        if (count > SynthMemory::DrumKitSlots)
            return "it holds more drum kits than a document has room for";
        StoreTrmDrumKits(state_, document_, GetSpan(content_, start, end - start),
                         static_cast<int>(count) - 1);
        document_.DrumKitBlockLength = (document_.LastUserKit + 1L) * size;
        pos_ = end;
        return {};
    }

    AppState& state_;
    const ModelSetup& m_;
    SynthMemory& document_;
    const Bytes& content_;
    const long trailer_;
    long pos_ = TrmHeaderLength + 1;
    Bytes global_;

public:
    // The banks of another model's file that this model has no place for.
    std::string leftOut;
};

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
        if (!WholeBankHeld(document, true, b)) continue;
        out += BankTag("PrgBank I", b);
        out += JoinTrmProgramBank(state, document, b);
    }
    for (int k = 0; k < m.ExbBankCount; ++k) {
        int bank = m.ProgramBankCount + 1 + k;
        if (!WholeBankHeld(document, true, bank)) continue;
        out += BankTag("PrgBank E", k);
        out += JoinTrmProgramBank(state, document, bank);
    }
    out += Tag("CombDirodu");
    for (int b = 0; b < m.CombinationBankCount; ++b) {
        if (!WholeBankHeld(document, false, b)) continue;
        out += BankTag("CmbBank I", b);
        out += JoinTrmCombinationBank(state, document, b);
    }
    for (int k = 0; k < m.ExbBankCount; ++k) {
        int bank = m.CombinationBankCount + k;
        if (!WholeBankHeld(document, false, bank)) continue;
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
    const bool tagged = content.compare(0, TrmMagic.size(), TrmMagic) == 0;
    // The older fixed image begins with global data, never with the all-data header: a tagged
    // file that happens to have the image's length is read by its sections like any other.
    if (length == state.model.AllDataImageSize && !tagged) {
        SynthMemory scratch = MakeEmptyTrmDocument();
        LoadFixedAllDataImage(state, scratch, content);
        document = std::move(scratch);
        return true;
    }
    const auto refuse = [&](const std::string& why) {
        Tell(state, "This all-data file cannot be loaded: " + why + ".");
        if (told) *told = true;
        return false;
    };
    // A file that begins as an all-data file is one, whatever else it holds; anything else may
    // be a PCG file of the instrument's.
    if (!tagged) {
        bool pcgTold = false;
        if (ReadPcgIntoTrmDocument(state, document, content, &pcgTold)) return true;
        if (told) *told = pcgTold;
        return false;
    }
    if (length < TrmHeaderLength + static_cast<long>(TrmTrailer.size()))
        return refuse("it is too short to hold its header and \"EndDataI\"");
    if (content.compare(content.size() - TrmTrailer.size(), TrmTrailer.size(), TrmTrailer) != 0)
        return refuse("it does not end with \"EndDataI\" (it is cut short or damaged)");
    SynthMemory scratch = MakeEmptyTrmDocument();
    if (CheckTrmModel(state, scratch, GetByte(content, 12)) == 0) {
        if (told) *told = true;
        return false;
    }
    Hooks::Call(state.hooks.SetBusyPointer, state, true);
    std::string leftOut;
    const std::string why = ParseTrmSections(state, scratch, content, &leftOut);
    Hooks::Call(state.hooks.SetBusyPointer, state, false);
    if (!why.empty()) return refuse(why);
    document = std::move(scratch);
    if (!leftOut.empty())
        Tell(state, NoPlaceForText("This model", leftOut));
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

std::string ParseTrmSections(AppState& state, SynthMemory& document, const Bytes& content,
                             std::string* leftOut) {
    TrmSectionWalk walk(state, document, content);
    std::string why = walk.Run();
    if (leftOut) *leftOut = walk.leftOut;
    return why;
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
