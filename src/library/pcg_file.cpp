#include "library/pcg_file.h"

#include <algorithm>
#include <string_view>

#include "app/app_state.h"
#include "core/model/model_layouts.h"

namespace qorvane {

namespace {

constexpr long ChunkDataStart = 20;   // from a bank, kit or pattern identifier to its data
constexpr long GlobalDataStart = 8;   // from "GLB1" to the global data
constexpr long KitSize = 4112;
constexpr long PatternSize = 320;
constexpr int BankRecords = 128;
constexpr int NameLength = 16;

void Tell(AppState& state, const std::string& text) {
    Hooks::Call(state.hooks.ShowMessage, state, text);
}

// Every 1-based position of `id` in the content, rising.
std::vector<long> Occurrences(const Bytes& content, std::string_view id) {
    std::vector<long> out;
    for (size_t at = content.find(id); at != Bytes::npos; at = content.find(id, at + 1))
        out.push_back(static_cast<long>(at) + 1);
    return out;
}

// The chunks among the positions after `after`: each at least `spacing` after the one kept
// before it (an identifier inside the data of the chunk before is no chunk), at most `limit` of
// them. Of the ways to keep the most, the first chunk is the latest that allows it: an identifier
// less than a chunk before the first real one would otherwise be taken for it and shift every
// bank after it. From there each next chunk is the nearest, so text inside a bank is passed over.
std::vector<long> Keep(const std::vector<long>& found, long after, long spacing, size_t limit) {
    auto from = std::upper_bound(found.begin(), found.end(), after);
    if (from == found.end()) return {};
    // Backwards, always the latest position that leaves room for the chunk kept after it: the
    // first of these is the latest first chunk of a longest run.
    long first = found.back();
    for (auto it = found.end() - 1; it != from;) {
        --it;
        if (*it <= first - spacing) first = *it;
    }
    std::vector<long> kept;
    for (auto it = std::lower_bound(from, found.end(), first); it != found.end(); ++it) {
        if (!kept.empty() && *it < kept.back() + spacing) continue;
        if (kept.size() == limit) break;
        kept.push_back(*it);
    }
    return kept;
}

// Whole records from `at` up to the identifier at `next`; 0 when it does not lie beyond.
long RecordsBefore(long at, long next, long recordSize) {
    return next > at ? (next - at) / recordSize : 0;
}

std::string Name(const Bytes& data, long pos) { return PcgRange(data, pos, NameLength); }

void FillNames(std::vector<std::vector<std::string>>& table, int index, const Bytes& data,
               long recordSize, int slots) {
    if (index < 0 || index >= static_cast<int>(table.size())) return;
    std::vector<std::string>& names = table[static_cast<size_t>(index)];
    names.assign(static_cast<size_t>(slots), std::string());
    int k = 0;
    for (long p = 1; p <= static_cast<long>(data.size()) && k < slots; p += recordSize, ++k)
        names[static_cast<size_t>(k)] = Name(data, p);
}

// The record count of each chunk but the last from the distances to the next one's identifier,
// so that the records never reach into the next chunk's header.
void CountByDistance(const std::array<long, PcgImage::OffsetSlots>& offsets,
                     std::array<long, PcgImage::OffsetSlots>& counts, int chunks,
                     long recordSize) {
    for (int i = 0; i + 1 < chunks; ++i)
        counts[static_cast<size_t>(i)] = std::min<long>(
            PcgImage::NamesPerChunk, RecordsBefore(offsets[static_cast<size_t>(i)],
                                                   offsets[static_cast<size_t>(i + 1)] -
                                                       ChunkDataStart,
                                                   recordSize));
}

std::string BankLetter(int bank) { return std::string(1, static_cast<char>(65 + bank)); }

bool InOffsets(int bank) { return bank >= 0 && bank < PcgImage::OffsetSlots; }

// A located range (offset 0: none) that lies wholly inside the file.
bool WholeRange(const Bytes& content, long offset, long length) {
    return offset != 0 && offset + length - 1 <= static_cast<long>(content.size());
}

}  // namespace

Bytes PcgRange(const Bytes& content, long pos, long length) {
    if (pos < 1 || length <= 0 || pos > static_cast<long>(content.size())) return {};
    return content.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(length));
}

int PcgProductOf(const Bytes& content) {
    return content.size() < 5 ? 0 : GetByte(content, 5);
}

int CheckPcgHeader(AppState& state, PcgImage& image, int product) {
    if (product != 99 && product != 80) {
        Tell(state, "This is not valid Dirodu PCG File!");
        return 0;
    }
    const bool wide = product == 80;
    image.Product = product;
    image.ProgramRecordSize = wide ? WideProgramRecordSize : NarrowProgramRecordSize;
    image.CombinationRecordSize = wide ? WideCombinationRecordSize : NarrowCombinationRecordSize;
    image.ProgramBankSize = BankRecords * image.ProgramRecordSize;
    image.CombinationBankSize = BankRecords * image.CombinationRecordSize;
    image.GlobalSize = 850;
    image.LastUserKit = wide ? 63 : 23;
    return product;
}

bool OpenPcgImage(AppState& state, const Bytes& content) {
    PcgImage image;
    // Content too short to have a product byte is a wrong product like any other.
    if (CheckPcgHeader(state, image, PcgProductOf(content)) == 0) return false;
    Hooks::Call(state.hooks.SetBusyPointer, state, true);
    image.FileData = content;
    ScanPcgChunks(image, image.FileData);
    SplitPcgImage(image, image.FileData);
    Hooks::Call(state.hooks.SetBusyPointer, state, false);
    state.library.PcgImage = std::move(image);
    state.library.SelectedPcgBank = 0;
    return true;
}

void ClearPcgChunkTable(PcgImage& image) {
    image.ProgramBankOffsets.fill(0);
    image.CombinationBankOffsets.fill(0);
    image.DrumBankOffsets.fill(0);
    image.KitsPerDrumBank.fill(0);
    image.PatternBankOffsets.fill(0);
    image.PatternsPerBank.fill(0);
    image.GlobalOffset = 0;
    image.ProgramBankCount = image.CombinationBankCount = 0;
    image.DrumBankCount = image.PatternBankCount = image.GlobalChunkCount = 0;
}

void ScanPcgChunks(PcgImage& image, const Bytes& content) {
    ClearPcgChunkTable(image);
    const long length = static_cast<long>(content.size());
    const size_t banks = PcgImage::BankNameSlots, chunks = PcgImage::ChunkNameSlots;

    // In file order, each kind after the data of the kind before it; banks each after the data
    // of the bank before, so that identifier text inside a bank moves nothing.
    const long programSpacing = ChunkDataStart + image.ProgramBankSize;
    const long combinationSpacing = ChunkDataStart + image.CombinationBankSize;
    std::vector<long> programs = Keep(Occurrences(content, "PBK1"), 0, programSpacing, banks);
    long last = programs.empty() ? 0 : programs.back() + programSpacing - 1;
    std::vector<long> combinations =
        Keep(Occurrences(content, "CBK1"), last, combinationSpacing, banks);
    if (!combinations.empty()) last = combinations.back() + combinationSpacing - 1;
    std::vector<long> drums = Keep(Occurrences(content, "DBK1"), last, 1, chunks);
    if (!drums.empty()) last = drums.back();
    std::vector<long> patterns = Keep(Occurrences(content, "ABK1"), last, 1, chunks);
    if (!patterns.empty()) last = patterns.back();
    std::vector<long> globals = Keep(Occurrences(content, "GLB1"), last, 1, SIZE_MAX);

    auto place = [](const std::vector<long>& found, std::array<long, PcgImage::OffsetSlots>& at) {
        for (size_t i = 0; i < found.size(); ++i) at[i] = found[i] + ChunkDataStart;
        return static_cast<int>(found.size());
    };
    image.ProgramBankCount = place(programs, image.ProgramBankOffsets);
    image.CombinationBankCount = place(combinations, image.CombinationBankOffsets);
    image.DrumBankCount = place(drums, image.DrumBankOffsets);
    image.PatternBankCount = place(patterns, image.PatternBankOffsets);
    image.GlobalChunkCount = static_cast<int>(globals.size());
    image.GlobalOffset = globals.empty() ? 0 : globals.back() + GlobalDataStart;

    // Kits: each chunk but the last by the distance to the next; the last up to the patterns,
    // else up to the global data, else, with neither after it, the product's kit count when
    // there is room for all but one of them. A chunk that lies after it always bounds it, so
    // that its kits never reach into that chunk.
    CountByDistance(image.DrumBankOffsets, image.KitsPerDrumBank, image.DrumBankCount, KitSize);
    if (image.DrumBankCount > 0) {
        const long at = image.DrumBankOffsets[static_cast<size_t>(image.DrumBankCount - 1)];
        const long firstPattern = image.PatternBankOffsets[0];
        long count = 0;
        if (firstPattern > at)
            count = RecordsBefore(at, firstPattern - ChunkDataStart, KitSize);
        else if (image.GlobalOffset > at)
            count = RecordsBefore(at, image.GlobalOffset - GlobalDataStart, KitSize);
        else if (at + image.LastUserKit * KitSize < length)
            count = image.LastUserKit + 1;
        image.KitsPerDrumBank[static_cast<size_t>(image.DrumBankCount - 1)] =
            std::min<long>(count, PcgImage::NamesPerChunk);
    }
    CountByDistance(image.PatternBankOffsets, image.PatternsPerBank, image.PatternBankCount,
                    PatternSize);
    if (image.PatternBankCount > 0) {
        const long at = image.PatternBankOffsets[static_cast<size_t>(image.PatternBankCount - 1)];
        long count = 0;
        if (image.GlobalOffset > at)
            count = RecordsBefore(at, image.GlobalOffset - GlobalDataStart, PatternSize);
        else if (at + 200 * PatternSize < length)
            count = 200;
        image.PatternsPerBank[static_cast<size_t>(image.PatternBankCount - 1)] =
            std::min<long>(count, PcgImage::NamesPerChunk);
    }

    // The global data are kept only when they lie wholly inside the file.
    if (image.GlobalChunkCount > 0 && image.GlobalOffset + image.GlobalSize - 1 > length) {
        image.GlobalOffset = 0;
        image.GlobalChunkCount = 0;
    }
}

void SplitPcgImage(PcgImage& image, const Bytes& content) {
    image.ProgramNames.assign(PcgImage::BankNameSlots, {});
    image.CombinationNames.assign(PcgImage::BankNameSlots, {});
    image.DrumKitNames.assign(PcgImage::ChunkNameSlots, {});
    image.PatternNames.assign(PcgImage::ChunkNameSlots, {});
    for (int b = 0; b < image.ProgramBankCount; ++b)
        FillPcgProgramNames(image, b,
                            PcgRange(content, image.ProgramBankOffsets[static_cast<size_t>(b)],
                                     image.ProgramBankSize));
    for (int b = 0; b < image.CombinationBankCount; ++b)
        FillPcgCombinationNames(
            image, b,
            PcgRange(content, image.CombinationBankOffsets[static_cast<size_t>(b)],
                     image.CombinationBankSize));
    for (int c = 0; c < image.DrumBankCount; ++c)
        FillPcgDrumKitNames(image, c,
                            PcgRange(content, image.DrumBankOffsets[static_cast<size_t>(c)],
                                     image.KitsPerDrumBank[static_cast<size_t>(c)] * KitSize));
    for (int c = 0; c < image.PatternBankCount; ++c)
        FillPcgPatternNames(
            image, c,
            PcgRange(content, image.PatternBankOffsets[static_cast<size_t>(c)],
                     image.PatternsPerBank[static_cast<size_t>(c)] * PatternSize));
    KeepPcgGlobal(image, image.GlobalChunkCount > 0
                             ? PcgRange(content, image.GlobalOffset, image.GlobalSize)
                             : Bytes());
}

void FillPcgProgramNames(PcgImage& image, int bank, const Bytes& bankData) {
    FillNames(image.ProgramNames, bank, bankData, image.ProgramRecordSize, BankRecords);
}

void FillPcgCombinationNames(PcgImage& image, int bank, const Bytes& bankData) {
    FillNames(image.CombinationNames, bank, bankData, image.CombinationRecordSize, BankRecords);
}

void FillPcgDrumKitNames(PcgImage& image, int chunk, const Bytes& chunkData) {
    FillNames(image.DrumKitNames, chunk, chunkData, KitSize, PcgImage::NamesPerChunk);
}

void FillPcgPatternNames(PcgImage& image, int chunk, const Bytes& chunkData) {
    FillNames(image.PatternNames, chunk, chunkData, PatternSize, PcgImage::NamesPerChunk);
}

void KeepPcgGlobal(PcgImage& image, const Bytes& globalData) {
    image.GlobalData = image.GlobalChunkCount > 0 ? globalData : Bytes();
}

int HasPcgComponent(const AppState& state, int code) {
    const PcgImage& image = state.library.PcgImage;
    const int bank = state.library.SelectedPcgBank;
    switch (code) {
        // A bank the end of the file cuts short is no bank to save or send.
        case PcgProgramBank:
            return InOffsets(bank) && WholeRange(image.FileData,
                                                 image.ProgramBankOffsets[static_cast<size_t>(bank)],
                                                 image.ProgramBankSize)
                       ? -1
                       : 0;
        case PcgCombinationBank:
            return InOffsets(bank) &&
                           WholeRange(image.FileData,
                                      image.CombinationBankOffsets[static_cast<size_t>(bank)],
                                      image.CombinationBankSize)
                       ? -1
                       : 0;
        case PcgGlobal: return image.GlobalOffset != 0 ? -1 : 0;
        case PcgPatterns: return image.PatternBankOffsets[0] != 0 ? -1 : 0;
        case PcgDrumKits: return image.DrumBankOffsets[0] != 0 ? -1 : 0;
        case PcgWholeFile: return image.FileData.empty() ? 0 : -1;
        default: return -1;
    }
}

int CheckPcgComponent(AppState& state, int code) {
    const std::string letter = BankLetter(state.library.SelectedPcgBank);
    std::string absent;
    switch (code) {
        case PcgProgramBank:
            absent = "There is no Program Bank " + letter + " in current PCG!";
            break;
        case PcgCombinationBank:
            absent = "There is no Combination Bank " + letter + " in  current PCG!";
            break;
        case PcgGlobal: absent = "There is no -Globals- Data in current PCG!"; break;
        case PcgPatterns: absent = "There is no Arp Data in current PCG!"; break;
        case PcgDrumKits: absent = "There is no Drumkit Data in current PCG!"; break;
        case PcgWholeFile: absent = "There is no PCG File Loaded!"; break;
        case PcgSysExFile:
            Tell(state, "SYX format is not supported right now in RIV Ezidivi!");
            return -1;
        default: return 0;
    }
    if (HasPcgComponent(state, code) == -1) return 0;
    Tell(state, absent);
    return -1;
}

}  // namespace qorvane
