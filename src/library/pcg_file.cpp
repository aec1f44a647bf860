#include "library/pcg_file.h"

#include <algorithm>
#include <string_view>

#include "app/app_state.h"
#include "core/files/file_reader.h"
#include "core/model/model_layouts.h"

namespace qorvane {

namespace {

constexpr long ChunkDataStart = 20;   // from a bank, kit or pattern identifier to its data
constexpr long GlobalDataStart = 8;   // from "GLB1" to the global data
// Every chunk begins with its identifier and its size, four bytes with the highest first, which
// counts the bytes after these eight.
constexpr size_t ChunkHeadLength = 8;
constexpr long KitSize = 4112;
constexpr long PatternSize = 320;
constexpr int BankRecords = 128;
constexpr int NameLength = 16;

void Tell(AppState& state, const std::string& text) {
    Hooks::Call(state.hooks.ShowMessage, state, text);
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

bool OpenPcgImage(AppState& state, const Bytes& content, std::string* refusal) {
    PcgImage image;
    // Content too short to have a product byte is a wrong product like any other.
    if (CheckPcgHeader(state, image, PcgProductOf(content)) == 0) return false;
    Hooks::Call(state.hooks.SetBusyPointer, state, true);
    image.FileData = content;
    const std::string why = ScanPcgChunks(image, image.FileData);
    if (why.empty()) SplitPcgImage(image, image.FileData);
    Hooks::Call(state.hooks.SetBusyPointer, state, false);
    if (!why.empty()) {
        if (refusal) *refusal = why;
        return false;
    }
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

std::string ScanPcgChunks(PcgImage& image, const Bytes& content) {
    ClearPcgChunkTable(image);
    enum Kind { Program, Combination, Kits, Patterns, Global };
    static constexpr std::string_view ids[] = {"PBK1", "CBK1", "DBK1", "ABK1", "GLB1"};
    static const char* const what[] = {"program bank", "combination bank", "drum kit chunk",
                                       "pattern chunk", "global chunk"};
    const size_t length = content.size();
    // Where each identifier occurs next; looked for again only once the walk has passed it.
    std::array<size_t, 5> next{};
    next.fill(0);
    std::array<bool, 5> looked{};
    std::array<long, PcgImage::OffsetSlots>* offsets[] = {
        &image.ProgramBankOffsets, &image.CombinationBankOffsets, &image.DrumBankOffsets,
        &image.PatternBankOffsets, nullptr};
    int* counts[] = {&image.ProgramBankCount, &image.CombinationBankCount, &image.DrumBankCount,
                     &image.PatternBankCount, &image.GlobalChunkCount};
    const size_t limits[] = {PcgImage::BankNameSlots, PcgImage::BankNameSlots,
                             PcgImage::ChunkNameSlots, PcgImage::ChunkNameSlots, SIZE_MAX};
    size_t at = 0;
    while (true) {
        int kind = -1;
        for (int k = 0; k < 5; ++k) {
            size_t& n = next[static_cast<size_t>(k)];
            if (!looked[static_cast<size_t>(k)] || (n != Bytes::npos && n < at)) {
                n = content.find(ids[k], at);
                looked[static_cast<size_t>(k)] = true;
            }
            if (n != Bytes::npos && (kind < 0 || n < next[static_cast<size_t>(kind)])) kind = k;
        }
        if (kind < 0) break;
        const size_t id = next[static_cast<size_t>(kind)];
        const std::string where = std::string(what[kind]) + " at byte " + std::to_string(id + 1);
        if (id + ChunkHeadLength > length) return "it ends inside the head of its " + where;
        const size_t size = (static_cast<size_t>(GetByte(content, static_cast<long>(id) + 5)) << 24) |
                            (static_cast<size_t>(GetByte(content, static_cast<long>(id) + 6)) << 16) |
                            (static_cast<size_t>(GetByte(content, static_cast<long>(id) + 7)) << 8) |
                            static_cast<size_t>(GetByte(content, static_cast<long>(id) + 8));
        const size_t head = static_cast<size_t>(kind == Global ? GlobalDataStart : ChunkDataStart);
        // A size that cannot even hold the chunk's own head belongs to no chunk: identifier
        // text in the bytes between chunks.
        if (size + ChunkHeadLength < head) {
            at = id + 1;
            continue;
        }
        if (size > length - id - ChunkHeadLength)
            return "its " + where + " runs past the end of the file";
        const size_t data = size + ChunkHeadLength - head;
        const long record = kind == Program ? image.ProgramBankSize
                          : kind == Combination ? image.CombinationBankSize
                          : kind == Kits ? KitSize
                          : kind == Patterns ? PatternSize : 1;
        if ((kind == Program || kind == Combination) && data != static_cast<size_t>(record))
            return "its " + where + " holds " + ByteCountText(static_cast<long>(data)) +
                   " bytes, not a bank of " + ByteCountText(record);
        if ((kind == Kits || kind == Patterns) && data % static_cast<size_t>(record) != 0)
            return "its " + where + " holds no whole number of " +
                   (kind == Kits ? "kits" : "patterns");
        const long items = static_cast<long>(data) / record;
        if ((kind == Kits || kind == Patterns) && items > PcgImage::NamesPerChunk)
            return "its " + where + " holds more than " +
                   std::to_string(PcgImage::NamesPerChunk) + (kind == Kits ? " kits" : " patterns");
        int& count = *counts[kind];
        if (static_cast<size_t>(count) == limits[kind])
            return "it holds more than " + std::to_string(limits[kind]) + " " + what[kind] + "s";
        const long dataAt = static_cast<long>(id + head) + 1;
        if (kind == Global) {
            // Global data shorter than the instrument's are passed over, as if there were none.
            if (static_cast<long>(data) >= image.GlobalSize) {
                ++count;
                image.GlobalOffset = dataAt;
            }
        } else {
            (*offsets[kind])[static_cast<size_t>(count)] = dataAt;
            if (kind == Kits) image.KitsPerDrumBank[static_cast<size_t>(count)] = items;
            if (kind == Patterns) image.PatternsPerBank[static_cast<size_t>(count)] = items;
            ++count;
        }
        // The walk goes on past the chunk's data, which are never searched.
        at = id + ChunkHeadLength + size;
    }
    return {};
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
