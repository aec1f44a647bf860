#pragma once
// The forward reading of a PCG file: from the end of its head the chain of sizes is followed,
// each chunk of ours taken by its size where it is believed, else placed by its fixed length or
// its whole records, or named; a head the chain lands on keeps its place, one found only by
// looking takes a letter only where its length places it.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "library/pcg_reading/size_chain.h"

namespace qorvane::pcg {

// A range the reading passed over: whether its bytes are named when they hold no identifier,
// and where the next chunk of ours read or named after it stands (identifier text in it is
// named up to there).
struct PassedRange {
    size_t from, to;
    bool bytes;
    size_t room;
    bool head = false;  // it begins with a head of ours that takes no letter
    size_t more = 0;    // heads like it after it, awaiting the same room: counted
};

// Kinds of chunk, one bit each.
using KindSet = uint8_t;
constexpr KindSet KindBit(int kind) {
    return kind < 0 ? 0 : static_cast<KindSet>(1u << kind);
}

// What the forward reading gives: the chunks read and named, the ranges passed over, the kinds
// of the chunks read or named, and the kinds of ours that other writers' chunks stepped over
// hold.
struct ChainReading {
    ChunkWalk walk;
    std::vector<PassedRange> passed;
    KindSet kindsRead = 0;
    KindSet kindsInside = 0;
    // The kinds of ours standing whole in other writers' chunks stepped over, as the file's own
    // or not: the file's own where nothing of ours stands outside them.
    KindSet kindsWholeInside = 0;
    // The heads the reading took (read, named or passed over as a head), by index; and, in the
    // file's order, the bytes of the chunks read and of the other writers' chunks stepped over.
    std::vector<bool> taken;
    std::vector<std::pair<size_t, size_t>> covered;
};

class ChainReader {
  public:
    // `lenient`: every size believed is taken, one that runs over a head after it included, and
    // a bank's fixed length that lies whole in the file.
    // `ownInside`: the kinds whose chunks inside other writers' chunks are the file's own; a
    // writer's chunk where one stands as the file's own do (`wholeInside`: whole) is entered.
    ChainReader(const SizeChain& chain, bool lenient, KindSet ownInside, bool wholeInside);
    ChainReading Read();

  private:
    void FollowTheChain();

    // Reads the chunk at head `i`: the place the chain goes on from, npos where the file
    // ends inside it.
    size_t Take(int32_t i);
    // Another writer's chunk or a container: entered, stepped over by its size, or, its size
    // holding nothing, its bytes passed over up to the next head that holds.
    size_t TakeOther(int32_t i);
    // Another writer's chunk at head `i` whose size holds, from its fields at `first` to `end`:
    // entered where it holds a chunk of ours of a kind in `ownInside`, else stepped over, the
    // kinds of ours in it noted. Where the chain goes on.
    size_t StepOver(int32_t i, size_t first, size_t end);
    // Whether the chunk of ours at head `k` stands in another writer's chunk that ends at `end`
    // as the file's own do (`whole`: whole, its size believed): a bank with data that its size,
    // or its fixed length, places; a kit or pattern chunk whose count and record size agree with
    // its size, or any chunk first in a container of ours.
    bool StandsInside(int32_t k, size_t end, bool whole) const;
    // The first head from `k` on, before `end`, of a kind in `ownInside` standing inside.
    int32_t NextOwnInside(int32_t k, size_t end);
    // A chunk of ours believed by its size: a bank of fewer records is read with those it
    // holds; one of none is empty.
    size_t TakeBySize(int32_t i);
    // A bank whose size is not believed; `r` is the head the chain goes on from (none where
    // no size after holds). Read whole where its fixed length ends on a head from which the
    // sizes hold to the end, on `r`, or on a head of ours before `r`: a run of damaged banks
    // is so read bank by bank, and a head inside those bytes is data. Else one the chain
    // landed on is empty where a head follows its own, or read by its whole records where
    // they end on the next head of ours (or one whose size fits, or `r`), or keeps its letter
    // and is named; a head only found by looking that its length does not place takes no
    // letter, and its bytes are named.
    size_t PlaceBank(int32_t i, int32_t r, bool wasLanded);
    // Where nothing else of the file can be read, a bank whose fixed length lies whole in it is
    // read so, whatever follows: where the chain goes on, 0 for none (not so read).
    size_t ReadWholeWhereNothingElse(int32_t i);
    // A chunk of ours, not a bank, whose size is not believed, before head `r`, from which
    // the chain goes on: placed by its fixed length or by its whole records where they end
    // there (padding aside), else named.
    size_t PlaceBefore(int32_t i, int32_t r);
    // A chunk of ours whose size is not believed, with no size after it that holds: placed
    // by its fixed length or its whole records up to the next head, else cut by the end of
    // the file (the whole kits or patterns before the cut are read).
    size_t PlaceAlone(int32_t i, bool wasLanded);

    // What the reading does with a chunk: read with `data` bytes, empty, named (a bank keeps
    // its letter, with no data), or cut by the end of the file with its whole `records` read.
    void Chunk(int32_t i, size_t data);
    void Empty(int32_t i);
    void NotPlaced(int32_t i);
    void Cut(int32_t i, size_t records);
    void Keep(const FoundChunk& chunk);

    void Pass(size_t from, size_t to, bool bytes);
    // The bytes of a head of ours that takes no letter, up to `to`. Of a run of such heads
    // the first few are kept to be named and the rest counted, so that a file dense with them
    // is read in little memory.
    void PassHead(size_t from, size_t to);
    // A chunk of ours read or named at `at`: the room of the ranges passed before it.
    void Reached(size_t at);
    // Bytes from `from` to `to` that a chunk read or a writer's chunk stepped over holds.
    void Cover(size_t from, size_t to);

    const SizeChain& c;
    const bool lenient;
    ChunkWalk walk{};
    std::array<int, KindCount> placed{};
    std::vector<PassedRange> passed{};
    size_t awaitingRoom = 0, headsAwaiting = 0;
    // Whether the chain reached the next head by a size, a container's fields or a length
    // that places a chunk, or found it only by looking past bytes no chunk explains.
    bool landed = true;
    // Whether the chunk read last was a bank read whole because it says so honestly.
    bool afterHonest = false;
    std::array<int, KindCount> kept{};
    const KindSet ownInside;
    const bool wholeInside;
    KindSet kindsRead = 0, kindsInside = 0, kindsWholeInside = 0;
    // The ends of the other writers' chunks entered, the innermost last.
    std::vector<size_t> writerEnds{};
    int32_t ownSearched = 0;
    std::vector<bool> taken;
    std::vector<std::pair<size_t, size_t>> covered{};
};

// The file read by its chain of sizes under the chain's way of counting them, what was passed
// over checked last. Where it holds banks only inside other writers' chunks, it is read again
// entering those; where nothing could be read, once more taking every size believed and a bank's
// fixed length that lies whole in the file, before the file is refused.
ChunkWalk ReadByTheChain(const SizeChain& chain);

}  // namespace qorvane::pcg
