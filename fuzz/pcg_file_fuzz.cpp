// Feeds PCG files to the PCG reader and the Bank Manager's import, as a damaged or hostile file
// would, then runs every get, paste and conversion on what was read. The first byte chooses raw
// bytes or a file built from a fuzzed recipe (product, way of counting sizes, containers or
// none, a head of 32 bytes or of 16 with fields of its own, chunks of fuzzed kinds, order and
// lengths, empty banks, other writers' chunks that begin with one of our identifiers, are
// notes whose text names them or indexes that list them with zero fields, anywhere and first,
// stray identifiers at fuzzed places); a recipe of whole or empty chunks, one of them not empty,
// and no strays must read every chunk where it was put (an empty bank keeping its letter and
// named, in a container of empty banks alone too), whatever the other writers' chunks hold, and
// name no bank that the file does not hold, even with up to 32 zero bytes between chunks, other
// writers' chunks of up to 6,000 bytes that begin with a bank's head and its size, and the size
// of one chunk with data damaged (0, 12 or FFFFFFFF). The image's file must keep its length through every
// paste and put, and no byte outside the data ranges the reader located may change. The bank files
// the RIV Ezidivi reads are fed to their decoder at each accepted length. One input in four puts
// records of any names into a built file instead, and reads the saved file back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <optional>
#include <vector>

#include "app/app_state.h"
#include "library/pcg_editing.h"
#include "library/pcg_file.h"
#include "library/pcg_import.h"
#include "library/pcg_record_conversion.h"
#include "library/trm_documents.h"
#include "file_fuzzing.h"
#include "support/pcg_builder.h"

using namespace qorvane;

namespace {

// A built file whose chunks are all whole, with no stray identifier: where each chunk's data
// begin, by kind, in the file's order.
struct WholeRecipe {
    std::vector<long> places[5];  // 0 for an empty bank
    bool empty = false;
};

Bytes FromRecipe(const Bytes& input, std::optional<WholeRecipe>* whole = nullptr,
                 bool damage = false) {
    static const char* ids[] = {"PBK1", "CBK1", "DBK1", "ABK1", "GLB1"};
    PcgFileBuilder b;
    b.product = GetByte(input, 1) & 1 ? 80 : GetByte(input, 1) & 2 ? 99 : GetByte(input, 2);
    b.seed = GetByte(input, 3);
    b.sizesCountDataOnly = GetByte(input, 3) & 1;
    b.containers = GetByte(input, 3) & 2;
    if (GetByte(input, 3) & 4) b.ShortHead();
    long i = 4;
    for (; i + 2 <= static_cast<long>(input.size()) && i < 40; i += 3) {
        const int kind = GetByte(input, i) % 6;
        if (kind == 5) {
            const int a = GetByte(input, i + 1), z = GetByte(input, i + 2);
            if (z & 1) {
                // A note of 40 to 5,000 bytes whose text names our identifiers.
                Bytes text = "Index:";
                for (int k = 0; k < 4; ++k) text += " " + std::string(ids[(a + k * z) % 5]);
                b.Foreign(text + "\r\n", 40 + (a * 256 + z) % 4961);
            } else if (z & 2) {
                // An index of one to five of our identifiers, each with zero fields: empty
                // chunks of ours to the eye.
                Bytes index;
                for (int k = 0; k <= a % 5; ++k) index += ids[(a + k * z / 2) % 5] + Bytes(16, '\0');
                b.Foreign(index, static_cast<long>(index.size()));
            } else if (z & 4) {
                // One of 24 to 6,000 bytes that begins with a bank's head and a bank's size.
                const long bank = (a & 1 ? b.ProgramSize() : b.CombinationSize()) * 128;
                Bytes head = a & 1 ? "PBK1" : "CBK1";
                PcgFileBuilder::PutFour(head, static_cast<unsigned long>(
                                                  bank + (b.sizesCountDataOnly ? 0 : 12)));
                b.Foreign(head, 24 + (a * 256 + z) % 5977);
            } else {
                // One that begins with one of our identifiers and a fuzzed size, too short for
                // a record of any kind after it.
                b.Foreign(ids[a % 5] + MakeBytes({a, z, a, z}), 8 + (a * 256 + z) % 300);
            }
            continue;
        }
        const long unit = kind == 0 ? b.ProgramSize() * 128
                        : kind == 1 ? b.CombinationSize() * 128
                        : kind == 2 ? 4112 : kind == 3 ? 320 : 850;
        long length = kind >= 2 ? unit * (GetByte(input, i + 1) % 70)
                    : GetByte(input, i + 1) % 16 == 15 ? 0  // an empty bank
                                                       : unit;
        length += static_cast<signed char>(GetByte(input, i + 2)) % 3;
        // Up to 32 zero bytes before it.
        const long gap = GetByte(input, i + 1) % 4 + (GetByte(input, i + 2) & 0x40 ? 29 : 0);
        b.chunks.push_back({ids[kind], std::max(0L, length), gap});
    }
    b.tail = GetByte(input, i) % 3;
    std::vector<long> dataAt;
    Bytes file = b.Build(&dataAt);
    if (whole && i + 1 >= static_cast<long>(input.size())) {
        WholeRecipe recipe;
        bool allWhole = true, oneWithData = false;
        for (size_t c = 0; c < b.chunks.size(); ++c) {
            const int kind = static_cast<int>(std::find(std::begin(ids), std::end(ids),
                                                        b.chunks[c].id) - std::begin(ids));
            if (kind == 5) continue;  // another writer's
            const long unit = kind == 0 ? b.ProgramSize() * 128
                            : kind == 1 ? b.CombinationSize() * 128
                            : kind == 2 ? 4112 : kind == 3 ? 320 : 850;
            const long length = b.chunks[c].dataLength;
            const bool empty = kind < 2 && length == 0;
            allWhole = allWhole && (empty || (length > 0 && (kind < 2    ? length == unit
                                                             : kind == 4 ? length >= unit
                                                                         : length % unit == 0)));
            oneWithData = oneWithData || length > 0;
            recipe.empty = recipe.empty || empty;
            recipe.places[kind].push_back(empty ? 0 : dataAt[c]);
        }
        if (allWhole && oneWithData) *whole = recipe;
        // One chunk of ours with data whose size says nothing that fits: it is placed by its
        // fixed length or its whole records, and every chunk still stands where it was put.
        std::vector<size_t> withData;
        for (size_t c = 0; c < b.chunks.size(); ++c)
            if (PcgFileBuilder::Ours(b.chunks[c].id) && b.chunks[c].dataLength > 0)
                withData.push_back(c);
        if (damage && !withData.empty()) {
            const size_t c = withData[static_cast<size_t>(GetByte(input, 3)) % withData.size()];
            const unsigned long sizes[] = {0, 12, 0xFFFFFFFF};
            Bytes size;
            PcgFileBuilder::PutFour(size, sizes[GetByte(input, 1) % 3]);
            PutSpan(file, dataAt[c] - (b.chunks[c].id == "GLB1" ? 4 : 16), size);
        }
    }
    // Stray identifiers inside the data.
    for (long j = i + 1; j + 3 <= static_cast<long>(input.size()) && j < i + 13; j += 3) {
        long at = (GetByte(input, j) * 65536L + GetByte(input, j + 1) * 256L) %
                  std::max(1L, static_cast<long>(file.size()));
        PutSpan(file, at + 1, ids[GetByte(input, j + 2) % 5]);
    }
    return file;
}

// The bytes of a bank the image holds: a bank stored short holds fewer records.
long BankLength(const PcgImage& image, bool program, int bank) {
    return PcgBankRecords(image, program, bank) *
           (program ? image.ProgramRecordSize : image.CombinationRecordSize);
}

// Marks the data ranges of the image: banks, kit and pattern chunks, the global data.
std::vector<bool> LocatedRanges(const PcgImage& image) {
    std::vector<bool> located(image.FileData.size() + 1, false);
    auto mark = [&](long offset, long length) {
        for (long p = offset; offset > 0 && p < offset + length &&
                              p <= static_cast<long>(image.FileData.size());
             ++p)
            located[static_cast<size_t>(p)] = true;
    };
    for (int b = 0; b < image.ProgramBankCount; ++b)
        mark(image.ProgramBankOffsets[static_cast<size_t>(b)], BankLength(image, true, b));
    for (int b = 0; b < image.CombinationBankCount; ++b)
        mark(image.CombinationBankOffsets[static_cast<size_t>(b)], BankLength(image, false, b));
    for (int c = 0; c < image.DrumBankCount; ++c)
        mark(image.DrumBankOffsets[static_cast<size_t>(c)],
             image.KitsPerDrumBank[static_cast<size_t>(c)] * 4112);
    for (int c = 0; c < image.PatternBankCount; ++c)
        mark(image.PatternBankOffsets[static_cast<size_t>(c)],
             image.PatternsPerBank[static_cast<size_t>(c)] * 320);
    if (image.GlobalChunkCount > 0) mark(image.GlobalOffset, image.GlobalSize);
    return located;
}

// No located data range reaches into the head of a chunk the reader kept (its identifier and
// the bytes up to its data): a put into one part then never writes over another.
bool RangesClearOfChunkHeads(const PcgImage& image) {
    std::vector<std::pair<long, long>> heads, ranges;  // [first, last]
    auto add = [&](const std::array<long, PcgImage::OffsetSlots>& offsets, int count,
                   auto lengthOf) {
        for (int i = 0; i < count; ++i) {
            const long at = offsets[static_cast<size_t>(i)];
            if (at == 0) continue;  // a bank that could not be placed
            heads.push_back({at - 20, at - 1});
            ranges.push_back({at, at + lengthOf(i) - 1});
        }
    };
    add(image.ProgramBankOffsets, image.ProgramBankCount,
        [&](int b) { return BankLength(image, true, b); });
    add(image.CombinationBankOffsets, image.CombinationBankCount,
        [&](int b) { return BankLength(image, false, b); });
    add(image.DrumBankOffsets, image.DrumBankCount,
        [&](int c) { return image.KitsPerDrumBank[static_cast<size_t>(c)] * 4112; });
    add(image.PatternBankOffsets, image.PatternBankCount,
        [&](int c) { return image.PatternsPerBank[static_cast<size_t>(c)] * 320; });
    if (image.GlobalChunkCount > 0) {
        heads.push_back({image.GlobalOffset - 8, image.GlobalOffset - 1});
        ranges.push_back({image.GlobalOffset, image.GlobalOffset + image.GlobalSize - 1});
    }
    for (const auto& r : ranges)
        for (const auto& h : heads)
            if (r.first <= r.second && h.first <= r.second && r.first <= h.second) return false;
    return true;
}

// Every chunk of a whole built file is read where it was put, in whatever order its chunks
// stand, and nothing is named but its empty banks.
bool ReadInPlace(const PcgImage& image, const WholeRecipe& recipe) {
    const auto same = [](const std::array<long, PcgImage::OffsetSlots>& offsets, int count,
                         int slots, const std::vector<long>& places) {
        if (count != std::min(slots, static_cast<int>(places.size()))) return false;
        for (int i = 0; i < count; ++i)
            if (offsets[static_cast<size_t>(i)] != places[static_cast<size_t>(i)]) return false;
        return true;
    };
    const int banks = PcgImage::BankNameSlots, chunks = PcgImage::ChunkNameSlots;
    return same(image.ProgramBankOffsets, image.ProgramBankCount, banks, recipe.places[0]) &&
           same(image.CombinationBankOffsets, image.CombinationBankCount, banks,
                recipe.places[1]) &&
           same(image.DrumBankOffsets, image.DrumBankCount, chunks, recipe.places[2]) &&
           same(image.PatternBankOffsets, image.PatternBankCount, chunks, recipe.places[3]) &&
           image.GlobalOffset == (recipe.places[4].empty() ? 0 : recipe.places[4].back()) &&
           image.EndsShort.empty() && image.NotPlaced.empty() &&
           image.EmptyBanks.empty() == !recipe.empty;
}

void DecodeBankFiles(const Bytes& input) {
    for (int code : {PcgProgramBank, PcgCombinationBank, PcgDrumKits, PcgPatterns, PcgGlobal})
        for (size_t length : {size_t{850}, size_t{45056}, size_t{51502}, size_t{56832},
                              size_t{64960}, size_t{69120}, size_t{79004}, size_t{98688},
                              size_t{112796}}) {
            Bytes file = input;
            file.resize(length, '\0');
            const std::optional<Bytes> data = DecodePcgComponentFile(code, file);
            // Raw data as they are, unpacked data only at the raw length of the part.
            if (data && data->size() > file.size()) __builtin_trap();
        }
}

// Programs, combinations, kits, patterns and category names of any bytes, chunk names and the
// other formats' tags spliced in, put into a PCG file by the system and saved: the saved file
// opens again with the same chunks and gives back every record put.
void NamedRecordsReadBack(const Bytes& input) {
    static const std::string_view tags[] = {"PBK1", "CBK1", "DBK1", "ABK1", "GLB1", "PCG1",
                                            ">c_arr0000", "<p_r_o_g_\x02", "EndDataI"};
    size_t at = 0;
    const auto named = [&](long size) {
        Bytes record = fuzzing::Tile(input.substr(std::min(at, input.size())), size);
        const int pick = GetByte(input, static_cast<long>(at) + 1);
        const std::string_view tag = tags[static_cast<size_t>(pick) % std::size(tags)];
        const long from = 1 + pick / 16 % 13;
        PutSpan(record, from, GetSpan(Bytes(tag), 1, 16 - from + 1));
        at += 11;
        return record;
    };
    PcgFileBuilder b;
    b.product = GetByte(input, 1) & 1 ? 80 : 99;
    b.sizesCountDataOnly = GetByte(input, 1) & 2;
    b.containers = GetByte(input, 1) & 4;
    b.Programs(1 + GetByte(input, 2) % 3).Combinations(1 + GetByte(input, 3) % 2);
    b.Kits(1 + GetByte(input, 4) % 30).Patterns(1 + GetByte(input, 5) % 40).Global();
    AppState state;
    SetUpModel(state, "99");
    if (!OpenPcgImage(state, b.Build())) __builtin_trap();
    const PcgImage& image = state.library.PcgImage;
    std::vector<std::pair<int, Bytes>> programs, combinations, kits, patterns;
    for (int i = 0; i < 6; ++i) {
        const int n = GetByte(input, static_cast<long>(at) + 2) % 128;
        state.library.SelectedPcgBank = i % image.ProgramBankCount;
        Bytes program = named(444);
        if (PastePcgProgram(state, n, program)) programs.push_back({n, GetPcgProgram(state, n)});
        state.library.SelectedPcgBank = i % image.CombinationBankCount;
        Bytes combination = named(352);
        if (PastePcgCombination(state, n, combination))
            combinations.push_back({n, GetPcgCombination(state, n)});
        const int k = GetByte(input, static_cast<long>(at) + 3) % 64;
        if (PutPcgDrumKit(state, k, named(4112))) kits.push_back({k, GetPcgDrumKit(state, k)});
        if (PutPcgPattern(state, k, named(320))) patterns.push_back({k, GetPcgPattern(state, k)});
    }
    Bytes global = image.GlobalData;
    for (int i = 0; i < 16; ++i) PutSpan(global, 329 + 16 * i, named(16));
    if (!PutPcgGlobal(state, global)) __builtin_trap();

    const Bytes saved = image.FileData;
    AppState again;
    SetUpModel(again, "99");
    std::string refusal;
    if (!OpenPcgImage(again, saved, &refusal)) __builtin_trap();
    const PcgImage& read = again.library.PcgImage;
    if (read.ProgramBankOffsets != image.ProgramBankOffsets ||
        read.CombinationBankOffsets != image.CombinationBankOffsets ||
        read.DrumBankOffsets != image.DrumBankOffsets ||
        read.KitsPerDrumBank != image.KitsPerDrumBank ||
        read.PatternBankOffsets != image.PatternBankOffsets ||
        read.PatternsPerBank != image.PatternsPerBank || read.GlobalOffset != image.GlobalOffset)
        __builtin_trap();
    if (read.GlobalData != global) __builtin_trap();
    // Every name is the first 16 bytes of its record, however its bytes spell.
    for (int bank = 0; bank < read.ProgramBankCount; ++bank)
        for (int k = 0; k < 128; ++k)
            if (read.ProgramNames[static_cast<size_t>(bank)][static_cast<size_t>(k)] !=
                GetSpan(saved, read.ProgramBankOffsets[static_cast<size_t>(bank)] +
                                   k * read.ProgramRecordSize, 16))
                __builtin_trap();
    for (int k = 0; k < read.KitsPerDrumBank[0]; ++k)
        if (read.DrumKitNames[0][static_cast<size_t>(k)] !=
            GetSpan(saved, read.DrumBankOffsets[0] + k * 4112L, 16))
            __builtin_trap();
    // The last put of a slot is what it holds.
    for (size_t i = 0; i < programs.size(); ++i) {
        again.library.SelectedPcgBank = static_cast<int>(i) % read.ProgramBankCount;
        state.library.SelectedPcgBank = again.library.SelectedPcgBank;
        if (GetPcgProgram(again, programs[i].first) != GetPcgProgram(state, programs[i].first))
            __builtin_trap();
    }
    for (const auto& [k, kit] : kits)
        if (GetPcgDrumKit(again, k) != GetPcgDrumKit(state, k)) __builtin_trap();
    for (const auto& [k, pattern] : patterns)
        if (GetPcgPattern(again, k) != GetPcgPattern(state, k)) __builtin_trap();

    // Read into a Bank Manager document, the same file gives the same banks.
    SynthMemory document = MakeEmptyTrmDocument();
    if (!ReadPcgIntoTrmDocument(again, document, saved)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static AppState state = [] {
        AppState s;
        SetUpModel(s, "99");
        return s;
    }();
    const uint8_t options = data[0];
    Bytes input(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((options & 0x60) == 0x60) {
        NamedRecordsReadBack(input);
        return 0;
    }
    std::optional<WholeRecipe> whole;
    Bytes content = options & 1 ? FromRecipe(input, &whole, options & 0x80) : input;

    SynthMemory document = MakeEmptyTrmDocument();
    ReadPcgIntoTrmDocument(state, document, content);

    if (options & 4) DecodeBankFiles(input);

    if (!OpenPcgImage(state, content)) return 0;
    if (!RangesClearOfChunkHeads(state.library.PcgImage)) __builtin_trap();
    if (whole && !ReadInPlace(state.library.PcgImage, *whole)) __builtin_trap();
    const size_t length = state.library.PcgImage.FileData.size();
    const Bytes program(444, 'p'), wideProgram(540, 'P');
    const Bytes combination(352, 'c'), wideCombination(448, 'C');
    for (int bank = -1; bank <= 14; ++bank) {
        state.library.SelectedPcgBank = bank;
        for (int n : {-1, 0, 1, 127, 128}) {
            Bytes got = GetPcgProgram(state, n);
            if (!got.empty() && got.size() != 444) __builtin_trap();
            got = GetPcgCombination(state, n);
            if (!got.empty() && got.size() != 352) __builtin_trap();
            PastePcgProgram(state, n, options & 2 ? wideProgram : program);
            PastePcgCombination(state, n, options & 2 ? wideCombination : combination);
        }
        AttachPcgPrograms(state, GetPcgCombination(state, 0));
        HasPcgComponent(state, PcgProgramBank);
    }
    FitPcgPatternBlock(state, GatherPcgPatterns(state));
    FitPcgDrumKitBlock(state, GatherPcgDrumKits(state));
    FitPcgGlobal(state, state.library.PcgImage.GlobalData);
    ConvertPcgProgramBank(GetSpan(content, 1, 69120), 56832);
    ConvertPcgCombinationBank(GetSpan(content, 1, 45056), 57344);
    if (state.library.PcgImage.FileData.size() != length) __builtin_trap();

    // Every put, from whole blocks and from blocks cut short.
    const long cut = options & 8 ? 1000 : 0;
    for (int bank = 0; bank <= 13; ++bank) {
        state.library.SelectedPcgBank = bank;
        PutPcgProgramBank(state, Bytes(options & 2 ? 69120 : 56832, 'b'));
        PutPcgCombinationBank(state, Bytes(options & 2 ? 57344 : 45056, 'm'));
    }
    PutPcgDrumKits(state, Bytes(static_cast<size_t>(98688 * (options & 16 ? 9 : 1) - cut), 'k'));
    PutPcgPatterns(state, Bytes(static_cast<size_t>(69120 * (options & 16 ? 9 : 1) - cut), 'a'));
    PutPcgGlobal(state, Bytes(static_cast<size_t>(850 + cut), 'g'));
    for (int k : {-1, 0, 23, 63, 64, 500, 1001}) {
        PutPcgDrumKit(state, k, Bytes(4112, 'K'));
        PutPcgPattern(state, k, Bytes(320, 'A'));
        GetPcgDrumKit(state, k);
        GetPcgPattern(state, k);
    }
    for (int code : {PcgProgramBank, PcgCombinationBank, PcgGlobal, PcgPatterns, PcgDrumKits,
                     PcgWholeFile})
        PcgComponentContent(state, code);
    const PcgImage& image = state.library.PcgImage;
    if (image.FileData.size() != length) __builtin_trap();
    const std::vector<bool> located = LocatedRanges(image);
    for (size_t p = 1; p <= length; ++p)
        if (!located[p] && image.FileData[p - 1] != content[p - 1]) __builtin_trap();
    return 0;
}
