#include "library/pcg_file.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <tuple>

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
// (`bytes`, to the next chunk read); or (`kind` -1) bytes that hold no chunk.
struct LeftOut {
    int kind;
    size_t id;
    size_t bytes = 0;
    int number = -1;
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

size_t HeadOf(int kind) {
    return static_cast<size_t>(kind == GlobalChunk ? GlobalDataStart : ChunkDataStart);
}

bool Bank(int kind) { return kind == ProgramChunk || kind == CombinationChunk; }

bool IdCharacter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// A place where a chunk may start: a head of ours (its kind), of another writer or a container
// (`OtherHead`), or the first letters of an identifier that the file's end cuts (`CutIdentifier`).
constexpr int OtherHead = -1;
constexpr int CutIdentifier = -2;
struct __attribute__((packed)) Head {
    uint32_t at;
    int8_t kind;
};

// What stands where in a file: the heads of chunks, ours and other writers', found in one pass.
class FileShape {
public:
    explicit FileShape(const Bytes& content) : content_(content), length_(content.size()) {
        for (size_t p = FileIdLength; p + 4 <= length_; ++p)
            if (IdentifierAt(p) >= 0) ids_.push_back(static_cast<uint32_t>(p));
        lastNonZero_ = length_;
        while (lastNonZero_ > 0 && content_[lastNonZero_ - 1] == '\0') --lastNonZero_;
        // An identifier followed by text where a head's size and first field would stand is a
        // note's or a name's: no chunk. A damaged size alone may read as text; the fields after
        // it are numbers.
        // Nor is one whose head would hold another identifier of ours: a name or a copy.
        auto id = ids_.begin();
        for (size_t p = FileHeadLength; p + 4 <= length_; ++p) {
            while (id != ids_.end() && *id < p) ++id;
            if (id != ids_.end() && *id == p) {
                const int kind = IdentifierAt(p);
                if (id + 1 != ids_.end() && id[1] < p + HeadOf(kind))
                    overlapped_.push_back(*id);
                else if (!TextAt(p + 4, 5))
                    heads_.push_back({*id, static_cast<int8_t>(kind)});
            } else if (OtherHeadAt(p)) {
                heads_.push_back({static_cast<uint32_t>(p), OtherHead});
            }
        }
        // Identifiers in the file's head are named when no chunk explains them.
        for (const uint32_t p : ids_)
            if (p < FileHeadLength && !TextAt(p + 4, 5)) inHead_.push_back(p);
        for (size_t p = length_ - std::min<size_t>(length_, 3); p < length_; ++p)
            if (p >= FileHeadLength && CutIdentifierAt(p) &&
                (heads_.empty() || heads_.back().at < p)) {
                heads_.push_back({static_cast<uint32_t>(p), CutIdentifier});
                break;
            }
        // Only finding the heads needs every identifier.
        std::vector<uint32_t>().swap(ids_);
        heads_.shrink_to_fit();
    }

    // Every place a chunk may start, from the end of the file's head on, in order.
    const std::vector<Head>& Heads() const { return heads_; }
    // Every identifier of ours from `from` to `to` that may be a head (in the file's head too),
    // given to `f` in order; and the identifiers whose heads would hold another.
    template <typename F>
    void OursIn(size_t from, size_t to, F f) const {
        for (const uint32_t p : inHead_)
            if (p >= from && p < to) f(p);
        auto h = std::lower_bound(heads_.begin(), heads_.end(), from,
                                  [](const Head& head, size_t at) { return head.at < at; });
        for (; h != heads_.end() && h->at < to; ++h)
            if (h->kind >= 0) f(h->at);
    }
    const std::vector<uint32_t>& Overlapped() const { return overlapped_; }

    size_t Length() const { return length_; }
    size_t LastNonZero() const { return lastNonZero_; }
    unsigned char At(size_t i) const { return static_cast<unsigned char>(content_[i]); }
    // Whether a byte from `p` to `q` is not zero.
    bool NonZeroIn(size_t p, size_t q) const {
        for (size_t i = p; i < q && i < length_; ++i)
            if (content_[i] != '\0') return true;
        return false;
    }
    // Zero bytes from `p` on, counted up to one more than a writer's padding.
    size_t ZerosAt(size_t p) const {
        size_t q = p;
        while (q < length_ && content_[q] == '\0' && q - p <= MostPadding) ++q;
        return q - p;
    }

    int IdentifierAt(size_t p) const {
        if (p + 4 > length_ || content_[p + 3] != '1') return -1;
        for (int k = 0; k < KindCount; ++k)
            if (std::string_view(content_.data() + p, 4) == ChunkIds[k]) return k;
        return -1;
    }

    // The four bytes of `p` on as a number, highest first.
    size_t FourAt(size_t p) const {
        size_t value = 0;
        for (size_t i = p; i < p + 4; ++i) value = value << 8 | At(i);
        return value;
    }

    // Whether the `n` bytes from `p` are text (letters, digits, punctuation, blanks, line ends).
    bool TextAt(size_t p, size_t n) const {
        if (p + n > length_) return false;
        for (size_t i = p; i < p + n; ++i)
            if ((At(i) < 0x20 || At(i) > 0x7E) && At(i) != '\t' && At(i) != '\n' && At(i) != '\r')
                return false;
        return true;
    }

private:
    // The head of a chunk of another kind at `p`: an identifier of letters and digits that
    // names no chunk of ours, and either a size of some bytes that lie in the file, or (a
    // container's) a chunk's identifier standing within its fields, or the file ending before
    // one could. Asked only while the heads are found: it leans on every identifier's place,
    // kept only then.
    bool OtherHeadAt(size_t p) const {
        if (p + 4 > length_ || !(At(p) >= 'A' && At(p) <= 'Z') || !IdCharacter(At(p + 1)) ||
            !IdCharacter(At(p + 2)) || !IdCharacter(At(p + 3)) || IdentifierAt(p) >= 0)
            return false;
        const size_t first = p + ChunkHeadLength, last = first + MostContainerFields;
        if (last + 4 > length_) return true;
        if (const size_t size = FourAt(p + 4); size > 0 && size <= length_ - first) return true;
        const auto next = std::lower_bound(ids_.begin(), ids_.end(), first);
        return next != ids_.end() && *next <= last;
    }

    // Whether the file ends in the first letters and digits of an identifier from `p` on.
    bool CutIdentifierAt(size_t p) const {
        if (p >= length_ || length_ - p >= 4 || !(At(p) >= 'A' && At(p) <= 'Z')) return false;
        for (size_t i = p; i < length_; ++i)
            if (!IdCharacter(At(i))) return false;
        return true;
    }

    const Bytes& content_;
    const size_t length_;
    std::vector<uint32_t> ids_;
    std::vector<uint32_t> inHead_;
    std::vector<uint32_t> overlapped_;
    std::vector<Head> heads_;
    size_t lastNonZero_ = 0;
};

// Where a size leads: the index of the head it ends on (after a writer's padding), or one of
// these.
constexpr int32_t ToTheEnd = -1;  // the end of the file, or zero bytes alone up to it
constexpr int32_t Nowhere = -2;   // neither a head nor the end
constexpr int32_t NoHead = -3;

// The file read by its sizes under one way of counting them. A pass from the end marks, for
// every head, whether its size holds (is believed and ends on a head or the end) and whether
// the sizes hold from it to the end of the file; a pass from the start then follows the chain of
// sizes, and where a size is not believed, goes on at the first head after it from which the
// sizes hold. Each head costs a bounded amount of work in each pass.
class SizeChain {
public:
    SizeChain(const PcgImage& image, const FileShape& shape, SizeCounting counting)
        : image_(image), shape_(shape), length_(shape.Length()), counting_(counting),
          heads_(shape.Heads()), count_(static_cast<int32_t>(heads_.size())) {
        MarkFromTheEnd();
    }

    ChunkWalk Read() const {
        Reader reader{*this, false};
        reader.FollowTheChain();
        ChunkWalk walk = reader.Finish();
        if (walk.withData) return walk;
        // Where nothing else could be read, a chunk of ours is read by every size believed
        // (one that runs over a head after it included) before the file is refused.
        Reader lenient{*this, true};
        lenient.FollowTheChain();
        ChunkWalk lenientWalk = lenient.Finish();
        return lenientWalk.withData ? lenientWalk : walk;
    }

private:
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
    // the end from which the sizes hold to the end).
    enum Flag : uint8_t {
        Believed = 1, Holds = 2, ToEnd = 4, Entered = 8, Container = 16, Fitting = 32, Placed = 64
    };
    // What the pass from the end marks for a head: where its size leads and its flags. Five
    // bytes a head, so that a file dense with heads is read in little more memory than its own.
    struct __attribute__((packed)) Mark {
        int32_t land = Nowhere;
        uint8_t flags = 0;
    };

    size_t RecordOf(int kind) const {
        return static_cast<size_t>(kind == ProgramChunk ? image_.ProgramBankSize
                                   : kind == CombinationChunk ? image_.CombinationBankSize
                                   : kind == KitChunk ? KitSize
                                   : kind == PatternChunk ? PatternSize : image_.GlobalSize);
    }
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
               : Bank(kind)          ? s.size % UnitOf(kind) == 0 && s.size <= record
                                     : s.size >= record && s.size % record == 0;
        return s;
    }

    // The first head at or after `p`. Searches start where the last one ended and widen from
    // there: the passes ask for places near each other, so each costs little.
    int32_t IndexFrom(size_t p) const {
        const size_t n = heads_.size(), from = std::min(cursor_, n);
        size_t lo, hi, step = 1;
        if (from < n && heads_[from].at < p) {
            lo = from + 1;
            while (lo + step <= n && heads_[lo + step - 1].at < p) {
                lo += step;
                step <<= 1;
            }
            hi = std::min(n, lo + step);
        } else {
            hi = from;
            while (hi >= step && heads_[hi - step].at >= p) {
                hi -= step;
                step <<= 1;
            }
            lo = hi >= step ? hi - step : 0;
        }
        const auto h = std::lower_bound(heads_.begin() + static_cast<long>(lo),
                                        heads_.begin() + static_cast<long>(hi), p,
                                        [](const Head& head, size_t at) { return head.at < at; });
        cursor_ = static_cast<size_t>(h - heads_.begin());
        return cursor_ == n ? NoHead : static_cast<int32_t>(cursor_);
    }
    int32_t IndexAt(size_t p) const {
        const int32_t i = IndexFrom(p);
        return i >= 0 && heads_[static_cast<size_t>(i)].at == p ? i : NoHead;
    }
    const Head& HeadAt(int32_t i) const { return heads_[static_cast<size_t>(i)]; }
    const Mark& MarkOf(int32_t i) const { return marks_[static_cast<size_t>(i)]; }
    bool Is(int32_t i, Flag f) const { return i >= 0 && (MarkOf(i).flags & f) != 0; }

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
    int32_t Landing(size_t end) const {
        if (end >= shape_.LastNonZero()) return ToTheEnd;
        const size_t zeros = shape_.ZerosAt(end);
        if (zeros > MostPadding) return Nowhere;
        const int32_t i = IndexAt(end + zeros);
        if (i < 0) return Nowhere;
        return CutByTheEnd(i) ? ToTheEnd : i;
    }

    // Where the bank at head `i`, its size damaged, leads as empty: a head right after its own,
    // or zero bytes alone to the end. A size that counts records, or fields after it that are
    // no numbers, make its head a writer's filler or a stray copy, as does padding after it.
    int32_t EmptyLanding(int32_t i) const {
        const Head& h = HeadAt(i);
        const size_t start = h.at + HeadOf(h.kind);
        if (const Sized s = SizeAt(h.at, h.kind); (s.fits && s.size > 0) || !NumberFields(i))
            return Nowhere;
        if (start >= shape_.LastNonZero()) return ToTheEnd;
        const int32_t next = IndexAt(start);
        if (next < 0 || !Sound(next)) return Nowhere;
        return CutByTheEnd(next) ? ToTheEnd : next;
    }

    // Whether the fields of the head at `i` after its size are numbers (a count, a record's
    // size, an index) or zero bytes, as a chunk's are, and not text.
    bool NumberFields(int32_t i) const {
        const Head& h = HeadAt(i);
        for (size_t f = h.at + ChunkHeadLength; f < h.at + HeadOf(h.kind) && f < length_; f += 4)
            if (shape_.At(f) != '\0') return false;
        return true;
    }

    // Whether the head an empty bank leads to is one to believe it by: a head of ours, or
    // another writer's whose size holds. Four letters in a record's bytes make no head there.
    bool Sound(int32_t i) const {
        return i == ToTheEnd ||
               (i >= 0 && (HeadAt(i).kind >= 0 || Is(i, Holds) || CutByTheEnd(i)));
    }

    // Whether a chunk from head `i` to `end` runs over a head of ours from which the sizes hold
    // to the end of the file: its size is then not the chunk's. (Four letters and a size in its
    // records may chance to lead to a head; a size running into another writer's chunk is
    // weighed where the chain goes on.)
    bool RunsOver(int32_t i, size_t end) const {
        return oursToEnd_ >= 0 && oursToEnd_ > i && HeadAt(oursToEnd_).at < end;
    }

    // Whether the size of the chunk of ours at head `i` is believed: it fits its kind, ends
    // inside the file and runs over no head from which the sizes hold to the end. An empty bank
    // is one only where a head or the end follows its own.
    bool BelieveSize(int32_t i, int32_t& land) const {
        const Head& h = HeadAt(i);
        const Sized s = SizeAt(h.at, h.kind);
        const size_t start = h.at + HeadOf(h.kind);
        land = Nowhere;
        if (!s.fits || start > length_ || s.size > length_ - start || RunsOver(i, start + s.size))
            return false;
        land = Landing(start + s.size);
        if (Bank(h.kind) && s.size == 0 && land != Nowhere && !Sound(land)) land = Nowhere;
        // An empty bank is one only where a head or the end follows its own.
        return land != Nowhere || !(Bank(h.kind) && s.size == 0);
    }

    // Whether the chunk at head `i` runs over the head after it.
    bool OverNextHead(int32_t i) const {
        const Head& h = HeadAt(i);
        const size_t end = h.at + HeadOf(h.kind) + SizeAt(h.at, h.kind).size;
        return i + 1 < count_ && HeadAt(i + 1).at < end;
    }

    // The first pass, from the end of the file: from which heads the sizes hold.
    void MarkFromTheEnd() {
        marks_.assign(heads_.size(), Mark{});
        for (int32_t i = count_; i-- > 0;) {
            const Head& h = HeadAt(i);
            bool believed = false, entered = false, container = false, fitting = false,
                 placed = false;
            int32_t land = Nowhere;
            if (CutByTheEnd(i)) {
                land = Nowhere;
            } else if (h.kind >= 0) {
                believed = BelieveSize(i, land);
                const Sized s = SizeAt(h.at, h.kind);
                fitting = s.fits && s.size > 0;
                placed = believed || (Bank(h.kind) && PlacedWhole(i, count_));
            } else {
                const size_t size = shape_.FourAt(h.at + 4), first = h.at + ChunkHeadLength;
                // A size of none is no chunk's: four letters before zero bytes.
                land = size > 0 && size <= length_ - first ? Landing(first + size) : Nowhere;
                if (land == Nowhere) {
                    land = ContainerStart(i, false);
                    entered = land >= 0;
                } else {
                    // The chunks inside are marked already: they stand after its head.
                    container = ContainerStart(i, true) >= 0 || FilledByChunks(i, land);
                }
                if (land == NoHead) land = Nowhere;
            }
            const bool holds = (believed || h.kind == OtherHead) && land != Nowhere;
            // Entering a container whose size holds nothing mends a chain; it is no size that
            // holds, and no chunk of ours is refused for running over it.
            const bool toEnd = holds && !entered && (land == ToTheEnd || Is(land, ToEnd));
            Mark& m = marks_[static_cast<size_t>(i)];
            m.land = land;
            m.flags = static_cast<uint8_t>((believed ? Believed : 0) | (holds ? Holds : 0) |
                                           (toEnd ? ToEnd : 0) | (entered ? Entered : 0) |
                                           (container ? Container : 0) | (fitting ? Fitting : 0) |
                                           (placed ? Placed : 0));
            if (toEnd && h.kind >= 0) oursToEnd_ = i;
        }
    }

    // Where the chain goes on after a size that holds nothing, from head `k` on: the first head
    // from which the sizes hold to the end of the file; before it, the first head whose size
    // holds where its chain stops short of that one (a second damage further on); none where no
    // size after holds.
    int32_t Resume(int32_t k) const {
        if (k < 0 || k >= count_) return NoHead;
        const int32_t holds = NextWith(Holds, k, holdsFound_), toEnd = NextWith(ToEnd, k, toEndFound_);
        if (holds >= 0 && (toEnd < 0 || holds == toEnd || ChainEnd(holds) <= HeadAt(toEnd).at))
            return holds;
        return toEnd;
    }

    // The first head from `k` on with the flag. The chain is read forwards, so each search goes
    // on from where the last one ended: the work over the whole file stays linear.
    struct Found {
        int32_t from = -1;
        int32_t at = NoHead;  // the head found from `from` on, NoHead for none
    };
    int32_t NextWith(Flag flag, int32_t k, Found& found) const {
        if (found.from >= 0 && found.from <= k && (found.at == NoHead || k <= found.at))
            return found.at;
        int32_t i = k;
        while (i < count_ && !Is(i, flag)) ++i;
        found = {k, i < count_ ? i : NoHead};
        return found.at;
    }

    // Where the chain of sizes from head `i` stops: the end of the file, or the head whose size
    // holds nothing (a container entered stops it as well).
    size_t ChainEnd(int32_t i) const {
        for (int32_t k = i;; k = MarkOf(k).land) {
            if (!Is(k, Holds) || Is(k, Entered)) return HeadAt(k).at;
            if (MarkOf(k).land == ToTheEnd) return length_;
        }
    }

    // Whether the chunk of ours at head `i`, its size not believed, ends on head `r` by its
    // fixed length or its whole records (padding aside), or, a bank, is empty before it.
    bool Fits(int32_t i, int32_t r) const {
        const Head& h = HeadAt(i);
        const size_t start = h.at + HeadOf(h.kind), record = RecordOf(h.kind);
        const size_t to = HeadAt(r).at;
        if (to < start) return false;
        if (Bank(h.kind) && EmptyLanding(i) == r) return true;
        if (h.kind == GlobalChunk) return to - start >= record && Landing(start + record) == r;
        return WholeRecords(i, to) > 0 && Landing(start + WholeRecords(i, to)) == r;
    }

    // The bytes of the whole records of the chunk of ours at head `i` before `to`: a bank's
    // up to a whole bank.
    size_t WholeRecords(int32_t i, size_t to) const {
        const Head& h = HeadAt(i);
        const size_t start = h.at + HeadOf(h.kind), unit = UnitOf(h.kind);
        if (to < start) return 0;
        const size_t whole = (to - start) / unit * unit;
        return Bank(h.kind) ? std::min(whole, RecordOf(h.kind)) : whole;
    }

    // The first head of ours between head `i` and head `r` whose size fits its kind with data:
    // a chunk that stands where the chunk at `i`, short of its data, ends. Else `r`.
    int32_t PlausibleBefore(int32_t i, int32_t r) const {
        const int32_t k = NextWith(Fitting, i + 1, fittingFound_);
        return k >= 0 && k < r ? k : r;
    }

    // Where the bank at head `i` ends by its fixed length: a head, the end, or `Nowhere`.
    int32_t FixedLanding(int32_t i) const {
        const Head& h = HeadAt(i);
        const size_t start = h.at + HeadOf(h.kind);
        return start <= length_ && RecordOf(h.kind) <= length_ - start
                   ? Landing(start + RecordOf(h.kind))
                   : Nowhere;
    }

    // Whether the bank at head `i` is placed whole by its fixed length: it ends on a head from
    // which the sizes hold to the end (or on the end), on head `r` the chain goes on from, or on
    // a head of ours before `r`.
    bool PlacedWhole(int32_t i, int32_t r) const {
        const int32_t end = FixedLanding(i);
        return end == ToTheEnd || Is(end, ToEnd) ||
               (r >= 0 && end >= 0 && (end == r || (end < r && HeadAt(end).kind >= 0)));
    }

    // The first head of ours after head `i` and before head `r`; else `r`.
    int32_t NextOfOurs(int32_t i, int32_t r) const {
        for (int32_t k = i + 1; k < r; ++k)
            if (HeadAt(k).kind >= 0) return k;
        return r;
    }

    // The first head of ours from `k` on and before `r` that its own size places, or, a bank,
    // its fixed length; -1 where there is none.
    int32_t PlacedBefore(int32_t k, int32_t r) const {
        const int32_t placed = NextWith(Placed, k, placedFound_);
        return placed >= 0 && placed < r ? placed : -1;
    }

    // The first head from `p` on that is ours or whose size holds: where the chain goes on
    // after bytes that no chunk explains.
    int32_t AfterGap(size_t p) const {
        for (int32_t k = IndexFrom(p); k >= 0 && k < count_; ++k)
            if (HeadAt(k).kind >= 0 || Is(k, Holds)) return k;
        return NoHead;
    }

    // Where a chunk of ours whose size is damaged ends by its records, looking no further than a
    // container's chunks do: an empty bank's next head right after its own, a bank's or the
    // global data's fixed length, a kit or pattern chunk's whole records up to the next head.
    int32_t EndByRecords(int32_t i, bool& data) const {
        const Head& h = HeadAt(i);
        const size_t start = h.at + HeadOf(h.kind), record = RecordOf(h.kind);
        if (Bank(h.kind))
            if (const int32_t empty = EmptyLanding(i); empty != Nowhere) return empty;
        if (!NumberFields(i)) return Nowhere;
        data = true;
        if (h.kind == GlobalChunk)
            return record <= length_ - std::min(length_, start) ? Landing(start + record) : Nowhere;
        if (Bank(h.kind) && record <= length_ - std::min(length_, start))
            if (const int32_t whole = Landing(start + record); whole != Nowhere) return whole;
        // The next head that may end it: four letters in its records' bytes are none.
        int32_t next = IndexFrom(start);
        for (int skipped = 0; next >= 0 && next < count_ && !Sound(next) && skipped < 8; ++skipped)
            ++next;
        if (next >= count_) next = NoHead;
        // A bank short of records ends right on the next head.
        if (Bank(h.kind))
            return next >= 0 && WholeRecords(i, HeadAt(next).at) > 0 &&
                           start + WholeRecords(i, HeadAt(next).at) == HeadAt(next).at
                       ? next
                       : Nowhere;
        const size_t to = next < 0 ? length_ : HeadAt(next).at;
        if (to < start + record) return Nowhere;
        const int32_t end = Landing(start + (to - start) / record * record);
        return end == (next < 0 ? ToTheEnd : next) ? end : Nowhere;
    }

    // The first chunk inside the container at head `i`: a head of ours, or another container,
    // within its first bytes. `NoHead` where there is none.
    int32_t InnerStart(int32_t i) const {
        const size_t first = HeadAt(i).at + ChunkHeadLength;
        const int32_t from = IndexFrom(first);
        for (int32_t k = from; k >= 0 && k < count_ && HeadAt(k).at <= first + MostContainerLead; ++k)
            if (HeadAt(k).kind >= 0 ? !CutByTheEnd(k) : Is(k, Container)) return k;
        return NoHead;
    }

    // Whether the chunks inside another writer's chunk at head `i`, whose size leads to `land`,
    // fill it, whatever its fields hold: from within its first bytes, chunks of ours and
    // containers placed one after another (by their sizes, or a damaged one by its fixed length
    // or whole records) end where it ends, padding aside, and at least one holds data. A note
    // quoting a bank is none: the quote does not fill it.
    bool FilledByChunks(int32_t i, int32_t land) const {
        const size_t end = HeadAt(i).at + ChunkHeadLength + shape_.FourAt(HeadAt(i).at + 4);
        bool data = false;
        int32_t k = InnerStart(i);
        for (int hops = 0; hops < MostContainerChunks; ++hops) {
            if (k == land) return data;
            if (k < 0 || HeadAt(k).at >= end) return false;
            const Head& h = HeadAt(k);
            if (Is(k, Holds)) {
                data = data || (h.kind >= 0 ? SizeAt(h.at, h.kind).size > 0 : Is(k, Container));
                k = MarkOf(k).land;
            } else if (h.kind >= 0) {
                bool records = false;
                k = EndByRecords(k, records);
                data = data || (records && k != Nowhere);
            } else {
                return false;
            }
        }
        return false;
    }

    // Whether another writer's chunk at head `i` is a container of ours: at most 40 bytes of
    // fields that are numbers or padding, then chunks of ours one after another as their sizes
    // (or, one damaged, their records) place them. Text, or heads whose sizes land nowhere, make
    // it none; so do empty banks alone unless a field counts them. The index of its first chunk,
    // or `NoHead`.
    int32_t ContainerStart(int32_t i, bool sizeHolds) const {
        const size_t first = HeadAt(i).at + ChunkHeadLength;
        const int32_t start = IndexFrom(first);
        if (start < 0 || HeadAt(start).at > first + MostContainerFields || HeadAt(start).kind < 0 ||
            CutByTheEnd(start))
            return NoHead;
        const size_t fields = HeadAt(start).at;
        // Its chunks are looked at up to its end, where its size says one.
        const size_t size = shape_.FourAt(first - 4);
        const size_t end = size <= length_ - first ? first + size : length_;
        // A number's highest byte is zero where text's never is; padding is zero bytes.
        for (size_t f = first; f < fields; f += 4)
            if (shape_.At(f) != '\0' || (f + 4 > fields && shape_.NonZeroIn(f, fields)))
                return NoHead;
        // Where its own size holds nothing, the chunks of ours after its fields are where the
        // chain goes on; but not where it has no fields or its size is text (four letters
        // before a container's head, or before ours, are no container).
        if (!sizeHolds)
            return fields > first && !shape_.TextAt(first - 4, 4) ? start : NoHead;
        bool held = false, data = false, damaged = false;
        int count = 0;
        for (int32_t k = start; count < MostContainerChunks;) {
            int32_t next;
            if (Is(k, Holds)) {
                held = true;
                data = data || SizeAt(HeadAt(k).at, HeadAt(k).kind).size > 0;
                next = MarkOf(k).land;
            } else if (!damaged) {
                damaged = true;
                bool records = false;
                next = EndByRecords(k, records);
                data = data || (records && next != Nowhere);
                // Not placed by its records: the container's chunks go on at the first head
                // after it whose size holds.
                for (int32_t on = k + 1, steps = 0;
                     next == Nowhere && on < count_ && HeadAt(on).at < end &&
                     steps < MostContainerChunks;
                     ++on, ++steps)
                    if (Is(on, Holds)) next = on;
            } else {
                break;
            }
            if (next == Nowhere) break;
            ++count;
            // Another writer's chunk among its chunks (a note) is stepped over by its size.
            for (int notes = 0; next >= 0 && HeadAt(next).kind == OtherHead &&
                                HeadAt(next).at < end && Is(next, Holds) && !Is(next, Entered) &&
                                notes < MostContainerChunks;
                 ++notes)
                next = MarkOf(next).land;
            if (next == ToTheEnd || next < 0 || HeadAt(next).kind < 0 || HeadAt(next).at >= end)
                break;
            k = next;
        }
        if (data) return start;
        // One chunk of ours with bytes alone in a container, its own size damaged, is entered
        // where a field counts it, and the chunk placed or named.
        if (!held && count == 0) {
            const Head& lone = HeadAt(start);
            const size_t from = lone.at + HeadOf(lone.kind);
            if (from + UnitOf(lone.kind) > end || !shape_.NonZeroIn(from, end)) return NoHead;
            count = 1;
        } else if (!held) {
            return NoHead;
        }
        for (size_t f = first; f + 4 <= fields; f += 4)
            if (shape_.FourAt(f) == static_cast<size_t>(count)) return start;
        return NoHead;
    }

    // The second pass, from the start of the file: the chain of sizes, followed.
    struct Reader {
        const SizeChain& c;
        const bool lenient;
        ChunkWalk walk{};
        std::array<int, KindCount> placed{};
        // Ranges passed over, whether their bytes are named when they hold no identifier, and
        // where the next chunk of ours read or named after them stands: identifier text in
        // them is named up to it.
        struct Passed {
            size_t from, to;
            bool bytes;
            size_t room;
            bool head = false;  // it begins with a head of ours that takes no letter
            size_t more = 0;    // heads like it after it, awaiting the same room: counted
        };
        std::vector<Passed> passed{};
        size_t awaitingRoom = 0, headsAwaiting = 0;
        // Whether the chain reached the next head by a size, a container's fields or a length
        // that places a chunk, or found it only by looking past bytes no chunk explains.
        bool landed = true;
        std::array<int, KindCount> kept{};

        void Pass(size_t from, size_t to, bool bytes) {
            passed.push_back({from, to, bytes, c.length_});
            ++awaitingRoom;
        }
        // The bytes of a head of ours that takes no letter, up to `to`. Of a run of such heads
        // the first few are kept to be named and the rest counted, so that a file dense with them
        // is read in little memory.
        void PassHead(size_t from, size_t to) {
            if (headsAwaiting >= MostNamed) {
                ++passed.back().more;
                return;
            }
            Pass(from, to, true);
            passed.back().head = true;
            ++headsAwaiting;
        }
        // A chunk of ours read or named at `at`: the room of the ranges passed before it.
        void Reached(size_t at) {
            for (size_t k = passed.size() - awaitingRoom; k < passed.size(); ++k) passed[k].room = at;
            awaitingRoom = headsAwaiting = 0;
        }
        void Keep(const FoundChunk& chunk) {
            walk.withData = walk.withData || chunk.data > 0;
            int& n = kept[static_cast<size_t>(chunk.kind)];
            if (n < PcgImage::OffsetSlots) {
                ++n;
                walk.chunks.push_back(chunk);
                return;
            }
            ++walk.beyond[static_cast<size_t>(chunk.kind)];
            // The last global data are the file's.
            if (chunk.kind == GlobalChunk)
                for (auto k = walk.chunks.rbegin(); k != walk.chunks.rend(); ++k)
                    if (k->kind == GlobalChunk) {
                        *k = chunk;
                        break;
                    }
        }
        static void Name(std::vector<LeftOut>& list, size_t& count, const LeftOut& part) {
            if (list.size() < MostNamed) list.push_back(part);
            ++count;
        }

        void FollowTheChain() {
            const size_t length = c.length_;
            size_t p = std::min(FileHeadLength, length);
            Pass(FileIdLength, p, false);
            while (p < length && p < c.shape_.LastNonZero()) {
                const size_t zeros = c.shape_.ZerosAt(p);
                const int32_t i = zeros <= MostPadding ? c.IndexAt(p + zeros) : NoHead;
                if (i < 0) {
                    // Bytes that no chunk explains: the chain goes on at the next head of ours
                    // or whose size holds.
                    int32_t r = c.AfterGap(p);
                    const size_t to = r >= 0 ? c.HeadAt(r).at : length;
                    Pass(p, to, true);
                    p = to;
                    landed = false;
                    continue;
                }
                const size_t next = Take(i);
                if (next == Bytes::npos) break;
                p = next;
            }
        }

        // Reads the chunk at head `i`: the place the chain goes on from, npos where the file
        // ends inside it.
        size_t Take(int32_t i) {
            const Head& h = c.HeadAt(i);
            const bool wasLanded = landed;
            landed = true;
            if (h.kind == CutIdentifier) {
                walk.cutIdentifier = h.at;
                return Bytes::npos;
            }
            if (c.CutByTheEnd(i)) {
                if (h.kind >= 0) {
                    Reached(h.at);
                    walk.headCut = h.at;
                    walk.headCutKind = h.kind;
                } else {
                    walk.otherCut = h.at;
                }
                return Bytes::npos;
            }
            if (h.kind < 0) return TakeOther(i);
            if (c.SizeAt(h.at, h.kind).fits) ++walk.fitting;
            const int32_t r = c.Resume(i + 1);
            // A size believed that leads nowhere is the chunk's where no size after it holds;
            // else only where its fixed length or whole records do not end on the head from
            // which the chain goes on and it runs over no head (bytes that hold no chunk may
            // follow a whole chunk, but not stand where a head is).
            if (c.Is(i, Believed) && (c.Is(i, Holds) || r < 0 || lenient ||
                                      (!c.Fits(i, r) && !c.OverNextHead(i))))
                return TakeBySize(i);
            if (Bank(h.kind)) return PlaceBank(i, r, wasLanded);
            if (r < 0) return PlaceAlone(i, wasLanded);
            return PlaceBefore(i, c.Fits(i, r) ? r : c.PlausibleBefore(i, r));
        }

        size_t TakeOther(int32_t i) {
            const Head& h = c.HeadAt(i);
            const size_t size = c.shape_.FourAt(h.at + 4), first = h.at + ChunkHeadLength;
            const bool past = size > c.length_ - first;
            // A container is entered: its fields are its own, its chunks ours.
            const int32_t inner = c.Is(i, Entered)     ? c.MarkOf(i).land
                                  : c.Is(i, Container) ? c.InnerStart(i)
                                                       : c.ContainerStart(i, true);
            if (inner >= 0) {
                if (past && walk.overrun == Bytes::npos) walk.overrun = h.at;
                return c.HeadAt(inner).at;
            }
            // Another writer's chunk whose size holds is stepped over; nothing in it is looked at.
            if (c.Is(i, Holds)) return first + size;
            // Its size holds nothing: its bytes are its own up to the next head that holds, but
            // a chunk of ours among them that its own size or its fixed length places is read.
            // A size that runs past the end of the file is named as a cut.
            if (past && walk.overrun == Bytes::npos) walk.overrun = h.at;
            int32_t r = c.Resume(i + 1);
            landed = false;
            if (const int32_t ours = c.PlacedBefore(i + 1, r >= 0 ? r : c.count_); ours >= 0)
                return c.HeadAt(ours).at;
            if (r < 0) r = i + 1 < c.count_ ? i + 1 : NoHead;
            return r >= 0 ? c.HeadAt(r).at : c.length_;
        }

        // A chunk of ours believed by its size: a bank of fewer records is read with those it
        // holds; one of none is empty.
        size_t TakeBySize(int32_t i) {
            const Head& h = c.HeadAt(i);
            const size_t size = c.SizeAt(h.at, h.kind).size, start = h.at + HeadOf(h.kind);
            walk.explained += HeadOf(h.kind) + size;
            if (Bank(h.kind) && size == 0)
                Empty(i);
            else
                Chunk(i, h.kind == GlobalChunk ? c.RecordOf(h.kind) : size);
            return start + size;
        }

        // A bank whose size is not believed; `r` is the head the chain goes on from (none where
        // no size after holds). Read whole where its fixed length ends on a head from which the
        // sizes hold to the end, on `r`, or on a head of ours before `r`: a run of damaged banks
        // is so read bank by bank, and a head inside those bytes is data. Else one the chain
        // landed on is empty where a head follows its own, or read by its whole records where
        // they end on the next head of ours (or one whose size fits, or `r`), or keeps its letter
        // and is named; a head only found by looking that its length does not place takes no
        // letter, and its bytes are named.
        size_t PlaceBank(int32_t i, int32_t r, bool wasLanded) {
            const Head& h = c.HeadAt(i);
            const size_t start = h.at + HeadOf(h.kind), record = c.RecordOf(h.kind);
            if (c.PlacedWhole(i, r)) {
                Chunk(i, record);
                return start + record;
            }
            // A head found by looking whose size fits a bank with data, but runs over a head,
            // stands where a bank short of its data ends: it is a bank as one the chain landed on.
            const Sized s = c.SizeAt(h.at, h.kind);
            const bool letter = wasLanded || (s.fits && s.size > 0);
            if (r < 0) return PlaceAlone(i, letter);
            const int32_t next = c.NextOfOurs(i, r);
            for (const int32_t k : {next, c.PlausibleBefore(i, r), r}) {
                if (!c.Fits(i, k)) continue;
                const size_t to = c.HeadAt(k).at;
                if (c.EmptyLanding(i) == k) {
                    Empty(i);
                    return to;
                }
                if (!letter) continue;
                Chunk(i, c.WholeRecords(i, to));
                return to;
            }
            const size_t to = c.HeadAt(next).at;
            if (letter && c.shape_.NonZeroIn(start, to))
                NotPlaced(i);
            else
                PassHead(h.at, to);
            landed = false;
            return to;
        }

        // A chunk of ours, not a bank, whose size is not believed, before head `r`, from which
        // the chain goes on: placed by its fixed length or by its whole records where they end
        // there (padding aside), else named.
        size_t PlaceBefore(int32_t i, int32_t r) {
            const Head& h = c.HeadAt(i);
            const size_t start = h.at + HeadOf(h.kind), record = c.RecordOf(h.kind);
            const size_t to = c.HeadAt(r).at;
            const size_t room = to > start ? to - start : 0;
            if (room >= record) {
                // The bytes of a part record before the head are the damaged chunk's own.
                Chunk(i, h.kind == GlobalChunk ? record : room / record * record);
            } else {
                NotPlaced(i);
            }
            return to;
        }

        // A chunk of ours whose size is not believed, with no size after it that holds: placed
        // by its fixed length or its whole records up to the next head, else cut by the end of
        // the file (the whole kits or patterns before the cut are read).
        size_t PlaceAlone(int32_t i, bool wasLanded) {
            const Head& h = c.HeadAt(i);
            const size_t length = c.length_, start = h.at + HeadOf(h.kind);
            const size_t record = c.RecordOf(h.kind);
            const int32_t after = i + 1 < c.count_ ? i + 1 : NoHead;
            const auto at = [&](int32_t k) { return k >= 0 ? c.HeadAt(k).at : length; };
            if (Bank(h.kind))
                if (const int32_t empty = c.EmptyLanding(i); empty != Nowhere) {
                    Empty(i);
                    return at(empty);
                }
            if (Bank(h.kind) || h.kind == GlobalChunk) {
                if (record > length - start) {
                    Cut(i, 0);
                    return Bytes::npos;
                }
                // Read where its length ends on a head, padding or the end; global data of
                // another writer may run on to the next head.
                if (c.Landing(start + record) != Nowhere || h.kind == GlobalChunk) {
                    Chunk(i, record);
                    if (h.kind == GlobalChunk) {
                        const int32_t next = c.IndexFrom(start + record);
                        return at(next);
                    }
                    return start + record;
                }
                // A head only found by looking takes no letter: its bytes are named.
                if (wasLanded && c.shape_.NonZeroIn(start, at(after)))
                    NotPlaced(i);
                else
                    PassHead(h.at, at(after));
                landed = false;
                return at(after);
            }
            const Sized s = c.SizeAt(h.at, h.kind);
            const int32_t next = c.IndexFrom(start + record);
            if (next < 0 || (s.fits && s.size > length - start)) {
                const size_t records = (length - std::min(length, start)) / record;
                if (s.fits && s.size > length - start) {
                    Cut(i, records);
                    return Bytes::npos;
                }
                if (records == 0) {
                    NotPlaced(i);
                    return at(after);
                }
                Chunk(i, records * record);
                return length;
            }
            Chunk(i, (c.HeadAt(next).at - start) / record * record);
            return c.HeadAt(next).at;
        }

        void Chunk(int32_t i, size_t data) {
            const Head& h = c.HeadAt(i);
            Reached(h.at);
            Keep({h.kind, h.at, data});
            ++placed[static_cast<size_t>(h.kind)];
        }
        void Empty(int32_t i) {
            const Head& h = c.HeadAt(i);
            Reached(h.at);
            Name(walk.empty, walk.emptyCount,
                 {h.kind, h.at, 0, placed[static_cast<size_t>(h.kind)]++});
            Keep({h.kind, h.at, 0});
        }
        // Named; a bank keeps its letter, with no data.
        void NotPlaced(int32_t i) {
            const Head& h = c.HeadAt(i);
            Reached(h.at);
            Name(walk.notPlaced, walk.notPlacedCount, {h.kind, h.at});
            if (walk.chunkNotPlaced.kind < 0) walk.chunkNotPlaced = {h.kind, h.at};
            if (!Bank(h.kind)) return;
            Keep({h.kind, h.at, 0});
            ++placed[static_cast<size_t>(h.kind)];
        }
        void Cut(int32_t i, size_t records) {
            const Head& h = c.HeadAt(i);
            Reached(h.at);
            walk.cut = h.at;
            walk.cutKind = h.kind;
            walk.cutNumber = placed[static_cast<size_t>(h.kind)];
            walk.cutRecords = records;
            if (records > 0) Chunk(i, records * c.RecordOf(h.kind));
        }

        // Identifier text taken for no chunk: a bank's is named with the bytes up to the next
        // chunk of ours, another kind's as a chunk not placed; bytes that hold no chunk.
        ChunkWalk Finish() {
            std::vector<LeftOut> named;
            size_t namedCount = 0;
            for (const Passed& range : passed) {
                namedCount += range.more;
                bool any = false;
                c.shape_.OursIn(range.from, range.to, [&](size_t id) {
                    any = true;
                    const int kind = c.shape_.IdentifierAt(id);
                    Name(named, namedCount,
                         Bank(kind) ? LeftOut{kind, id, range.room - id} : LeftOut{kind, id});
                    if (!Bank(kind) && (walk.chunkNotPlaced.kind < 0 || id < walk.chunkNotPlaced.id))
                        walk.chunkNotPlaced = {kind, id};
                });
                // Bytes around a name that spells identifiers are no chunk's either: not named.
                const std::vector<uint32_t>& names = c.shape_.Overlapped();
                const auto name = std::lower_bound(names.begin(), names.end(), range.from);
                if (range.bytes && !any && (name == names.end() || *name >= range.to) &&
                    c.shape_.NonZeroIn(range.from, range.to))
                    Name(named, namedCount, {-1, range.from, range.to - range.from});
            }
            // Both lists stand in the file's order: their first parts are the first of all.
            walk.notPlaced.insert(walk.notPlaced.end(), named.begin(), named.end());
            std::stable_sort(walk.notPlaced.begin(), walk.notPlaced.end(),
                             [](const LeftOut& a, const LeftOut& b) { return a.id < b.id; });
            if (walk.notPlaced.size() > MostNamed) walk.notPlaced.resize(MostNamed);
            walk.notPlacedCount += namedCount;
            return std::move(walk);
        }
    };

    const PcgImage& image_;
    const FileShape& shape_;
    const size_t length_;
    const SizeCounting counting_;
    const std::vector<Head>& heads_;
    const int32_t count_;
    std::vector<Mark> marks_;
    int32_t oursToEnd_ = NoHead;  // in the pass from the end: the head of ours last marked ToEnd
    mutable Found holdsFound_, toEndFound_, fittingFound_, placedFound_;
    mutable size_t cursor_ = 0;
};

// A chunk by its kind, number among its kind (banks by letter) and identifier's position.
std::string ChunkText(int kind, int number, size_t id) {
    std::string text = ChunkWhat[kind];
    if (number >= 0 && kind != GlobalChunk)
        text += " " + (Bank(kind) && number < 26 ? std::string(1, static_cast<char>('A' + number))
                                                 : std::to_string(number + 1));
    return text + " at byte " + std::to_string(id + 1);
}

// What was left out: a chunk by its kind and place (an empty bank by its letter too), text too
// short for a record by its bytes.
std::string LeftOutText(const LeftOut& left) {
    if (left.kind < 0)
        return std::to_string(left.bytes) + " bytes at byte " + std::to_string(left.id + 1) +
               ", which hold no chunk";
    if (left.bytes == 0) return ChunkText(left.kind, left.number, left.id);
    return std::to_string(left.bytes) + " bytes at byte " + std::to_string(left.id + 1) +
           " that begin \"" + std::string(ChunkIds[left.kind]) + "\" but hold no whole " +
           (left.kind == ProgramChunk ? "program" : "combination");
}

// Where the file ends short of what its chunks and heads say, as a clause; empty when nothing
// says so.
std::string EndText(const FileShape& shape, const ChunkWalk& walk) {
    const size_t length = shape.Length();
    const std::string ends = "it ends at byte " + std::to_string(length);
    const auto four = [&](size_t p) {
        std::string text;
        for (size_t i = p; i < p + 4 && i < length; ++i) text += static_cast<char>(shape.At(i));
        return text;
    };
    if (walk.headCut != Bytes::npos)
        return ends + " inside the head of its " + ChunkWhat[walk.headCutKind] + " at byte " +
               std::to_string(walk.headCut + 1);
    if (walk.cut != Bytes::npos) {
        const std::string chunk = ChunkText(walk.cutKind, walk.cutNumber, walk.cut);
        if (walk.cutRecords == 0) return ends + " inside its " + chunk + ", which was left out";
        return ends + " inside its " + chunk + ", whose " + std::to_string(walk.cutRecords) +
               " whole " + (walk.cutKind == KitChunk ? "kits" : "patterns") + " are read";
    }
    if (walk.otherCut != Bytes::npos)
        return ends + " inside its head \"" + four(walk.otherCut) + "\" at byte " +
               std::to_string(walk.otherCut + 1);
    if (walk.overrun != Bytes::npos) {
        const size_t p = walk.overrun, size = shape.FourAt(p + 4);
        return ends + ", though its head \"" + four(p) + "\" at byte " + std::to_string(p + 1) +
               " says " + std::to_string(size - (length - p - ChunkHeadLength)) +
               " more bytes follow";
    }
    if (walk.cutIdentifier != Bytes::npos)
        return ends + " inside an identifier (\"" +
               four(walk.cutIdentifier).substr(0, length - walk.cutIdentifier) + "\")";
    return {};
}

// The file read by its sizes under each way of counting them; the reading whose sizes explain
// more of the file is taken.
ChunkWalk WalkChunks(const PcgImage& image, const FileShape& shape) {
    ChunkWalk after = SizeChain(image, shape, SizeCounting::AfterSize).Read();
    ChunkWalk dataOnly = SizeChain(image, shape, SizeCounting::DataOnly).Read();
    const bool data = std::tie(dataOnly.explained, dataOnly.fitting) >
                      std::tie(after.explained, after.fitting);
    return data ? std::move(dataOnly) : std::move(after);
}

}  // namespace

long PcgBankRecords(const PcgImage& image, bool program, int bank) {
    if (!InOffsets(bank)) return 0;
    const size_t b = static_cast<size_t>(bank);
    if ((program ? image.ProgramBankOffsets : image.CombinationBankOffsets)[b] == 0) return 0;
    return (program ? image.ProgramRecordsInBank : image.CombinationRecordsInBank)[b];
}

Bytes PcgBankData(const PcgImage& image, bool program, int bank) {
    if (PcgBankRecords(image, program, bank) == 0) return {};
    const size_t b = static_cast<size_t>(bank);
    return PcgRange(image.FileData,
                    (program ? image.ProgramBankOffsets : image.CombinationBankOffsets)[b],
                    PcgBankRecords(image, program, bank) *
                        (program ? image.ProgramRecordSize : image.CombinationRecordSize));
}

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
    image.ProgramRecordsInBank.fill(0);
    image.CombinationRecordsInBank.fill(0);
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
    image.NotPlaced.clear();
    image.EmptyBanks.clear();
}

std::string ScanPcgChunks(PcgImage& image, const Bytes& content) {
    ClearPcgChunkTable(image);
    // Places in the file are counted in 32 bits.
    if (content.size() >= std::numeric_limits<uint32_t>::max())
        return "it is too long to be a PCG file";
    const FileShape shape(content);
    const ChunkWalk walk = WalkChunks(image, shape);
    // With nothing to show, a file is refused: its chunks are cut or cannot be placed, or none
    // is found (random bytes, a file chosen by mistake).
    const bool none = !walk.withData;
    if (none && walk.cut != Bytes::npos)
        return "its " + ChunkText(walk.cutKind, -1, walk.cut) + " runs past the end of the file";
    // Cut inside the head of its first chunk: where it ends.
    if (none && walk.headCut != Bytes::npos) return EndText(shape, walk);
    // A few are named, the rest counted, so that one box can hold them.
    const auto name = [](std::string& text, const std::vector<LeftOut>& parts, size_t count,
                         const char* more) {
        for (size_t i = 0; i < parts.size() && i < MostNamed; ++i)
            text += (i == 0 ? "the " : ", the ") + LeftOutText(parts[i]);
        if (count > MostNamed) text += " and " + std::to_string(count - MostNamed) + more;
    };
    const LeftOut& chunk = walk.chunkNotPlaced;
    if (none && chunk.kind >= 0)
        return "its " + ChunkText(chunk.kind, -1, chunk.id) + " could not be placed";
    // Nothing but empty banks: the file holds nothing, and they are named.
    if (none && walk.emptyCount == 1)
        return "it holds nothing: its one bank, the " + LeftOutText(walk.empty.front()) +
               ", is empty";
    if (none && walk.emptyCount > 0) {
        std::string banks;
        name(banks, walk.empty, walk.emptyCount, " more");
        return "it holds nothing: its banks are empty (" + banks + ")";
    }
    if (none) return "no bank, drum kit, pattern or global data were found in it";
    image.EndsShort = EndText(shape, walk);
    name(image.NotPlaced, walk.notPlaced, walk.notPlacedCount, " more chunks");
    name(image.EmptyBanks, walk.empty, walk.emptyCount, " more banks");
    // Banks and chunks beyond the tables are counted, not placed: they are left out and named.
    const auto records = [](std::array<long, PcgImage::OffsetSlots>& inBank, int i, long data,
                            long recordSize) {
        if (i >= 0) inBank[static_cast<size_t>(i)] = data / recordSize;
    };
    const auto place = [](std::array<long, PcgImage::OffsetSlots>& offsets, int& count,
                          int& inFile, int slots, long at) {
        ++inFile;
        if (count >= slots) return -1;
        offsets[static_cast<size_t>(count)] = at;
        return count++;
    };
    for (const FoundChunk& c : walk.chunks) {
        // A bank that could not be placed holds its slot with no data.
        const long at = c.data > 0 ? static_cast<long>(c.id + HeadOf(c.kind)) + 1 : 0;
        const long data = static_cast<long>(c.data);
        switch (c.kind) {
            case ProgramChunk:
                records(image.ProgramRecordsInBank,
                        place(image.ProgramBankOffsets, image.ProgramBankCount,
                              image.ProgramBanksInFile, PcgImage::BankNameSlots, at),
                        data, image.ProgramRecordSize);
                break;
            case CombinationChunk:
                records(image.CombinationRecordsInBank,
                        place(image.CombinationBankOffsets, image.CombinationBankCount,
                              image.CombinationBanksInFile, PcgImage::BankNameSlots, at),
                        data, image.CombinationRecordSize);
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
    image.ProgramBanksInFile += walk.beyond[ProgramChunk];
    image.CombinationBanksInFile += walk.beyond[CombinationChunk];
    image.DrumChunksInFile += walk.beyond[KitChunk];
    image.PatternChunksInFile += walk.beyond[PatternChunk];
    image.GlobalChunkCount += walk.beyond[GlobalChunk];
    return {};
}

std::string PcgReadNotes(const PcgImage& image, const std::string& newLine,
                         const std::string& before) {
    std::string text;
    if (!image.EndsShort.empty())
        text = "This PCG File is cut short: " + image.EndsShort + "; what stands before " +
               before + ".";
    if (!image.NotPlaced.empty())
        text += (text.empty() ? "" : newLine) +
                "These parts could not be placed by their sizes and were left out: " +
                image.NotPlaced + ".";
    if (!image.EmptyBanks.empty())
        text += (text.empty() ? "" : newLine) + "These banks of the file hold nothing: " +
                image.EmptyBanks + "; they are left empty.";
    return text;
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
    const auto bank = [&](bool program, int b) {
        return PcgRange(content, (program ? image.ProgramBankOffsets : image.CombinationBankOffsets)[static_cast<size_t>(b)],
                        PcgBankRecords(image, program, b) *
                            (program ? image.ProgramRecordSize : image.CombinationRecordSize));
    };
    for (int b = 0; b < image.ProgramBankCount; ++b) FillPcgProgramNames(image, b, bank(true, b));
    for (int b = 0; b < image.CombinationBankCount; ++b)
        FillPcgCombinationNames(image, b, bank(false, b));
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
        // A bank the file holds short has no room of its own for a whole bank.
        case PcgProgramBank:
            return InOffsets(bank) && PcgBankRecords(image, true, bank) == BankRecords &&
                           WholeRange(image.FileData,
                                      image.ProgramBankOffsets[static_cast<size_t>(bank)],
                                      image.ProgramBankSize)
                       ? -1
                       : 0;
        case PcgCombinationBank:
            return InOffsets(bank) && PcgBankRecords(image, false, bank) == BankRecords &&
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
    // A bank the file holds short is on screen with its records: say why it cannot go.
    if (code == PcgProgramBank || code == PcgCombinationBank) {
        const bool program = code == PcgProgramBank;
        const long records = PcgBankRecords(state.library.PcgImage, program,
                                            state.library.SelectedPcgBank);
        if (records > 0 && records < BankRecords)
            absent = std::string(program ? "Program Bank " : "Combination Bank ") + letter +
                     " holds only " + std::to_string(records) +
                     (program ? " program" : " combination") + (records == 1 ? "" : "s") +
                     ": only a whole bank can be saved or sent.";
    }
    Tell(state, absent);
    return -1;
}

}  // namespace qorvane
