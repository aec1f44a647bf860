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

// The file's own identifier and product stand in its first 8 bytes: identifier text is looked
// for from there on.
constexpr size_t FileIdLength = 8;
// The file's head, its identifier, product and fields of the writer's own, runs to byte 16: the
// chain of chunks starts there.
constexpr size_t FileHeadLength = 16;
// Zero bytes a writer may leave between two chunks, at most.
constexpr size_t MostPadding = 24;
// A container's head: its identifier, its size, then fields of its own (the number of chunks it
// holds) and padding, at most this many bytes, before the first chunk it holds.
constexpr size_t MostContainerFields = 24;

// A chunk that could not be placed, or (`bytes` above 0) identifier text with too few bytes
// after it for a record of its kind: bytes left out, no bank. An empty bank (`number`, from 0,
// set) is placed by the chain and keeps its letter, with no record to read.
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

// Where a chunk's identifier stands, and what its size says under one way of counting.
struct Candidate {
    int kind;
    size_t id;
    size_t size = Bytes::npos;  // data by the size field
    bool fits = false;          // the size fits the kind (its data may run past the end)
    bool chained = false;       // its data lie in the file and the chain holds after them
    bool linked = false;        // fits and is chained
    bool emptied = false;       // a bank chained as empty by its place, its size damaged
};

struct ChunkWalk {
    std::vector<FoundChunk> chunks;
    // Ranges between chunks that the walk passed over, the last one up to the end of the file.
    std::vector<std::pair<size_t, size_t>> gaps;
    // The chunk whose data the end of the file cuts, left out, and its number among its kind.
    size_t cut = Bytes::npos;
    int cutKind = 0;
    int cutNumber = 0;
    // The identifier of a chunk whose head the end of the file cuts (none of its data there).
    size_t headCut = Bytes::npos;
    int headCutKind = 0;
    // Chunks that could not be placed: their size breaks the chain and their fixed length or
    // records do not fit before the next chunk that holds it; and bank identifier text with too
    // few bytes after it for a record.
    std::vector<LeftOut> unplaced;
};

size_t HeadOf(int kind) {
    return static_cast<size_t>(kind == GlobalChunk ? GlobalDataStart : ChunkDataStart);
}

bool Bank(int kind) { return kind == ProgramChunk || kind == CombinationChunk; }

bool IdCharacter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// What stands where in a file: chunk identifiers, container heads and padding.
class FileShape {
public:
    explicit FileShape(const Bytes& content) : content_(content), length_(content.size()) {
        for (size_t p = FileIdLength; p + 4 <= length_; ++p)
            if (const int kind = IdentifierAt(p); kind >= 0) ids_.push_back({kind, p});
        lastNonZero_ = length_;
        while (lastNonZero_ > 0 && content_[lastNonZero_ - 1] == '\0') --lastNonZero_;
    }

    const std::vector<Candidate>& Identifiers() const { return ids_; }
    size_t Length() const { return length_; }
    unsigned char At(size_t i) const { return static_cast<unsigned char>(content_[i]); }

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

    // The head of a chunk of another kind at `p`: an identifier of letters and digits that
    // names no chunk of ours, and either a size of some bytes that lie in the file, or (a
    // container's) a chunk's identifier standing within its fields, or the file ending before
    // one could.
    bool OtherHeadAt(size_t p) const {
        if (p + 4 > length_ || !(At(p) >= 'A' && At(p) <= 'Z') || !IdCharacter(At(p + 1)) ||
            !IdCharacter(At(p + 2)) || !IdCharacter(At(p + 3)) || IdentifierAt(p) >= 0)
            return false;
        const size_t first = p + ChunkHeadLength, last = first + MostContainerFields;
        if (last + 4 > length_) return true;
        if (const size_t size = FourAt(p + 4); size > 0 && size <= length_ - first) return true;
        const auto next = std::lower_bound(
            ids_.begin(), ids_.end(), first,
            [](const Candidate& c, size_t at) { return c.id < at; });
        return next != ids_.end() && next->id <= last;
    }

    // Whether the `n` bytes from `p` are text (letters, digits, punctuation, blanks, line ends).
    bool TextAt(size_t p, size_t n) const {
        if (p + n > length_) return false;
        for (size_t i = p; i < p + n; ++i)
            if ((At(i) < 0x20 || At(i) > 0x7E) && At(i) != '\t' && At(i) != '\n' && At(i) != '\r')
                return false;
        return true;
    }

    // Whether the chain holds at `p`: the file ends there (after padding, or inside the
    // identifier of a chunk that it cuts), or a chunk's identifier or the head of a container or
    // other chunk stands there (after padding).
    bool HoldsAt(size_t p) const {
        if (p >= lastNonZero_) return p <= length_;
        for (size_t q = p; q <= p + MostPadding && q < length_; ++q) {
            if (IdentifierAt(q) >= 0 || OtherHeadAt(q) || CutIdentifierAt(q)) return true;
            if (content_[q] != '\0') return false;
        }
        return false;
    }

    // Whether the bytes from `p` to the end are something other than padding.
    bool DataAt(size_t p) const { return p < lastNonZero_; }

    // Whether the file ends in the first letters and digits of an identifier from `p` on.
    bool CutIdentifierAt(size_t p) const {
        if (p >= length_ || length_ - p >= 4 || !(At(p) >= 'A' && At(p) <= 'Z')) return false;
        for (size_t i = p; i < length_; ++i)
            if (!IdCharacter(At(i))) return false;
        return true;
    }

private:
    const Bytes& content_;
    const size_t length_;
    std::vector<Candidate> ids_;
    size_t lastNonZero_ = 0;
};

// Walks the chunks with one way of counting sizes. A boundary is believed only where the chain
// holds: the size fits the kind, the data lie in the file, and after them stands the next
// chunk's identifier, a container's head or the file's end; such a chunk is stepped over by its
// size, so its data are never searched. Another writer's chunk that stands where the chain holds
// and holds it after itself is stepped over the same way: no text inside it is a head. A chunk
// whose size breaks the chain runs to the next chunk whose size holds it, a short or empty
// bank's too (never to identifier text that does not): banks and global data at their fixed
// length when that fits before it and runs across no head of ours whose size fits its kind, a
// bank only where that length ends on the head of a chunk, zero bytes before one or the end of
// the file; kits and patterns as the whole records that stand before it, so that each keeps its
// number. A bank whose size holds the chain but is short of a bank, or empty, keeps its letter
// with nothing read, and so does an empty one whose size is damaged: the next head stands right
// after its own. A bank that cannot be placed keeps its letter, empty, only where a record of
// its kind could stand; a head with less room after it is bytes left out. An identifier that
// text follows is no head. Chunks stand in any order.
class ChunkWalker {
public:
    ChunkWalker(const PcgImage& image, const FileShape& shape, const Bytes& content,
                SizeCounting counting)
        : image_(image), shape_(shape), content_(content), length_(content.size()),
          counting_(counting), ids_(shape.Identifiers()) {
        // An identifier followed by text where a head's size and first field would stand is a
        // note's or a name's: no chunk, no bank. A damaged size alone may read as text; the
        // fields after it are numbers.
        std::erase_if(ids_, [&](const Candidate& c) { return shape_.TextAt(c.id + 4, 5); });
        for (Candidate& c : ids_) Size(c);
        // From each identifier on: the next linked one, the next whose size holds the chain,
        // the next whose size fits its kind, and the next bank of each kind.
        const size_t none = ids_.size();
        nextLinked_.assign(none + 1, none);
        nextChained_.assign(none + 1, none);
        nextFitting_.assign(none + 1, none);
        for (std::vector<size_t>& next : nextBank_) next.assign(none + 1, none);
        for (size_t i = none; i-- > 0;) {
            nextLinked_[i] = ids_[i].linked ? i : nextLinked_[i + 1];
            nextChained_[i] = ids_[i].chained ? i : nextChained_[i + 1];
            nextFitting_[i] = ids_[i].fits ? i : nextFitting_[i + 1];
            for (int kind : {ProgramChunk, CombinationChunk})
                nextBank_[static_cast<size_t>(kind)][i] =
                    ids_[i].kind == kind ? i : nextBank_[static_cast<size_t>(kind)][i + 1];
        }
    }

    int Linked() const {
        return static_cast<int>(std::count_if(ids_.begin(), ids_.end(),
                                              [](const Candidate& c) { return c.linked; }));
    }
    int Chained() const {
        return static_cast<int>(std::count_if(
            ids_.begin(), ids_.end(), [](const Candidate& c) { return c.chained && !c.emptied; }));
    }

    ChunkWalk Run() {
        ChunkWalk walk;
        std::array<int, KindCount> placed{};
        // The chain starts where the file's head ends: another writer's chunk right after the
        // head is stepped over as one after a chunk of ours is. Identifier text inside the head
        // is still looked at (and named) when it stands there.
        size_t pos = PastOtherChunks(walk, FileIdLength);
        if (pos == FileIdLength && (ids_.empty() || ids_.front().id >= FileHeadLength))
            pos = PastOtherChunks(walk, FileHeadLength);
        bool global = false;
        const auto accept = [&](const Candidate& c, size_t data, size_t end) {
            walk.gaps.push_back({pos, c.id});
            walk.chunks.push_back({c.kind, c.id, data});
            ++placed[static_cast<size_t>(c.kind)];
            global = global || c.kind == GlobalChunk;
            pos = end;
        };
        for (size_t i = 0; i < ids_.size(); ++i) {
            const Candidate& c = ids_[i];
            if (c.id < pos) continue;
            const size_t start = c.id + HeadOf(c.kind);
            // None of its data are in the file: the file ends in its head, unless its size says
            // it holds none (an empty bank at the file's end).
            if (start > length_ || (start == length_ && !c.chained)) {
                walk.gaps.push_back({pos, c.id});
                walk.headCut = c.id;
                walk.headCutKind = c.kind;
                return walk;
            }
            if (c.linked) {
                accept(c, c.kind == GlobalChunk ? RecordOf(c.kind) : c.size, start + c.size);
                pos = PastOtherChunks(walk, pos);
                continue;
            }
            // One global chunk by its fixed length only: later identifier text is no second one.
            if (c.kind == GlobalChunk && global) continue;
            // The next place where the chain holds again, after a short or empty bank too;
            // without sizes, the next identifier.
            size_t next = i + 1;
            if (counting_ == SizeCounting::None)
                while (next < ids_.size() && ids_[next].id < start) ++next;
            else
                next = nextChained_[i + 1];
            size_t limit = next < ids_.size() ? ids_[next].id : length_;
            const size_t record = RecordOf(c.kind);
            if (Bank(c.kind) || c.kind == GlobalChunk) {
                // The head of a chunk of ours whose size fits its kind, even one that breaks the
                // chain, ends what a fixed length may take: two short banks side by side are
                // never read as one.
                if (counting_ != SizeCounting::None) {
                    size_t head = nextFitting_[i + 1];
                    while (head < ids_.size() && ids_[head].id < start)
                        head = nextFitting_[head + 1];
                    if (head < ids_.size()) limit = std::min(limit, ids_[head].id);
                }
                // A bank shorter than a bank, or empty, whose size holds the chain: the chain
                // places it, so it keeps its letter and is named, with nothing read, and the
                // chain goes on after it (a short bank after it is named as well).
                if (Bank(c.kind) && c.chained && c.size < record && start + c.size <= limit) {
                    const int number = placed[static_cast<size_t>(c.kind)]++;
                    walk.unplaced.push_back({c.kind, c.id, 0, c.size == 0 ? number : -1});
                    walk.chunks.push_back({c.kind, c.id, 0});
                    walk.gaps.push_back({pos, c.id});
                    pos = PastOtherChunks(walk, start + c.size);
                    continue;
                }
                // Past the end with a chunk that holds the chain after it, it is short in the
                // middle of the file, not cut by its end.
                if (start + record > length_ &&
                    (counting_ == SizeCounting::None || next == ids_.size())) {
                    Cut(walk, c, placed);
                    return walk;
                }
                // A bank's fixed length is taken only where its end is confirmed: the head of a
                // chunk, zero bytes before one, or the end of the file. Global data may run
                // longer than ours and end at the next chunk.
                if ((counting_ == SizeCounting::None || start + record <= limit) &&
                    (c.kind == GlobalChunk || shape_.HoldsAt(start + record))) {
                    accept(c, record, start + record);
                    pos = PastOtherChunks(walk, pos);
                    continue;
                }
            } else if (c.fits && start + c.size > length_ && next == ids_.size()) {
                // A size that fits and runs past the end, with no chunk after it.
                Cut(walk, c, placed);
                return walk;
            } else if (const size_t records = (limit - std::min(limit, start)) / record;
                       records > 0) {
                accept(c, records * record, start + records * record);
                walk.gaps.push_back({pos, limit});
                pos = limit;
                continue;
            }
            // Neither fits: what stands up to the next chunk cannot be placed. Text whose head
            // would hold that chunk's identifier is no chunk at all and is passed over.
            if (limit >= start) {
                if (Bank(c.kind) && limit - start < record / BankRecords) {
                    // Not one record of the bank's kind could stand there: no bank, no letter.
                    walk.unplaced.push_back({c.kind, c.id, limit - c.id});
                } else {
                    walk.unplaced.push_back({c.kind, c.id});
                    // The bank keeps its letter, empty, so that the banks after it keep theirs.
                    if (Bank(c.kind)) {
                        walk.chunks.push_back({c.kind, c.id, 0});
                        ++placed[static_cast<size_t>(c.kind)];
                    }
                }
            }
            walk.gaps.push_back({pos, c.id});
            pos = limit;
        }
        walk.gaps.push_back({pos, std::max(pos, length_)});
        return walk;
    }

private:
    size_t RecordOf(int kind) const {
        return static_cast<size_t>(kind == ProgramChunk ? image_.ProgramBankSize
                                   : kind == CombinationChunk ? image_.CombinationBankSize
                                   : kind == KitChunk ? KitSize
                                   : kind == PatternChunk ? PatternSize : image_.GlobalSize);
    }

    void Cut(ChunkWalk& walk, const Candidate& c, const std::array<int, KindCount>& placed) {
        walk.cut = c.id;
        walk.cutKind = c.kind;
        walk.cutNumber = placed[static_cast<size_t>(c.kind)];
    }

    // From `p`, where the chain holds, past every chunk of another writer that stands there
    // (after padding) and holds the chain after itself. A container's head is not passed: the
    // chunks of ours it holds follow.
    size_t PastOtherChunks(ChunkWalk& walk, size_t p) const {
        while (true) {
            size_t q = p;
            while (q < length_ && q < p + MostPadding && content_[q] == '\0') ++q;
            const size_t end = OtherChunkEnd(q);
            if (end == Bytes::npos) return p;
            walk.gaps.push_back({p, q});
            p = end;
        }
    }

    // The end of another writer's chunk whose head stands at `q` and whose size holds the chain,
    // npos when there is none or the head is a container's: one filled by a chain of chunks of
    // ours, or that holds a chunk of ours within its fields, or another head whose data lie
    // inside it, or a chunk of ours that holds the chain, or a bank's head with room for a record
    // after it; or when a head of ours runs past its end.
    size_t OtherChunkEnd(size_t q) const {
        if (q + ChunkHeadLength > length_ || !shape_.OtherHeadAt(q)) return Bytes::npos;
        const size_t first = q + ChunkHeadLength, size = shape_.FourAt(q + 4);
        if (size > length_ - first || !shape_.HoldsAt(first + size)) return Bytes::npos;
        const size_t end = first + size;
        const auto inside = std::lower_bound(
            ids_.begin(), ids_.end(), first,
            [](const Candidate& c, size_t at) { return c.id < at; });
        if (FilledByOurChain(inside, first, end)) return Bytes::npos;
        for (auto c = inside; c != ids_.end() && c->id <= first + MostContainerFields; ++c)
            if (HeldInside(*c, end)) return Bytes::npos;
        for (size_t r = first; r <= first + MostContainerFields && r + ChunkHeadLength <= end;
             ++r)
            if (shape_.OtherHeadAt(r) && shape_.FourAt(r + 4) <= end - r - ChunkHeadLength)
                return Bytes::npos;
        const size_t from = static_cast<size_t>(inside - ids_.begin());
        const size_t linked = nextLinked_[from];
        if (linked < ids_.size() && ids_[linked].id < end && HeldInside(ids_[linked], end))
            return Bytes::npos;
        // A bank's head with room for a record after it (the first of each kind has the most)
        // is read or named where it stands, never passed over: a bank whose size is damaged in
        // a container whose own size runs past it, or a copy of a bank in another writer's data.
        for (const int kind : {ProgramChunk, CombinationChunk}) {
            const size_t bank = nextBank_[static_cast<size_t>(kind)][from];
            if (bank < ids_.size() &&
                ids_[bank].id + ChunkDataStart + RecordOf(kind) / BankRecords <= end)
                return Bytes::npos;
        }
        // The head of a chunk of ours that the chain places, cut by this size: the size is
        // damaged, not that head. Heads are 20 bytes at the most.
        for (auto c = std::lower_bound(ids_.begin(), ids_.end(),
                                       std::max(first, end - std::min(end, HeadOf(ProgramChunk))),
                                       [](const Candidate& k, size_t at) { return k.id < at; });
             c != ids_.end() && c->id < end; ++c)
            if (c->chained && c->id + HeadOf(c->kind) > end) return Bytes::npos;
        return end;
    }

    // Whether the data of another writer's chunk, from `first` to `end`, are chunks of ours one
    // after another from within the head's fields to the end (but for padding): a container of
    // ours, even one whose banks are all empty or short. Each chunk is placed by its size where
    // that holds the chain, else (its size damaged) by its fixed length, kits and patterns as
    // the whole records before the next chunk whose size holds, global data as all that stands
    // before it, and a bank whose head ends the container as empty. Chunks that hold nothing alone
    // are a container only where they are banks of one kind and the head's fields give their
    // number; an index that lists our identifiers with zero fields is that writer's bytes.
    bool FilledByOurChain(std::vector<Candidate>::const_iterator c, size_t first,
                          size_t end) const {
        if (c == ids_.end() || c->id > first + MostContainerFields) return false;
        const size_t fields = c->id;
        const int kind = c->kind;
        bool oneKind = Bank(kind), data = false;
        unsigned long count = 0;
        while (true) {
            const size_t start = c->id + HeadOf(c->kind);
            if (start > end) return false;
            size_t taken = c->size;
            if (!c->chained || c->size > end - start) {
                const size_t record = RecordOf(c->kind);
                if (Bank(c->kind) && end - start <= MostPadding &&
                    std::all_of(content_.begin() + static_cast<long>(start),
                                content_.begin() + static_cast<long>(end),
                                [](char b) { return b == '\0'; })) {
                    // Its head ends the container: an empty bank whose size is damaged.
                    taken = 0;
                } else if (Bank(c->kind)) {
                    taken = record;
                } else {
                    // Kits and patterns are the whole records before the next chunk that holds
                    // the chain, global data (of any length) all that stands before it.
                    const size_t held = nextChained_[static_cast<size_t>(c - ids_.cbegin()) + 1];
                    const size_t limit = held < ids_.size() ? std::min(end, ids_[held].id) : end;
                    const size_t room = limit > start ? limit - start : 0;
                    taken = c->kind != GlobalChunk ? room / record * record
                          : room >= record         ? room
                                                   : 0;
                }
                if ((taken == 0 && !Bank(c->kind)) || taken > end - start) return false;
            }
            oneKind = oneKind && c->kind == kind;
            data = data || taken > 0;
            ++count;
            size_t next = start + taken;
            while (next < end && next < start + taken + MostPadding && content_[next] == '\0')
                ++next;
            if (next == end) break;
            c = std::lower_bound(c + 1, ids_.cend(), next,
                                 [](const Candidate& k, size_t at) { return k.id < at; });
            if (c == ids_.end() || c->id != next) return false;
        }
        if (data) return true;
        if (!oneKind) return false;
        for (size_t f = first; f + 4 <= fields; ++f)
            if (shape_.FourAt(f) == count) return true;
        return false;
    }

    // Whether a chunk of ours stands inside another writer's chunk that ends at `end` as in a
    // container: its size fits its kind (so it holds data) and it ends inside; or, its size
    // damaged, its fixed length (kits and patterns: whole records) fills the outer chunk to its
    // end, but for padding. An empty chunk of ours makes no container: an index that lists our
    // identifiers with zero fields looks like a row of them.
    bool HeldInside(const Candidate& c, size_t end) const {
        const size_t start = c.id + HeadOf(c.kind);
        if (start > end) return false;
        const size_t room = end - start;
        if (c.fits && c.size <= room) return true;
        const size_t record = RecordOf(c.kind);
        const size_t fill = Bank(c.kind) || c.kind == GlobalChunk ? record : room / record * record;
        if (fill == 0 || fill > room || room - fill > MostPadding) return false;
        for (size_t p = start + fill; p < end; ++p)
            if (content_[p] != '\0') return false;
        return true;
    }

    // What the size field says under the counting, whether it fits the kind, and whether the
    // chain holds after it.
    void Size(Candidate& c) const {
        if (c.id + ChunkHeadLength > length_) return;
        const size_t size = shape_.FourAt(c.id + 4);
        const size_t start = c.id + HeadOf(c.kind);
        const size_t extra =
            counting_ == SizeCounting::AfterSize ? HeadOf(c.kind) - ChunkHeadLength : 0;
        if (counting_ == SizeCounting::None) {
            // No size holds the chain, but a bank whose size says it is empty by either way of
            // counting, its head whole and the chain holding after it, is an empty bank still:
            // a file of empty banks alone has no size that fits.
            if (Bank(c.kind) && (size == 0 || size == HeadOf(c.kind) - ChunkHeadLength) &&
                start <= length_ && shape_.HoldsAt(start)) {
                c.size = 0;
                c.chained = true;
            }
        } else if (size >= extra) {
            c.size = size - extra;
            const size_t record = RecordOf(c.kind);
            c.fits = c.kind == GlobalChunk ? c.size >= record
                   : Bank(c.kind)          ? c.size == record
                                           : c.size >= record && c.size % record == 0;
            c.chained =
                start <= length_ && c.size <= length_ - start && shape_.HoldsAt(start + c.size);
            c.linked = c.fits && c.chained;
        }
        // A bank whose size does not hold the chain, its head whole and the head of a chunk
        // right after it, is an empty bank whose size is damaged: it keeps its letter, so that
        // the bank after it is not read as its own. Not inside the file's head, where the chain
        // has not started, nor at the end of the file, which may have cut it.
        if (!c.chained && Bank(c.kind) && c.id >= FileHeadLength && shape_.DataAt(start) &&
            shape_.HoldsAt(start)) {
            c.size = 0;
            c.chained = c.emptied = true;
        }
    }

    const PcgImage& image_;
    const FileShape& shape_;
    const Bytes& content_;
    const size_t length_;
    const SizeCounting counting_;
    std::vector<Candidate> ids_;
    std::vector<size_t> nextLinked_;
    std::vector<size_t> nextChained_;
    std::vector<size_t> nextFitting_;
    std::array<std::vector<size_t>, 2> nextBank_;  // programs, combinations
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
    if (left.bytes == 0) return ChunkText(left.kind, left.number, left.id);
    return std::to_string(left.bytes) + " bytes at byte " + std::to_string(left.id + 1) +
           " that begin \"" + std::string(ChunkIds[left.kind]) + "\" but hold no whole " +
           (left.kind == ProgramChunk ? "program" : "combination");
}

// Where the file ends short of what its chunks and heads say, as a clause; empty when nothing
// says so. Container heads are looked for only between the chunks read, never in their data.
std::string EndText(const FileShape& shape, const ChunkWalk& walk) {
    const size_t length = shape.Length();
    const std::string ends = "it ends at byte " + std::to_string(length);
    if (walk.headCut != Bytes::npos)
        return ends + " inside the head of its " + ChunkWhat[walk.headCutKind] + " at byte " +
               std::to_string(walk.headCut + 1);
    if (walk.cut != Bytes::npos)
        return ends + " inside its " + ChunkText(walk.cutKind, walk.cutNumber, walk.cut) +
               ", which was left out";
    // A head stands wholly between two chunks, or is cut by the end of the file.
    const auto scan = [&](size_t from, size_t to) -> std::string {
        for (size_t p = from; p + (to == length ? 4 : ChunkHeadLength) <= to; ++p) {
            if (!shape.OtherHeadAt(p)) continue;
            const std::string named = "its head \"" +
                                      std::string(1, static_cast<char>(shape.At(p))) +
                                      static_cast<char>(shape.At(p + 1)) +
                                      static_cast<char>(shape.At(p + 2)) +
                                      static_cast<char>(shape.At(p + 3)) + "\" at byte " +
                                      std::to_string(p + 1);
            if (p + ChunkHeadLength > length) return ends + " inside " + named;
            const size_t size = shape.FourAt(p + 4);
            if (size > length - p - ChunkHeadLength)
                return ends + ", though " + named + " says " +
                       std::to_string(size - (length - p - ChunkHeadLength)) +
                       " more bytes follow";
        }
        return {};
    };
    for (const auto& [from, to] : walk.gaps)
        if (std::string text = scan(from, to); !text.empty()) return text;
    // A few letters and digits at the very end: the file ends inside an identifier.
    const size_t from = walk.gaps.empty() ? length : walk.gaps.back().first;
    for (size_t first = std::max(from, length - std::min<size_t>(length, 3)); first < length;
         ++first) {
        if (!shape.CutIdentifierAt(first) || (first > from && IdCharacter(shape.At(first - 1))))
            continue;
        std::string tail;
        for (size_t i = first; i < length; ++i) tail += static_cast<char>(shape.At(i));
        return ends + " inside an identifier (\"" + tail + "\")";
    }
    return {};
}

// The walk by the counting the file's own chunks agree on: the one by which more of them hold
// the chain; by the identifiers and fixed lengths alone when none does. Where as many hold it
// either way (global data alone count the same in both), the one by which more sizes hold the
// chain at all, empty and short banks included.
ChunkWalk WalkChunks(const PcgImage& image, const FileShape& shape, const Bytes& content) {
    ChunkWalker after(image, shape, content, SizeCounting::AfterSize);
    ChunkWalker dataOnly(image, shape, content, SizeCounting::DataOnly);
    const int a = after.Linked(), d = dataOnly.Linked();
    if (a == 0 && d == 0) return ChunkWalker(image, shape, content, SizeCounting::None).Run();
    if (a == d) return dataOnly.Chained() > after.Chained() ? dataOnly.Run() : after.Run();
    return d > a ? dataOnly.Run() : after.Run();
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
    image.NotPlaced.clear();
    image.EmptyBanks.clear();
}

std::string ScanPcgChunks(PcgImage& image, const Bytes& content) {
    ClearPcgChunkTable(image);
    const FileShape shape(content);
    const ChunkWalk walk = WalkChunks(image, shape, content);
    // With nothing to show, a file is refused: its chunks are cut or cannot be placed, or none
    // is found (random bytes, a file chosen by mistake).
    const bool none = std::none_of(walk.chunks.begin(), walk.chunks.end(),
                                   [](const FoundChunk& c) { return c.data > 0; });
    if (none && walk.cut != Bytes::npos)
        return "its " + ChunkText(walk.cutKind, -1, walk.cut) + " runs past the end of the file";
    // Cut inside the head of its first chunk: where it ends.
    if (none && walk.headCut != Bytes::npos) return EndText(shape, walk);
    // A few are named, the rest counted, so that one box can hold them.
    const auto name = [](std::string& text, const std::vector<LeftOut>& parts,
                         const char* more) {
        constexpr size_t MostNamed = 5;
        for (size_t i = 0; i < parts.size() && i < MostNamed; ++i)
            text += (i == 0 ? "the " : ", the ") + LeftOutText(parts[i]);
        if (parts.size() > MostNamed)
            text += " and " + std::to_string(parts.size() - MostNamed) + more;
    };
    std::vector<LeftOut> notPlaced, empty;
    for (const LeftOut& left : walk.unplaced)
        (left.number >= 0 ? empty : notPlaced).push_back(left);
    const auto chunk = std::find_if(notPlaced.begin(), notPlaced.end(),
                                    [](const LeftOut& l) { return l.bytes == 0; });
    if (none && chunk != notPlaced.end())
        return "its " + ChunkText(chunk->kind, -1, chunk->id) + " could not be placed";
    // Nothing but empty banks: the file holds nothing, and they are named.
    if (none && empty.size() == 1) return "it holds nothing: its one bank, the " +
                                          LeftOutText(empty.front()) + ", is empty";
    if (none && !empty.empty()) {
        std::string banks;
        name(banks, empty, " more");
        return "it holds nothing: its banks are empty (" + banks + ")";
    }
    if (none) return "no bank, drum kit, pattern or global data were found in it";
    image.EndsShort = EndText(shape, walk);
    name(image.NotPlaced, notPlaced, " more chunks");
    name(image.EmptyBanks, empty, " more banks");
    // Banks and chunks beyond the tables are counted, not placed: they are left out and named.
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
