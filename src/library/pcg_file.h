#pragma once
// The instrument's PCG file, read into a `PcgImage`: the file kept byte for byte, with the
// positions of its banks, kit and pattern chunks and global data, and the names they hold.
//
// Byte 5 is the product: 99 the records of this model, 80 the five-insert-effect layout; every
// other value is refused. The file's head, its identifier, the product and fields of the
// writer's own, runs to byte 16; the parts follow. They are chunks, each its four-character
// identifier, a size of four bytes (highest first) and, for "PBK1" (a program bank), "CBK1" (a
// combination bank), "DBK1" (drum kits) and "ABK1" (arpeggio patterns), twelve more bytes before
// the data; the global data ("GLB1") follow the size. Containers of other identifiers stand
// around them, other writers' chunks between them, and writers may leave up to 32 zero bytes
// between. Writers count the size from after the size field or the data alone: the file is read
// under each, and the reading whose sizes explain more of it is taken.
//
// A file is read by its sizes first, in the steps of library/pcg_reading/: the heads are found,
// the chain of sizes is marked from the end, then followed from the end of the file's head, and
// what it passed over is looked at last. A size of ours is believed where it fits its kind, ends
// inside the file and runs over no head of ours from which the sizes hold to the end; another
// writer's chunk whose size holds is stepped over, unless it holds chunks of a kind the file holds
// nowhere else, standing there as the file's own do; a container is entered. An honest file is so
// read exactly as written. A head the chain lands on keeps its place; one found only by looking
// takes a letter only where its length places it. A length never reads past a head of ours from
// which the sizes hold, nor past the end of the file: where a bank's size is not believed, it is
// read by its fixed length where that ends on a head from which the sizes hold, on the head where
// the chain goes on or on a head of ours before it, else by its whole records ending on the next
// chunk of ours, else it keeps its letter and is named. A bank that can be read whole (by its size,
// by a fixed length that ends exactly where the sizes hold from or on a bank itself whole, or by a
// size, count and data that say honestly it is whole) owns its bytes: a head inside them is data. A
// bank's head whose own fields describe no bank makes none. Letters go to each kind's banks in the
// order they are read. A bank stored short is read with the records it holds, and named where its
// head gives more; an empty bank keeps its letter and is named. A chunk that the end of the file
// cuts is named with where the file ends (the whole kits or patterns before the cut are read, a
// bank is left out); a file that ends between chunks is read as far as it goes and its end is
// named. Nothing of ours is left out without a word; a file is refused, with why, only where
// nothing in it can be read. Banks and chunks beyond the tables are counted and named, not read.
#include <array>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

// No PCG file of the family comes near this; a longer file is not read at all, and a size that
// runs past it is damaged, not the size of a file cut short.
constexpr long LongestPcgFile = 16L * 1024 * 1024;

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
    // chunks of up to 501 names. What lies beyond them is counted below and named, not read.
    static constexpr int BankNameSlots = 13;
    static constexpr int ChunkNameSlots = 11;
    static constexpr int NamesPerChunk = 501;

    Bytes FileData;
    int Product = 0;

    std::array<long, OffsetSlots> ProgramBankOffsets{};
    // The records each bank holds: 128, or fewer where a writer stored a bank short.
    std::array<long, OffsetSlots> ProgramRecordsInBank{};
    int ProgramBankCount = 0;
    long ProgramBankSize = 0;
    long ProgramRecordSize = 0;
    std::vector<std::vector<std::string>> ProgramNames;

    std::array<long, OffsetSlots> CombinationBankOffsets{};
    std::array<long, OffsetSlots> CombinationRecordsInBank{};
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

    // Everything of each kind the file holds, the parts beyond the tables included.
    int ProgramBanksInFile = 0;
    int CombinationBanksInFile = 0;
    int DrumChunksInFile = 0;
    int PatternChunksInFile = 0;
    std::array<long, OffsetSlots> KitsInFile{};
    std::array<long, OffsetSlots> PatternsInFile{};

    // Where the file ends short of what its chunks and heads say ("it ends at byte N inside
    // ..."), empty when nothing says so. What stands before is read.
    std::string EndsShort;
    // The chunks that could not be placed and were left out ("the program bank D, at byte 33", a
    // bank by the letter it keeps),
    // identifier text taken for no chunk ("the 24 bytes at byte 9 that begin ...") and bytes that
    // hold no chunk ("the 300 bytes at byte 113697, which hold no chunk"), empty when there are
    // none.
    std::string NotPlaced;
    // The banks that the chain of sizes places but that hold no record ("the program bank A, at
    // byte 17"): each keeps its letter, empty. Empty when there are none. Parts are parted by
    // semicolons.
    std::string EmptyBanks;
    // The banks read with fewer records than their heads give ("the program bank C, at byte 33
    // (127 of 128 programs)"), empty when there are none.
    std::string ReadShort;
    // How many parts `NotPlaced`, `EmptyBanks` and `ReadShort` stand for (a few are named, the
    // rest counted).
    size_t NotPlacedCount = 0;
    size_t EmptyBankCount = 0;
    size_t ReadShortCount = 0;

    long GlobalOffset = 0;
    int GlobalChunkCount = 0;
    long GlobalSize = 850;
    Bytes GlobalData;

    // The file the image was opened from or last saved to whole, and whether its bytes changed
    // since (`PutPcgBytes`).
    std::string FileName;
    bool Changed = false;
};

// Every change of an image's bytes: `data` over the bytes from 1-based `pos`, none past the end
// of the file, and the image marked changed.
void PutPcgBytes(PcgImage& image, long pos, const Bytes& data);

// Reads a whole file into the state's `PcgImage` and selects bank A. False, after telling the
// user, when the product is refused (content under 5 bytes included); false with `refusal` set,
// telling nothing, when no chunk can be read: one is cut by the end of the file or cannot be
// placed, or none is found. The image is then unchanged. What was left out is named by
// `PcgReadNotes` and `PcgLeftOutText`. A bank stored short (fewer than 128 records, whole) is
// read with the records it holds; it is no whole bank to save, send or put a bank into.
bool OpenPcgImage(AppState& state, const Bytes& content, std::string* refusal = nullptr);

// The product when it is 99 or 80, with the image's sizes set for it; else 0 after telling the
// user.
int CheckPcgHeader(AppState& state, PcgImage& image, int product);
// The product byte of a content, 0 when it is too short to have one.
int PcgProductOf(const Bytes& content);

void ClearPcgChunkTable(PcgImage& image);
// Reads `content` by its sizes and fills offsets, counts, records per bank, kits and patterns per
// chunk, the global position, `EndsShort`, `NotPlaced` and `EmptyBanks`; the image's sizes must
// be set.
// Empty when a chunk could be read; else why none could (one is cut or cannot be placed, the
// file ends inside the first one's head, it holds empty banks alone, or none is found), in words
// that follow "This PCG File cannot be loaded: ".
std::string ScanPcgChunks(PcgImage& image, const Bytes& content);
// What the box tells of a file read in part: where it ends short, what could not be placed, the
// banks read with fewer records than their heads give and the banks that hold nothing, one line
// each; the first ends "what stands before " + `before`
// ("is shown"). Empty when none of them happened.
std::string PcgReadNotes(const PcgImage& image, const std::string& newLine,
                         const std::string& before);
// The parts of the scanned file beyond the tables ("program banks N to O, drum kit chunk 12"),
// and the global chunks before the last, which is read; empty when there are none.
std::string PcgLeftOutText(const PcgImage& image);
// The global chunks before the file's last, which is read ("global chunk 1 (its last is read)"),
// empty when the file holds one at most.
std::string PcgEarlierGlobalsText(const PcgImage& image);
// "<who> has no place for the file's <parts>; it was left out." (they were, for a run or a
// list of parts).
std::string NoPlaceForText(const std::string& who, const std::string& parts);
// "program bank E" or "program banks E to G" (0-based `first` and `last`; letters while they
// last when `letters`, else numbers from 1).
std::string PcgRunText(const std::string& what, int first, int last, bool letters);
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

// The records of program (`program`) or combination bank `bank` that the file holds, 0 for a
// bank not read; and their bytes in the image.
long PcgBankRecords(const PcgImage& image, bool program, int bank);
Bytes PcgBankData(const PcgImage& image, bool program, int bank);

// The `length` bytes of `content` from 1-based `pos`, clipped to its end.
Bytes PcgRange(const Bytes& content, long pos, long length);

}  // namespace qorvane
