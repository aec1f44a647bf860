#pragma once
// The instrument's PCG file, read into a `PcgImage`: the file kept byte for byte, with the
// positions of its banks, kit and pattern chunks and global data, and the names they hold.
//
// Byte 5 is the product: 99 the records of this model, 80 the five-insert-effect layout; every
// other value is refused. The file is a row of chunks, each its four-character identifier and
// its size (four bytes, highest first, counting the bytes after these eight). The reader walks
// them by their sizes: "PBK1" (a program bank), "CBK1" (a combination bank), "DBK1" (drum
// kits), "ABK1" (arpeggio patterns), each with its data 20 bytes after the identifier, and
// "GLB1" (global data, 8 bytes after). Between them it looks for the next identifier, so that
// chunks of other kinds (and the containers around the banks) are passed over; the data of a
// chunk are never searched, so no name can move a boundary. A file whose chunks do not read
// whole (a chunk running past the end, a bank that is not 128 records, kits or patterns not
// whole) is refused with the reason.
#include <array>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

// The parts of a PCG image by the code of their save format.
enum PcgComponentCode : int {
    PcgProgramBank = 6,
    PcgCombinationBank = 8,
    PcgGlobal = 18,
    PcgPatterns = 22,
    PcgDrumKits = 28,
    PcgWholeFile = 32,
    PcgSysExFile = 100,
};

struct PcgImage {
    static constexpr int OffsetSlots = 21;
    // What the name tables hold: 13 program and 13 combination banks, 11 kit and 11 pattern
    // chunks of up to 501 names. Chunks beyond them are ignored.
    static constexpr int BankNameSlots = 13;
    static constexpr int ChunkNameSlots = 11;
    static constexpr int NamesPerChunk = 501;

    Bytes FileData;
    int Product = 0;

    std::array<long, OffsetSlots> ProgramBankOffsets{};
    int ProgramBankCount = 0;
    long ProgramBankSize = 0;
    long ProgramRecordSize = 0;
    std::vector<std::vector<std::string>> ProgramNames;

    std::array<long, OffsetSlots> CombinationBankOffsets{};
    int CombinationBankCount = 0;
    long CombinationBankSize = 0;
    long CombinationRecordSize = 0;
    std::vector<std::vector<std::string>> CombinationNames;

    std::array<long, OffsetSlots> DrumBankOffsets{};
    std::array<long, OffsetSlots> KitsPerDrumBank{};
    int DrumBankCount = 0;
    int LastUserKit = 0;
    std::vector<std::vector<std::string>> DrumKitNames;

    std::array<long, OffsetSlots> PatternBankOffsets{};
    std::array<long, OffsetSlots> PatternsPerBank{};
    int PatternBankCount = 0;
    std::vector<std::vector<std::string>> PatternNames;

    long GlobalOffset = 0;
    int GlobalChunkCount = 0;
    long GlobalSize = 850;
    Bytes GlobalData;
};

// Reads a whole file into the state's `PcgImage` and selects bank A. False, after telling the
// user, when the product is refused (content under 5 bytes included); false with `refusal`
// set, telling nothing, when its chunks do not read whole. The image is then unchanged.
bool OpenPcgImage(AppState& state, const Bytes& content, std::string* refusal = nullptr);

// The product when it is 99 or 80, with the image's sizes set for it; else 0 after telling the
// user.
int CheckPcgHeader(AppState& state, PcgImage& image, int product);
// The product byte of a content, 0 when it is too short to have one.
int PcgProductOf(const Bytes& content);

void ClearPcgChunkTable(PcgImage& image);
// Walks the chunks of `content` and fills offsets, counts, kits and patterns per chunk and the
// global position; the image's sizes must be set. Empty when every chunk read whole, else why
// not, in words that follow "the file cannot be read: ".
std::string ScanPcgChunks(PcgImage& image, const Bytes& content);
// The name tables and the global data, from `content` by the scanned positions.
void SplitPcgImage(PcgImage& image, const Bytes& content);
void FillPcgProgramNames(PcgImage& image, int bank, const Bytes& bankData);
void FillPcgCombinationNames(PcgImage& image, int bank, const Bytes& bankData);
void FillPcgDrumKitNames(PcgImage& image, int chunk, const Bytes& chunkData);
void FillPcgPatternNames(PcgImage& image, int chunk, const Bytes& chunkData);
void KeepPcgGlobal(PcgImage& image, const Bytes& globalData);

// -1 when the state's image holds the part of `code` (banks: the selected bank, whole), else 0.
int HasPcgComponent(const AppState& state, int code);
// 0 when it does, else tells the user what is missing and returns -1.
int CheckPcgComponent(AppState& state, int code);

// The `length` bytes of `content` from 1-based `pos`, clipped to its end.
Bytes PcgRange(const Bytes& content, long pos, long length);

}  // namespace qorvane
