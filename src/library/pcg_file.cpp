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
// Every chunk begins with its identifier and its size, four bytes with the highest first.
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

enum ChunkKind { ProgramChunk, CombinationChunk, KitChunk, PatternChunk, GlobalChunk, KindCount };
constexpr std::string_view ChunkIds[KindCount] = {"PBK1", "CBK1", "DBK1", "ABK1", "GLB1"};
const char* const ChunkWhat[KindCount] = {"program bank", "combination bank", "drum kit chunk",
                                          "pattern chunk", "global chunk"};

// How a file's size fields count: the bytes after the size (the head's other twelve bytes and
// the data), or the data alone. Writers differ; a file's own chunks tell which it uses. With
// neither, the chunks are placed by their identifiers and the fixed lengths alone.
enum class SizeCounting { AfterSize, DataOnly, None };

struct FoundChunk {
    int kind;
    size_t id;      // 0-based position of the identifier
    size_t data;    // data bytes taken (whole records)
    size_t end;     // 0-based position after the bytes the chunk was stepped over by
};

struct ChunkWalk {
    std::vector<FoundChunk> chunks;
    int sized = 0;  // chunks whose size fits the counting (global chunks tell none apart)
    std::string cut;
    // The identifier of a chunk whose head the end of the file cuts (none of its data there).
    size_t headCut = Bytes::npos;
    int headCutKind = 0;
};

size_t HeadOf(int kind) {
    return static_cast<size_t>(kind == GlobalChunk ? GlobalDataStart : ChunkDataStart);
}

// Finds identifiers in rising order; each is looked for again only once the walk has passed it.
class IdentifierFinder {
public:
    explicit IdentifierFinder(const Bytes& content) : content_(content) {}
    // The kind of the first identifier at or after `at` among the kinds from `first` on, or -1.
    int Next(size_t at, int first, size_t& id) {
        int kind = -1;
        for (int k = first; k < KindCount; ++k) {
            size_t& n = next_[static_cast<size_t>(k)];
            if (!looked_[static_cast<size_t>(k)] || (n != Bytes::npos && n < at)) {
                n = content_.find(ChunkIds[k], at);
                looked_[static_cast<size_t>(k)] = true;
            }
            if (n != Bytes::npos && (kind < 0 || n < next_[static_cast<size_t>(kind)])) kind = k;
        }
        if (kind >= 0) id = next_[static_cast<size_t>(kind)];
        return kind;
    }

private:
    const Bytes& content_;
    std::array<size_t, KindCount> next_{};
    std::array<bool, KindCount> looked_{};
};

// Walks the chunks with one way of counting sizes. A chunk whose size fits the counting and
// whose data lie in the file is stepped over by it, so its data are never searched. Any other
// chunk is read at its fixed length (banks and global data at theirs, kits and patterns up to
// the next identifier) when that lies in the file: a damaged size loses no chunk and moves no
// kit or pattern to another number. Only an identifier whose size fits, standing inside that
// length, makes it text, as do identifiers whose fixed length runs past the end of the file;
// a chunk whose size fits and whose data run past the end cuts the file inside its data.
class ChunkWalker {
public:
    ChunkWalker(const PcgImage& image, const Bytes& content, SizeCounting counting)
        : image_(image), content_(content), length_(content.size()), counting_(counting),
          finder_(content) {}

    ChunkWalk Run() {
        ChunkWalk walk;
        size_t at = 0, id = 0;
        int stage = ProgramChunk;
        bool global = false;
        for (int kind; (kind = finder_.Next(at, stage, id)) >= 0;) {
            const size_t head = HeadOf(kind);
            if (id + head >= length_) {
                // None of its data are in the file: the file ends in its head.
                walk.headCut = id;
                walk.headCutKind = kind;
                break;
            }
            size_t data = 0, step = 0;
            bool fits = false;
            if (Sized(kind, id, data, step, fits)) {
                if (kind != GlobalChunk) ++walk.sized;
            } else {
                // One global chunk by its position only: later identifier text is no second one.
                if (kind == GlobalChunk && global) {
                    at = id + 1;
                    continue;
                }
                bool toEnd = false;
                data = FixedLength(kind, id, toEnd);
                step = data;
                // A size that fits and runs past the end, with no other chunk after it, or a
                // fixed length that runs past the end: the file is cut inside its data. Without
                // a size that fits, it may be text.
                if (id + head + data > length_ || (fits && toEnd)) {
                    if ((fits || counting_ == SizeCounting::None) && kind != GlobalChunk) {
                        walk.cut = "its " + Where(kind, id) + " runs past the end of the file";
                        return walk;
                    }
                    at = id + 1;
                    continue;
                }
                if (counting_ != SizeCounting::None) {
                    const size_t sized = NextSized(id + 1, id + head + data, stage);
                    if (sized != Bytes::npos) {
                        at = sized;
                        continue;
                    }
                }
            }
            if (data > 0 || kind == GlobalChunk)
                walk.chunks.push_back({kind, id, data, id + head + step});
            global = global || kind == GlobalChunk;
            stage = kind;
            at = id + head + step;
        }
        return walk;
    }

private:
    size_t RecordOf(int kind) const {
        return static_cast<size_t>(kind == ProgramChunk ? image_.ProgramBankSize
                                   : kind == CombinationChunk ? image_.CombinationBankSize
                                   : kind == KitChunk ? KitSize
                                   : kind == PatternChunk ? PatternSize : image_.GlobalSize);
    }
    static bool Bank(int kind) { return kind == ProgramChunk || kind == CombinationChunk; }

    std::string Where(int kind, size_t id) const {
        return std::string(ChunkWhat[kind]) + " at byte " + std::to_string(id + 1);
    }

    // The data's length by the size field under the counting (npos when it has none).
    size_t SizeData(int kind, size_t id) const {
        if (counting_ == SizeCounting::None || id + ChunkHeadLength > length_) return Bytes::npos;
        size_t size = 0;
        for (size_t i = 4; i < ChunkHeadLength; ++i)
            size = size << 8 | static_cast<unsigned char>(content_[id + i]);
        const size_t extra =
            counting_ == SizeCounting::AfterSize ? HeadOf(kind) - ChunkHeadLength : 0;
        return size >= extra ? size - extra : Bytes::npos;
    }

    bool Inside(size_t id, size_t head, size_t data) const {
        return data != Bytes::npos && id + head <= length_ && data <= length_ - id - head;
    }

    // Whether the size fits the kind (`fits`) and its data lie in the file; then `data` (the
    // data taken) and `step` (the bytes stepped over) follow from it.
    bool Sized(int kind, size_t id, size_t& data, size_t& step, bool& fits) const {
        const size_t size = SizeData(kind, id);
        if (size == Bytes::npos) return false;
        const size_t record = RecordOf(kind);
        fits = kind == GlobalChunk ? size >= record
             : Bank(kind) ? size == record
                          : size >= record && size % record == 0;
        if (!fits || !Inside(id, HeadOf(kind), size)) return false;
        step = size;
        data = kind == GlobalChunk ? record : size;
        return true;
    }

    // Banks and global data at their length; kits and patterns as many whole records as stand
    // before the next identifier of a chunk that may follow, or the end of the file (`toEnd`).
    size_t FixedLength(int kind, size_t id, bool& toEnd) {
        if (Bank(kind) || kind == GlobalChunk) return RecordOf(kind);
        size_t next = 0;
        const size_t from = id + HeadOf(kind);
        toEnd = finder_.Next(from, kind, next) < 0;
        const size_t limit = toEnd ? length_ : next;
        const size_t room = limit > from ? limit - from : 0;
        return room - room % RecordOf(kind);
    }

    // The first identifier of the kinds from `first` on, from `from` and before `limit`, whose
    // size fits and whose data lie in the file, or npos.
    size_t NextSized(size_t from, size_t limit, int first) {
        size_t id = 0, data = 0, step = 0;
        for (int kind; from < limit && (kind = finder_.Next(from, first, id)) >= 0 &&
                       id < limit;
             from = id + 1) {
            bool fits = false;
            if (Sized(kind, id, data, step, fits)) return id;
        }
        return Bytes::npos;
    }

    const PcgImage& image_;
    const Bytes& content_;
    const size_t length_;
    const SizeCounting counting_;
    IdentifierFinder finder_;
};

bool IdCharacter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Where the file ends short of what its heads say, as a clause; empty when nothing says so.
// Chunk heads of other kinds (the containers around the banks and chunks) stand between the
// chunks read: an identifier of four letters and digits and a size counting at least the bytes
// after the size. The file's own first eight bytes (its identifier and product) are no such head.
std::string EndText(const Bytes& content, const ChunkWalk& walk) {
    const size_t length = content.size();
    const std::string ends = "it ends at byte " + std::to_string(length);
    if (walk.headCut != Bytes::npos)
        return ends + " inside the head of its " + ChunkWhat[walk.headCutKind] + " at byte " +
               std::to_string(walk.headCut + 1);
    const auto at = [&](size_t i) { return static_cast<unsigned char>(content[i]); };
    // A head stands wholly between two chunks, or is cut by the end of the file.
    const auto scan = [&](size_t from, size_t to) -> std::string {
        for (size_t p = from; p + (to == length ? 4 : ChunkHeadLength) <= to; ++p) {
            if (!(at(p) >= 'A' && at(p) <= 'Z') || !IdCharacter(at(p + 1)) ||
                !IdCharacter(at(p + 2)) || !IdCharacter(at(p + 3)))
                continue;
            const std::string_view id(content.data() + p, 4);
            if (std::find(std::begin(ChunkIds), std::end(ChunkIds), id) != std::end(ChunkIds))
                continue;
            const std::string named = "its head \"" + std::string(id) + "\" at byte " +
                                      std::to_string(p + 1);
            if (p + ChunkHeadLength > length) return ends + " inside " + named;
            size_t size = 0;
            for (size_t i = 4; i < ChunkHeadLength; ++i) size = size << 8 | at(p + i);
            if (size > length - p - ChunkHeadLength)
                return ends + ", though " + named + " says " +
                       std::to_string(size - (length - p - ChunkHeadLength)) +
                       " more bytes follow";
        }
        return {};
    };
    size_t from = ChunkHeadLength;
    for (const FoundChunk& c : walk.chunks) {
        if (std::string text = scan(from, c.id); !text.empty()) return text;
        from = std::max(from, c.end);
    }
    if (std::string text = scan(from, length); !text.empty()) return text;
    // A few letters and digits at the very end: the file ends inside an identifier.
    size_t first = length;
    while (first > from && length - first < 4 && IdCharacter(at(first - 1))) --first;
    if (first < length && length - first < 4 && (first == from || !IdCharacter(at(first - 1))) &&
        at(first) >= 'A' && at(first) <= 'Z')
        return ends + " inside an identifier (\"" + content.substr(first) + "\")";
    return {};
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
    image.ProgramBanksInFile = image.CombinationBanksInFile = 0;
    image.DrumChunksInFile = image.PatternChunksInFile = 0;
    image.KitsInFile.fill(0);
    image.PatternsInFile.fill(0);
    image.EndsShort.clear();
}

std::string ScanPcgChunks(PcgImage& image, const Bytes& content) {
    ClearPcgChunkTable(image);
    // The counting the file's own chunks agree on: the one by which more of them fit.
    ChunkWalk walk = ChunkWalker(image, content, SizeCounting::AfterSize).Run();
    ChunkWalk dataOnly = ChunkWalker(image, content, SizeCounting::DataOnly).Run();
    if (dataOnly.sized > walk.sized) walk = std::move(dataOnly);
    if (walk.sized == 0) walk = ChunkWalker(image, content, SizeCounting::None).Run();
    if (!walk.cut.empty()) return walk.cut;
    image.EndsShort = EndText(content, walk);
    // Banks and chunks beyond the tables are counted, not placed: they are left out and named.
    const auto place = [](std::array<long, PcgImage::OffsetSlots>& offsets, int& count,
                          int& inFile, int slots, long at) {
        ++inFile;
        if (count >= slots) return -1;
        offsets[static_cast<size_t>(count)] = at;
        return count++;
    };
    for (const FoundChunk& c : walk.chunks) {
        const long at = static_cast<long>(c.id + HeadOf(c.kind)) + 1;
        const long data = static_cast<long>(c.data);
        switch (c.kind) {
            case ProgramChunk:
                place(image.ProgramBankOffsets, image.ProgramBankCount, image.ProgramBanksInFile,
                      PcgImage::BankNameSlots, at);
                break;
            case CombinationChunk:
                place(image.CombinationBankOffsets, image.CombinationBankCount,
                      image.CombinationBanksInFile, PcgImage::BankNameSlots, at);
                break;
            case KitChunk: {
                const int i = place(image.DrumBankOffsets, image.DrumBankCount,
                                    image.DrumChunksInFile, PcgImage::ChunkNameSlots, at);
                if (i < 0) break;
                image.KitsPerDrumBank[static_cast<size_t>(i)] =
                    std::min<long>(data / KitSize, PcgImage::NamesPerChunk);
                image.KitsInFile[static_cast<size_t>(i)] = data / KitSize;
                break;
            }
            case PatternChunk: {
                const int i = place(image.PatternBankOffsets, image.PatternBankCount,
                                    image.PatternChunksInFile, PcgImage::ChunkNameSlots, at);
                if (i < 0) break;
                image.PatternsPerBank[static_cast<size_t>(i)] =
                    std::min<long>(data / PatternSize, PcgImage::NamesPerChunk);
                image.PatternsInFile[static_cast<size_t>(i)] = data / PatternSize;
                break;
            }
            default:
                ++image.GlobalChunkCount;
                image.GlobalOffset = at;
        }
    }
    return {};
}

std::string PcgRunText(const std::string& what, int first, int last, bool letters) {
    const auto name = [&](int i) {
        return letters && i < 26 ? std::string(1, static_cast<char>('A' + i)) : std::to_string(i + 1);
    };
    if (first == last) return what + " " + name(first);
    return what + "s " + name(first) + " to " + name(last);
}

std::string PcgLeftOutText(const PcgImage& image) {
    std::vector<std::string> parts;
    if (image.ProgramBanksInFile > image.ProgramBankCount)
        parts.push_back(PcgRunText("program bank", image.ProgramBankCount,
                                   image.ProgramBanksInFile - 1, true));
    if (image.CombinationBanksInFile > image.CombinationBankCount)
        parts.push_back(PcgRunText("combination bank", image.CombinationBankCount,
                                   image.CombinationBanksInFile - 1, true));
    for (int c = 0; c < image.DrumBankCount; ++c)
        if (image.KitsInFile[static_cast<size_t>(c)] > image.KitsPerDrumBank[static_cast<size_t>(c)])
            parts.push_back(PcgRunText("kit", PcgImage::NamesPerChunk,
                                       static_cast<int>(image.KitsInFile[static_cast<size_t>(c)]) - 1,
                                       false) +
                            " of drum kit chunk " + std::to_string(c + 1));
    if (image.DrumChunksInFile > image.DrumBankCount)
        parts.push_back(PcgRunText("drum kit chunk", image.DrumBankCount,
                                   image.DrumChunksInFile - 1, false));
    for (int c = 0; c < image.PatternBankCount; ++c)
        if (image.PatternsInFile[static_cast<size_t>(c)] > image.PatternsPerBank[static_cast<size_t>(c)])
            parts.push_back(PcgRunText("pattern", PcgImage::NamesPerChunk,
                                       static_cast<int>(image.PatternsInFile[static_cast<size_t>(c)]) - 1,
                                       false) +
                            " of pattern chunk " + std::to_string(c + 1));
    if (image.PatternChunksInFile > image.PatternBankCount)
        parts.push_back(PcgRunText("pattern chunk", image.PatternBankCount,
                                   image.PatternChunksInFile - 1, false));
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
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
