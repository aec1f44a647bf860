#pragma once
// What the PCG reader's steps share: the kinds of chunk, the sizes of their heads and records,
// and what a reading finds and leaves out.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "core/bytes.h"

namespace qorvane::pcg {

constexpr long ChunkDataStart = 20;  // from a bank, kit or pattern identifier to its data
constexpr long GlobalDataStart = 8;  // from "GLB1" to the global data
// Every chunk begins with its identifier and its size, four bytes with the highest first.
constexpr size_t ChunkHeadLength = 8;
constexpr long KitSize = 4112;
constexpr long PatternSize = 320;
constexpr int BankRecords = 128;
// A record's name, at its start: the text a record's data begin with.
constexpr size_t NameLength = 16;
// Text this long where a chunk's data begin is a writer's prose, not a record: a record's name
// and the printable parameters that may follow it run shorter.
constexpr size_t QuoteTextLength = 256;

enum ChunkKind { ProgramChunk, CombinationChunk, KitChunk, PatternChunk, GlobalChunk, KindCount };
constexpr std::string_view ChunkIds[KindCount] = {"PBK1", "CBK1", "DBK1", "ABK1", "GLB1"};
inline const char* const ChunkWhat[KindCount] = {"program bank", "combination bank",
                                                 "drum kit chunk", "pattern chunk", "global chunk"};

// How a file's size fields count: the bytes after the size (the head's other twelve bytes and
// the data), or the data alone. Writers differ: the file is read under each, and the reading
// whose sizes explain more of it is taken.
enum class SizeCounting { AfterSize, DataOnly };

// The file's own identifier and product stand in its first 8 bytes: identifier text is looked
// for from there on, to be named when it stands in the head.
constexpr size_t FileIdLength = 8;
// The file's head, its identifier, product and fields of the writer's own, runs to byte 16: the
// chunks start there.
constexpr size_t FileHeadLength = 16;
// Zero bytes a writer may leave between two chunks, at most.
constexpr size_t MostPadding = 32;
// A container's head: its identifier, its size, then fields of its own (the number of chunks it
// holds, a size) and padding, at most this many bytes, before the first chunk it holds.
constexpr size_t MostContainerFields = 8 + MostPadding;
// The chunks of a container looked at to tell it from another writer's chunk: a bound on the
// work per head.
constexpr int MostContainerChunks = 64;
// A container whose fields are not plain counts (a checksum, a version, a tag) is known by the
// chunks that fill it: the first of them starts within this many bytes of its data.
constexpr size_t MostContainerLead = 64;

// Something the reading leaves out. A chunk that could not be placed (`bytes` 0, `number` -1);
// an empty bank, which keeps its letter (`number`, from 0); identifier text taken for no chunk
// (`bytes`, to the next chunk read; `bank`: a bank's head that describes a bank); or (`kind`
// -1) bytes that hold no chunk.
struct LeftOut {
    int kind;
    size_t id;
    size_t bytes = 0;
    int number = -1;
    bool bank = true;
};

// A bank read with fewer records than its head gives (`gives`, by its count or its size): the
// records it holds are read and the bank is named with them.
struct ReadShort {
    int kind;
    size_t id;
    int number;
    size_t records;
    size_t gives;
};

struct FoundChunk {
    int kind;
    size_t id;    // 0-based position of the identifier
    size_t data;  // data bytes taken (whole records); none for a bank that holds its slot only
};

// The parts named in a box, a few of each kind; the rest are counted.
constexpr size_t MostNamed = 5;

struct ChunkWalk {
    // The chunks read, in order, up to the table's slots of each kind (of the global data, the
    // last), and how many more of each kind the file holds.
    std::vector<FoundChunk> chunks;
    std::array<int, KindCount> beyond{};
    bool withData = false;
    // The first empty banks and the first parts not placed, and how many there are; the first
    // chunk not placed, `kind` -1 for none.
    std::vector<LeftOut> empty;
    size_t emptyCount = 0;
    std::vector<LeftOut> notPlaced;
    size_t notPlacedCount = 0;
    // The first banks read with fewer records than their heads give, and how many there are.
    std::vector<ReadShort> readShort;
    size_t readShortCount = 0;
    LeftOut chunkNotPlaced{-1, 0};
    // The chunk whose data the end of the file cuts, its number among its kind and the whole
    // kits or patterns of it that were read (none: it was left out).
    size_t cut = Bytes::npos;
    int cutKind = 0;
    int cutNumber = 0;
    size_t cutRecords = 0;
    // The identifier of a chunk of ours whose head the end of the file cuts.
    size_t headCut = Bytes::npos;
    int headCutKind = 0;
    // Another writer's or a container's head that the end cuts, or whose size says more bytes
    // follow than the file holds; an identifier the end cuts.
    size_t otherCut = Bytes::npos;
    size_t overrun = Bytes::npos;
    size_t cutIdentifier = Bytes::npos;
    // Bytes of chunks of ours that their sizes explain: the measure by which a way of counting
    // sizes is chosen.
    size_t explained = 0;
    // Heads read whose sizes fit their kinds, to choose between readings that explain as much.
    size_t fitting = 0;
};

inline size_t HeadOf(int kind) {
    return static_cast<size_t>(kind == GlobalChunk ? GlobalDataStart : ChunkDataStart);
}

inline bool Bank(int kind) {
    return kind == ProgramChunk || kind == CombinationChunk;
}

inline bool IdCharacter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A part named in a list that keeps the first few and counts them all.
template <typename Part>
void NameLeftOut(std::vector<Part>& list, size_t& count, const Part& part) {
    if (list.size() < MostNamed) list.push_back(part);
    ++count;
}

}  // namespace qorvane::pcg
