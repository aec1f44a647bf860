#pragma once
// The chain of sizes of a PCG file under one way of counting them, and its marks: a pass from the
// end marks, for every head, where its size leads, whether it holds (is believed and ends on a
// head or the end) and whether the sizes hold from it to the end of the file. The forward reading
// asks these marks where the chain goes on.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "library/pcg_reading/file_shape.h"

namespace qorvane {
struct PcgImage;
}

namespace qorvane::pcg {

// Where a size leads: the index of the head it ends on (after a writer's padding), or one of
// these.
constexpr int32_t ToTheEnd = -1;  // the end of the file, or zero bytes alone up to it
constexpr int32_t Nowhere = -2;   // neither a head nor the end
constexpr int32_t NoHead = -3;

// What a head of ours says under the counting.
struct Sized {
    size_t size = Bytes::npos;  // data by the size field; npos when it says less than none
    bool fits = false;          // a size its kind can have
};

// Believed: a size of ours; Holds: it leads to a head or the end; ToEnd: the sizes hold from
// it to the end; Entered: another writer's chunk whose size holds nothing, entered as a
// container; Container: another writer's chunk whose size holds and that holds chunks of ours;
// Fitting: a head of ours whose size fits its kind with data; Placed: a head of ours that
// its size places, or, a bank, its fixed length (ending on a head of ours, or on a head or
// the end from which the sizes hold to the end); OursToEnd: a head of ours from which the sizes
// hold to the end; BankData: a bank with data that its size, or its fixed length, places;
// Anchored: a head of ours whose size holds, or that its fixed length or its whole records place
// up to the next head of ours; HonestProgramBank, HonestCombinationBank: a bank's head that says
// honestly it holds a whole bank; NoBank: a bank's head that describes none, four letters in
// other bytes.
enum Flag : uint16_t {
    Believed = 1,
    Holds = 2,
    ToEnd = 4,
    Entered = 8,
    Container = 16,
    Fitting = 32,
    Placed = 64,
    OursToEnd = 128,
    BankData = 256,
    Anchored = 512,
    HonestProgramBank = 1024,
    HonestCombinationBank = 2048,
    NoBank = 4096
};

// What the pass from the end marks for a head: where its size leads and its flags. Six bytes
// a head, so that a file dense with heads is read in little more memory than its own.
struct __attribute__((packed)) Mark {
    int32_t land = Nowhere;
    uint16_t flags = 0;
};

// Where a search for the next head with a mark last ended: from `from`, the head `at` (NoHead for
// none).
struct Found {
    int32_t from = -1;
    int32_t at = NoHead;  // the head found from `from` on, NoHead for none
};

// The file's heads under one way of counting sizes, marked from the end of the file; where the
// forward reading goes on is asked of it. Each head costs a bounded amount of work in each pass.
class SizeChain {
  public:
    SizeChain(const PcgImage& image, const FileShape& shape, SizeCounting counting);

    const FileShape& Shape() const { return shape_; }
    size_t Length() const { return length_; }
    int32_t Count() const { return count_; }

    // A whole chunk's data of the kind: a bank, one kit or pattern, the global data.
    size_t RecordOf(int kind) const { return records_[static_cast<size_t>(kind)]; }
    // The least data a chunk of the kind holds: one program or combination, one kit or pattern,
    // the global data.
    size_t UnitOf(int kind) const {
        return Bank(kind) ? RecordOf(kind) / BankRecords : RecordOf(kind);
    }

    // A bank's size fits where it counts whole records, up to a bank (none: an empty bank); a
    // kit or pattern chunk's where it counts one or more whole records; the global data's where
    // it counts the global data or more (other writers' may run longer).
    Sized SizeAt(size_t at, int kind) const {
        Sized s;
        if (at + ChunkHeadLength > length_) return s;
        const size_t raw = shape_.FourAt(at + 4);
        const size_t extra =
            counting_ == SizeCounting::AfterSize ? HeadOf(kind) - ChunkHeadLength : 0;
        if (raw < extra) return s;
        s.size = raw - extra;
        const size_t record = RecordOf(kind);
        s.fits = kind == GlobalChunk ? s.size >= record
                 : Bank(kind)        ? s.size % UnitOf(kind) == 0 && s.size <= record
                                     : s.size >= record && s.size % record == 0;
        return s;
    }

    // The first head at or after `p`. Searches start where the last one ended and widen from
    // there: the passes ask for places near each other, so each costs little.
    int32_t IndexFrom(size_t p) const;
    int32_t IndexAt(size_t p) const;
    const Head& HeadAt(int32_t i) const { return heads_[static_cast<size_t>(i)]; }
    const Mark& MarkOf(int32_t i) const { return marks_[static_cast<size_t>(i)]; }
    bool Is(int32_t i, Flag f) const { return i >= 0 && (MarkOf(i).flags & f) != 0; }
    // A head of ours: a kit, pattern or global head, or a bank's that describes a bank.
    bool Ours(int32_t i) const { return i >= 0 && HeadAt(i).kind >= 0 && !Is(i, NoBank); }

    // Whether the bank's head at `i` counts its records as a bank's head does: a count a bank can
    // hold and its kind's record size.
    bool CountsRecords(int32_t i) const;

    // A head that the end of the file cuts: an identifier's first letters, another writer's
    // head short of its size, or one of ours short of its data's start (or at it, with data to
    // come).
    bool CutByTheEnd(int32_t i) const {
        const Head& h = HeadAt(i);
        if (h.kind == CutIdentifier) return true;
        if (h.at + ChunkHeadLength > length_) return true;
        if (h.kind < 0) return false;
        const size_t start = h.at + HeadOf(h.kind);
        if (start > length_) return true;
        // A bank with no data at the end is empty, unless its size says data follow.
        const Sized s = SizeAt(h.at, h.kind);
        return start == length_ && (!Bank(h.kind) || (s.fits && s.size > 0));
    }

    // Where a chunk that ends at `end` leads: the head after up to a writer's padding, or the
    // end of the file (a head the end cuts is the end as well).
    int32_t Landing(size_t end) const;

    // Where the bank at head `i`, its size damaged, leads as empty: a head right after its own,
    // or zero bytes alone to the end. A size that counts records, or fields after it that are
    // no numbers, make its head a writer's filler or a stray copy, as does padding after it.
    int32_t EmptyLanding(int32_t i) const;

    // Whether the fields of the head at `i` after its size are numbers (a count, a record's
    // size, an index) or zero bytes, as a chunk's are, and not text.
    bool NumberFields(int32_t i) const;

    // Whether the head an empty bank leads to is one to believe it by: a head of ours, or
    // another writer's whose size holds. Four letters in a record's bytes make no head there.
    bool Sound(int32_t i) const;

    // Whether a chunk from head `i` to `end` runs over a head of ours from which the sizes hold
    // to the end of the file: its size is then not the chunk's. (Four letters and a size in its
    // records may chance to lead to a head; a size running into another writer's chunk is
    // weighed where the chain goes on.)
    bool RunsOver(int32_t i, size_t end) const;
    // Whether a chunk from head `i` to `end` runs over an anchored head of ours: a chunk that its
    // size, or its fixed length, places, though not as far as the end of the file.
    bool RunsOverAChunk(int32_t i, size_t end) const;

    // Whether the size of the chunk of ours at head `i` is believed: it fits its kind, ends
    // inside the file and runs over no head from which the sizes hold to the end, nor, a kit,
    // pattern or global chunk whose size leads nowhere, over a bank with data that its size or
    // fixed length places or whose head counts its records. An empty bank is one only where a
    // head or the end follows its own.
    bool BelieveSize(int32_t i, int32_t& land) const;

    // Whether the chunk at head `i` runs over the next head that is ours or whose size holds, or a
    // bank's head cut up by a loss of bytes. Four letters and a size that lead nowhere, as a
    // record's bytes may hold, are none.
    bool OverNextHead(int32_t i) const;
    int32_t NextSound(int32_t k) const;

    // Where the chain goes on after a size that holds nothing, from head `k` on: the first head
    // from which the sizes hold to the end of the file; before it, the first head whose size
    // holds where its chain stops short of that one (a second damage further on); none where no
    // size after holds.
    int32_t Resume(int32_t k) const;

    // The first head from `k` on with the flag. The chain is read forwards, so each search goes
    // on from where the last one ended: the work over the whole file stays linear.
    int32_t NextWith(Flag flag, int32_t k, Found& found) const;

    // Where the chain of sizes from head `i` stops: the end of the file, or the head whose size
    // holds nothing (a container entered stops it as well).
    size_t ChainEnd(int32_t i) const;

    // Whether the chunk of ours at head `i`, its size not believed, ends on head `r` by its
    // fixed length or its whole records (padding aside), or, a bank, is empty before it.
    bool Fits(int32_t i, int32_t r) const;
    // The same, by its fixed length or its whole records alone.
    bool FitsByRecords(int32_t i, int32_t r) const;

    // The bytes of the whole records of the chunk of ours at head `i` before `to`: a bank's
    // up to a whole bank.
    size_t WholeRecords(int32_t i, size_t to) const;

    // The first head of ours between head `i` and head `r` whose size fits its kind with data
    // (none looked for where the chunk at `i` `fits` up to `r`), or a bank's that its size or
    // fixed length places or that counts its records as a bank's head does: a chunk that stands
    // where the chunk at `i`, short of its data, ends. Else `r`.
    int32_t PlausibleBefore(int32_t i, int32_t r, bool fits = false) const;

    // Where the bank at head `i` ends by its fixed length: a head, the end, or `Nowhere`.
    int32_t FixedLanding(int32_t i) const;

    // Whether the kit or pattern chunk at head `i` counts its records as its size does: a count
    // and a record size, as a chunk's head holds and text never does.
    bool CountsItsRecords(int32_t i) const;
    // Whether the chunk of ours at head `i` is the first in a container of ours.
    bool FirstInContainer(int32_t i) const;

    // Whether the bank at head `i` says honestly that it holds a whole bank: a whole bank's size in
    // either way of counting, a count of 128 and its data whole in the file.
    bool HonestHead(int32_t i) const;
    // Whether nothing inside the bytes the bank at head `i` would hold says otherwise: no chunk of
    // ours that its size, fixed length or records place, no other bank of its kind that says
    // it is whole too (the first, then, lost bytes before it).
    bool NothingSaysOtherwise(int32_t i) const;
    // Both, asked in the forward reading: the bank is read whole, whatever follows it.
    bool HonestWhole(int32_t i) const;

    // Whether the bank at head `i`, whose fixed length leads to `end`, ends exactly on a head from
    // which the sizes hold to the end, on the head of a bank that is itself whole (by its size or
    // its fixed length), or on the file's last byte that is not zero: it is then read whole
    // whatever stands inside.
    bool OwnsItsBytes(int32_t i, int32_t end) const;

    // Whether the bank's head at `i` counts fewer records than a bank's and they end on a head
    // of ours or one whose size holds: a bank stored short, whatever its size or fixed length.
    bool ShortByCount(int32_t i) const;

    // Whether the bank's head at `i` counts just `records` records of its kind's record size: a
    // bank stored short whose size is damaged, placed by its own fields where those records end
    // on the next chunk.
    bool CountsJust(int32_t i, size_t records) const;

    // The records the bank's head at `i` gives: its count where a bank can hold it, or its size
    // where that counts whole records up to a bank, the more of the two; 0 where neither does.
    size_t RecordsItGives(int32_t i) const;

    // Where a bank whose size, or whose head honestly, says it is whole, but that lost bytes,
    // ends: the first head after it that is ours or whose size holds, followed along the sizes
    // while they lead to a head inside its whole length, up to a bank or a container. A kit,
    // pattern or global head in its records whose size ends on another there is its bytes.
    // `NoHead` for a bank that says no such thing, or with no head inside that length.
    int32_t LostBytesEnd(int32_t i) const;

    // Whether the bank at head `i` is placed whole by its fixed length: it ends on a head from
    // which the sizes hold to the end (or on the end), on head `r` the chain goes on from, or on
    // a head of ours before `r`.
    bool PlacedWhole(int32_t i, int32_t r) const;

    // Whether the chunk at head `i`, ending at `end` in the zero bytes at the end of the file,
    // runs over a head of ours whose size is believed or whose own fixed length ends on the end:
    // the zeros are then the end of what that chunk holds, not of this one. Asked in the forward
    // reading.
    bool EndsInTheZerosOver(int32_t i, size_t end) const;
    // Whether `length` bytes from `start` end on the end of the file (or zero bytes up to it).
    bool EndsOnTheEnd(size_t start, size_t length) const;
    // The first head of ours after head `i` and before head `r`; else `r`.
    int32_t NextOfOurs(int32_t i, int32_t r) const;
    // The same, a bank's head that describes no bank included.
    int32_t NextIdentifier(int32_t i, int32_t r) const;

    // The first head of ours from `k` on and before `r` that its own size places, or, a bank,
    // its fixed length; -1 where there is none.
    int32_t PlacedBefore(int32_t k, int32_t r) const;

    // The first bank's head from `p` on whose whole bank lies in the file; `NoHead` for none.
    int32_t WholeBankFrom(size_t p) const;

    // The first head from `p` on that is ours or whose size holds: where the chain goes on
    // after bytes that no chunk explains.
    int32_t AfterGap(size_t p) const;

    // Where a chunk of ours whose size is damaged ends by its records, looking no further than a
    // container's chunks do: an empty bank's next head right after its own, a bank's or the
    // global data's fixed length, a kit or pattern chunk's whole records up to the next head.
    int32_t EndByRecords(int32_t i, bool& data) const;

    // Where the chunk at head `i`, its size believed or holding, ends by it.
    size_t EndBySize(int32_t i) const;
    // Whether the head at `inner`, first of the chunks inside another writer's chunk, is a note's
    // quote of our identifier: its fields, or the first `QuoteTextLength` bytes of its data, are
    // text. Text before it is a writer's fields, and a record's name with a few printable
    // parameters after it is a record's.
    bool Quote(int32_t inner) const;
    // Whether a chunk that leads to `k` (a head, the end, `Nowhere`) ends by `end`: a chunk of
    // ours inside another writer's chunk ends within it, padding aside.
    bool Within(int32_t k, size_t end) const;

    // The first chunk inside the container at head `i`: a head of ours, or another container,
    // within its first bytes, or after fields of a writer's own that its chunks fill up to its
    // end. `NoHead` where there is none.
    int32_t InnerStart(int32_t i) const;

    // Whether the chunks inside another writer's chunk at head `i`, whose size leads to `land`,
    // fill it from head `k` on: chunks of ours and containers placed one after another (by their
    // sizes, or a damaged one by its fixed length or whole records) end where it ends, padding
    // aside, and at least one holds data. A note quoting a bank is none: the quote does not fill
    // it.
    bool FilledByChunks(int32_t i, int32_t land, int32_t k) const;

    // Whether another writer's chunk at head `i` is a container of ours: at most 40 bytes of
    // fields that are numbers or padding, then chunks of ours one after another as their sizes
    // (or, one damaged, their records) place them. Text, or heads whose sizes land nowhere, make
    // it none; so do empty banks alone unless a field counts them. The index of its first chunk,
    // or `NoHead`.
    int32_t ContainerStart(int32_t i, bool sizeHolds) const;

  private:
    // Whether the bank's head at `i`, counting no records, describes a bank all the same: its
    // count and record size both left zero, a size of whole records up to a bank in either way
    // of counting, or a whole bank's fixed length from it ending on a head of ours whose size
    // holds. Four letters in a record's or a writer's bytes, fields of junk after them, make no
    // bank (`NoBank`), take no letter and are named as the bytes they begin.
    bool DescribesOtherwise(int32_t i) const;

    // The first pass, from the end of the file: from which heads the sizes hold.
    void MarkFromTheEnd();

    const FileShape& shape_;
    const size_t length_;
    const SizeCounting counting_;
    const std::vector<Head>& heads_;
    const int32_t count_;
    const std::array<size_t, KindCount> records_;
    std::vector<Mark> marks_;
    int32_t oursToEnd_ = NoHead;  // in the pass from the end: the head of ours last marked ToEnd
    int32_t anchored_ = NoHead;  // and the one last marked Anchored
    std::array<int32_t, 2> honest_{NoHead, NoHead};  // and the honest bank of each kind
    int32_t nextOurs_ = NoHead;  // and the head of ours last marked
    int32_t wholeBank_ = NoHead;  // and the bank placed with data, or counting its records
    int32_t nextInner_ = NoHead;  // and the head of ours or container of ours last marked
    // Writers' chunks whose fields run past a container's, filled by the chunks after them: each
    // with its first chunk, in the order of the heads.
    std::vector<std::pair<int32_t, int32_t>> farInner_;
    bool marked_ = false;         // the pass from the end is over
    mutable Found holdsFound_, toEndFound_, fittingFound_, placedFound_, oursToEndFound_,
        soundFound_, believedFound_, anchoredFound_, noBankFound_;
    mutable std::array<Found, 2> honestFound_{};
    // The last search for a bank a chunk read by its records must not pass over: from head
    // `from`, before head `r`, the bank `stop` (`r` for none).
    struct BankStop {
        int32_t from = -1, r = NoHead, stop = NoHead;
    };
    mutable BankStop bankStop_;
    mutable std::array<size_t, 2> cursors_{};
};

}  // namespace qorvane::pcg
