#include "library/pcg_file.h"

#include <algorithm>
#include <cstdint>
#include <map>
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
// the data), or the data alone. Writers differ: the file is read whole under each, and the
// reading that explains it better is taken.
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
// The heads after a kit or pattern chunk whose size is damaged that are weighed as its end, and
// the chunks of a container counted to compare with its fields: a bound on the work per head.
constexpr size_t MostEndsWeighed = 48;
constexpr size_t MostContainerChunks = 64;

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

struct ChunkWalk {
    std::vector<FoundChunk> chunks;
    // Ranges between chunks that the reading passed over, the last one up to the end of the file.
    std::vector<std::pair<size_t, size_t>> gaps;
    // The chunk whose data the end of the file cuts, left out, and its number among its kind.
    size_t cut = Bytes::npos;
    int cutKind = 0;
    int cutNumber = 0;
    // The identifier of a chunk whose head the end of the file cuts (none of its data there).
    size_t headCut = Bytes::npos;
    int headCutKind = 0;
    std::vector<LeftOut> unplaced;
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
struct Head {
    size_t at;
    int kind;
};

// What stands where in a file: chunk identifiers, other writers' and containers' heads, and how
// many bytes up to each place are not zero.
class FileShape {
public:
    explicit FileShape(const Bytes& content) : content_(content), length_(content.size()) {
        nonZero_.assign(length_ + 1, 0);
        for (size_t i = 0; i < length_; ++i) {
            nonZero_[i + 1] = nonZero_[i] + (content_[i] != '\0' ? 1 : 0);
            if (i >= FileIdLength && IdentifierAt(i) >= 0) ids_.push_back(i);
        }
        lastNonZero_ = length_;
        while (lastNonZero_ > 0 && content_[lastNonZero_ - 1] == '\0') --lastNonZero_;
        // An identifier followed by text where a head's size and first field would stand is a
        // note's or a name's: no chunk. A damaged size alone may read as text; the fields after
        // it are numbers. Nor is one whose head holds another identifier of ours.
        std::vector<size_t> ours;
        for (const size_t p : ids_)
            if (!TextAt(p + 4, 5)) ours.push_back(p);
        std::vector<Head> heads;
        for (size_t i = 0; i < ours.size(); ++i) {
            const size_t p = ours[i];
            const int kind = IdentifierAt(p);
            if (i + 1 < ours.size() && ours[i + 1] < p + HeadOf(kind)) {
                overlapped_.push_back(p);
                continue;
            }
            ours_.push_back(p);
            if (p >= FileHeadLength) heads.push_back({p, kind});
        }
        std::vector<Head> others;
        for (size_t p = FileHeadLength; p + 4 <= length_; ++p)
            if (OtherHeadAt(p)) others.push_back({p, OtherHead});
        heads_.resize(heads.size() + others.size());
        std::merge(heads.begin(), heads.end(), others.begin(), others.end(), heads_.begin(),
                   [](const Head& a, const Head& b) { return a.at < b.at; });
        for (size_t p = length_ - std::min<size_t>(length_, 3); p < length_; ++p)
            if (p >= FileHeadLength && CutIdentifierAt(p) &&
                (heads_.empty() || heads_.back().at < p))
                heads_.push_back({p, CutIdentifier});
    }

    // Every place a chunk may start, from the end of the file's head on, in order.
    const std::vector<Head>& Heads() const { return heads_; }
    // Every identifier of ours that may be a head, from byte 8 on, and those whose heads hold
    // another.
    const std::vector<size_t>& Ours() const { return ours_; }
    const std::vector<size_t>& Overlapped() const { return overlapped_; }

    size_t Length() const { return length_; }
    size_t LastNonZero() const { return lastNonZero_; }
    unsigned char At(size_t i) const { return static_cast<unsigned char>(content_[i]); }
    // The bytes from `p` to `q` that are not zero.
    size_t NonZero(size_t p, size_t q) const { return nonZero_[q] - nonZero_[p]; }
    // Zero bytes from `p` on.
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
        const auto next = std::lower_bound(ids_.begin(), ids_.end(), first);
        return next != ids_.end() && *next <= last;
    }

    // Whether the `n` bytes from `p` are text (letters, digits, punctuation, blanks, line ends).
    bool TextAt(size_t p, size_t n) const {
        if (p + n > length_) return false;
        for (size_t i = p; i < p + n; ++i)
            if ((At(i) < 0x20 || At(i) > 0x7E) && At(i) != '\t' && At(i) != '\n' && At(i) != '\r')
                return false;
        return true;
    }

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
    std::vector<size_t> ids_;
    std::vector<size_t> ours_;
    std::vector<size_t> overlapped_;
    std::vector<Head> heads_;
    std::vector<uint32_t> nonZero_;
    size_t lastNonZero_ = 0;
};

// What a reading of the whole file costs, weighed tier by tier in this order: another writer's
// chunk stepped over that holds a chunk of ours; bytes that no chunk explains (zero bytes of
// padding aside); sizes that are not believed (a chunk placed by its
// fixed length or records, a short bank, a chunk cut by the end); then, the more the better,
// heads whose sizes hold, data bytes read and containers whose fields count the chunks they
// hold; and last the banks called empty and zero bytes beyond padding.
struct Cost {
    enum Tier { Hidden, Unexplained, Damaged, Held, Data, Counted, Emptied, Zeros, Tiers };
    std::array<long long, Tiers> v{};
    static Cost Of(Tier tier, long long n) {
        Cost c;
        c.v[tier] = n;
        return c;
    }
    Cost& Add(Tier tier, long long n) {
        v[tier] += n;
        return *this;
    }
    friend Cost operator+(Cost a, const Cost& b) {
        for (size_t i = 0; i < Tiers; ++i) a.v[i] += b.v[i];
        return a;
    }
    friend bool operator<(const Cost& a, const Cost& b) { return a.v < b.v; }
};

// One step of a reading: from a place to the next.
enum class Step {
    Bytes,          // bytes passed over: padding, or bytes no chunk explains
    Container,      // a container's head, up to the first chunk of ours it holds
    Other,          // another writer's chunk, by its size
    OtherCut,       // another writer's or a container's head whose size runs past the end
    IdentifierCut,  // the file ends inside an identifier
    Chunk,          // a chunk of ours with data
    Empty,          // a bank with no record: it keeps its letter
    NotPlaced,      // a bank placed by neither its size nor its fixed length: it keeps its letter
    Cut,            // a chunk of ours whose data the end of the file cuts
    HeadCut,        // a chunk of ours whose head the end of the file cuts
};

struct Edge {
    Step step = Step::Bytes;
    size_t from = 0;
    int kind = -1;
    size_t data = 0;
};

// Reads the file as a whole under one way of counting sizes: every head is a place a chunk may
// start, every chunk may be believed by its size or, its size damaged, placed by its fixed
// length, its whole records, as empty or as not placed; and the cheapest chain of steps from
// the end of the file's head to the end of the file is the reading. Each place has a bounded
// number of steps, so the work grows with the file.
class WholeReading {
public:
    WholeReading(const PcgImage& image, const FileShape& shape, SizeCounting counting)
        : image_(image), shape_(shape), length_(shape.Length()), counting_(counting),
          heads_(shape.Heads()), ours_(shape.Ours()), overlapped_(shape.Overlapped()) {
        for (std::vector<size_t>& next : nextOfKind_) next.assign(heads_.size() + 1, heads_.size());
        for (size_t i = heads_.size(); i-- > 0;)
            for (int kind = 0; kind < KindCount; ++kind)
                nextOfKind_[static_cast<size_t>(kind)][i] =
                    heads_[i].kind == kind ? i : nextOfKind_[static_cast<size_t>(kind)][i + 1];
        for (const Head& h : heads_)
            if (h.kind >= 0) {
                lastOurs_ = h.at;
                const Sized s = SizeAt(h.at, h.kind);
                if (s.fits && h.at + HeadOf(h.kind) <= length_ &&
                    s.size <= length_ - h.at - HeadOf(h.kind))
                    lastFitting_ = h.at;
            }
        Run();
    }

    const Cost& Total() const { return nodes_.at(length_).cost; }

    ChunkWalk Walk() const {
        std::vector<std::pair<size_t, Edge>> steps;
        for (size_t p = length_; p != start_;) {
            const Edge& e = nodes_.at(p).edge;
            steps.push_back({p, e});
            p = e.from;
        }
        std::reverse(steps.begin(), steps.end());
        ChunkWalk walk;
        std::array<int, KindCount> placed{};
        const auto gap = [&](size_t from, size_t to) {
            if (!walk.gaps.empty() && walk.gaps.back().second == from)
                walk.gaps.back().second = to;
            else
                walk.gaps.push_back({from, to});
        };
        // Runs of bytes passed over, and containers' fields: identifier text in them, or in
        // the file's head, is named. `true` for runs that are named when they hold no
        // identifier but bytes other than zero.
        std::vector<std::tuple<size_t, size_t, bool>> passed;
        std::vector<size_t> chunkAt;  // where the chunks of ours read or named stand
        for (const auto& [to, e] : steps) {
            const size_t from = e.from;
            switch (e.step) {
                case Step::Bytes:
                    gap(from, to);
                    if (!passed.empty() && std::get<1>(passed.back()) == from &&
                        std::get<2>(passed.back()))
                        std::get<1>(passed.back()) = to;
                    else
                        passed.push_back({from, to, true});
                    break;
                case Step::Container:
                    gap(from, to);
                    passed.push_back({from + ChunkHeadLength, to, false});
                    break;
                case Step::OtherCut:
                case Step::IdentifierCut: gap(from, to); break;
                case Step::Other: break;
                case Step::Chunk: {
                    chunkAt.push_back(from);
                    walk.chunks.push_back({e.kind, from, e.data});
                    ++placed[static_cast<size_t>(e.kind)];
                    // Bytes after a chunk's whole records, up to the head that ends it.
                    if (const size_t end = from + HeadOf(e.kind) + e.data;
                        e.kind != GlobalChunk && end < to)
                        gap(end, to);
                    break;
                }
                case Step::Empty:
                    chunkAt.push_back(from);
                    walk.unplaced.push_back({e.kind, from, 0, placed[static_cast<size_t>(e.kind)]++});
                    walk.chunks.push_back({e.kind, from, 0});
                    break;
                case Step::NotPlaced:
                    chunkAt.push_back(from);
                    walk.unplaced.push_back({e.kind, from});
                    walk.chunks.push_back({e.kind, from, 0});
                    ++placed[static_cast<size_t>(e.kind)];
                    break;
                case Step::Cut:
                    chunkAt.push_back(from);
                    walk.cut = from;
                    walk.cutKind = e.kind;
                    walk.cutNumber = placed[static_cast<size_t>(e.kind)];
                    break;
                case Step::HeadCut:
                    chunkAt.push_back(from);
                    gap(from, from);
                    walk.headCut = from;
                    walk.headCutKind = e.kind;
                    break;
            }
        }
        if (walk.gaps.empty() || walk.gaps.back().second != length_) gap(length_, length_);
        // Identifier text taken for no chunk: a bank's is named with the bytes up to the next
        // chunk of ours, another kind's as a chunk not placed. Text whose head would hold
        // another identifier is a name, and the bytes around it are not named.
        std::vector<LeftOut> named;
        const auto nameIn = [&](size_t from, size_t to, bool bytes) {
            const auto next = std::lower_bound(chunkAt.begin(), chunkAt.end(), to);
            const size_t room = next == chunkAt.end() ? length_ : *next;
            bool any = false;
            for (auto id = std::lower_bound(ours_.begin(), ours_.end(), from);
                 id != ours_.end() && *id < to; ++id) {
                any = true;
                const int kind = shape_.IdentifierAt(*id);
                named.push_back(Bank(kind) ? LeftOut{kind, *id, room - *id} : LeftOut{kind, *id});
            }
            const auto overlapped = std::lower_bound(overlapped_.begin(), overlapped_.end(), from);
            if (bytes && !any && shape_.NonZero(from, to) > 0 &&
                (overlapped == overlapped_.end() || *overlapped >= to))
                named.push_back({-1, from, to - from});
        };
        nameIn(FileIdLength, start_, false);
        for (const auto& [from, to, bytes] : passed) nameIn(from, to, bytes);
        std::sort(named.begin(), named.end(),
                  [](const LeftOut& a, const LeftOut& b) { return a.id < b.id; });
        walk.unplaced.insert(walk.unplaced.begin(), named.begin(), named.end());
        std::stable_sort(walk.unplaced.begin(), walk.unplaced.end(),
                         [](const LeftOut& a, const LeftOut& b) { return a.id < b.id; });
        return walk;
    }

private:
    struct Node {
        Cost cost;
        Edge edge;
    };
    // What a head of ours says under the counting.
    struct Sized {
        size_t size = Bytes::npos;  // data by the size field; npos when it says less than none
        bool fits = false;          // a size its kind can have, with data
        bool empty = false;         // a bank whose size says it holds nothing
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

    Sized SizeAt(size_t id, int kind) const {
        Sized s;
        if (id + ChunkHeadLength > length_) return s;
        const size_t raw = shape_.FourAt(id + 4);
        const size_t extra =
            counting_ == SizeCounting::AfterSize ? HeadOf(kind) - ChunkHeadLength : 0;
        if (raw < extra) return s;
        s.size = raw - extra;
        const size_t record = RecordOf(kind);
        s.fits = kind == GlobalChunk ? s.size >= record
               : Bank(kind)          ? s.size == record
                                     : s.size >= record && s.size % record == 0;
        s.empty = Bank(kind) && s.size == 0;
        return s;
    }

    // Whether a chunk of ours that stands from within another writer's chunk, from `first` to
    // `end`, runs on past its end and holds: that chunk's size is then wrong, and stepping over
    // it would hide ours.
    bool Straddled(size_t first, size_t end) const {
        auto h = HeadFrom(end);
        if (h == heads_.begin()) return false;
        --h;
        return h->at >= first && Confirmed(*h) &&
               h->at + HeadOf(h->kind) + SizeAt(h->at, h->kind).size > end;
    }

    // A head of ours whose size fits and ends where the next head (or the end) stands.
    bool Confirmed(const Head& h) const {
        if (h.kind < 0) return false;
        const Sized s = SizeAt(h.at, h.kind);
        const size_t start = h.at + HeadOf(h.kind);
        return s.fits && start <= length_ && s.size <= length_ - start &&
               HeadOrEndAfterPadding(start + s.size);
    }

    // The first head at or after `p`.
    std::vector<Head>::const_iterator HeadFrom(size_t p) const {
        return std::lower_bound(heads_.begin(), heads_.end(), p,
                                [](const Head& h, size_t at) { return h.at < at; });
    }
    bool HeadAt(size_t p) const {
        const auto h = HeadFrom(p);
        return h != heads_.end() && h->at == p;
    }
    // The place after padding from `p`: a head, or the end of the file after zero bytes alone.
    bool HeadOrEndAfterPadding(size_t p) const {
        if (p >= shape_.LastNonZero()) return true;
        const size_t zeros = shape_.ZerosAt(p);
        return zeros <= MostPadding && HeadAt(p + zeros);
    }

    // Bytes passed over from `p` to `q`: zero bytes alone are padding, free up to a writer's
    // most and at the end of the file.
    Cost Passed(size_t p, size_t q) const {
        const size_t nonZero = shape_.NonZero(p, q), zeros = q - p - nonZero;
        if (nonZero > 0) return Cost::Of(Cost::Unexplained, static_cast<long long>(nonZero))
                                    .Add(Cost::Zeros, static_cast<long long>(zeros));
        if (q == length_) return {};
        return Cost::Of(Cost::Zeros, zeros > MostPadding ? static_cast<long long>(zeros - MostPadding)
                                                         : 0);
    }

    void Reach(size_t to, size_t from, const Cost& cost, Step step, int kind = -1,
               size_t data = 0) {
        const Cost total = nodes_.at(from).cost + cost;
        auto [it, added] = nodes_.try_emplace(to);
        if (added || total < it->second.cost) it->second = {total, {step, from, kind, data}};
    }

    void Run() {
        start_ = std::min(FileHeadLength, length_);
        nodes_[start_] = {};
        for (auto it = nodes_.begin(); it != nodes_.end(); ++it) {
            const size_t p = it->first;
            if (p >= length_) continue;
            if (p >= shape_.LastNonZero()) Reach(length_, p, {}, Step::Bytes);
            const auto next = HeadFrom(p + 1);
            const size_t q = next == heads_.end() ? length_ : next->at;
            Reach(q, p, Passed(p, q), Step::Bytes);
            const auto head = HeadFrom(p);
            if (head == heads_.end() || head->at != p) continue;
            if (head->kind == CutIdentifier)
                Reach(length_, p, Cost::Of(Cost::Damaged, 1), Step::IdentifierCut);
            else if (head->kind == OtherHead)
                OtherSteps(p);
            else
                OurSteps(p, head->kind);
        }
    }

    void OurSteps(size_t id, int kind) {
        const size_t start = id + HeadOf(kind), record = RecordOf(kind);
        const Cost damaged = Cost::Of(Cost::Damaged, 1);
        if (id + ChunkHeadLength > length_ || start > length_ ||
            (start == length_ && !Bank(kind))) {
            Reach(length_, id, damaged, Step::HeadCut, kind);
            return;
        }
        const Sized s = SizeAt(id, kind);
        const auto chunk = [&](size_t data, size_t to, Cost cost) {
            Reach(to, id, cost.Add(Cost::Data, -static_cast<long long>(data)), Step::Chunk, kind,
                  data);
        };
        // Cut by the end only where no chunk of ours whose size fits follows: one that does
        // stands in the file, so this one is short, not cut.
        const auto cut = [&] {
            if (lastFitting_ == Bytes::npos || lastFitting_ < start)
                Reach(length_, id, damaged, start >= length_ ? Step::HeadCut : Step::Cut, kind);
        };
        // Believed by its size.
        if (s.fits && s.size <= length_ - start)
            chunk(kind == GlobalChunk ? record : s.size, start + s.size,
                  Cost::Of(Cost::Held, -1));
        else if (s.fits)
            cut();
        // Empty by its size only where the next head (or the end) follows; else the size is
        // damaged.
        const bool empty = s.empty && HeadOrEndAfterPadding(start);
        if (empty) Reach(start, id, Cost::Of(Cost::Emptied, 1), Step::Empty, kind);
        if (Bank(kind) && s.size != Bytes::npos && s.size > 0 && s.size < record &&
            s.size <= length_ - start)
            Reach(start + s.size, id, damaged, Step::NotPlaced, kind);
        // A size that fits, or says empty, and ends where the next head (or the end) stands is
        // the chunk's: nothing else is weighed. Else its size is damaged, or not the chunk's, and it is
        // placed another way.
        if ((s.fits && s.size <= length_ - start && HeadOrEndAfterPadding(start + s.size)) ||
            empty)
            return;
        // A chunk of ours whose size holds it, standing before this one's first record (its
        // global data) ends, is whole where this one is short: this one is not placed, and
        // neither runs over that chunk nor takes it in as records.
        const auto inside = HeadFrom(start + 1);
        const bool short_ = !Bank(kind) && inside != heads_.end() &&
                            inside->at < start + record && Confirmed(*inside);
        if (short_) Reach(inside->at, id, damaged, Step::NotPlaced, kind);
        if (Bank(kind) || kind == GlobalChunk) {
            if (record <= length_ - start) {
                if (!(Bank(kind) && s.fits)) chunk(record, start + record, damaged);
                // Global data of another writer may run longer, to the next head or the end,
                // where no head ends ours.
                if (kind == GlobalChunk && !short_ && !HeadOrEndAfterPadding(start + record)) {
                    const auto h = HeadFrom(start + record + 1);
                    chunk(record, h != heads_.end() ? h->at : length_, damaged);
                }
            } else if (!s.fits && start < length_ && shape_.NonZero(start, length_) > 0 &&
                       lastOurs_ == id) {
                // Its size damaged, it is cut only where no head of ours follows it.
                cut();
            }
        }
        if (Bank(kind)) {
            // Empty, its size damaged: the next head (or the end) stands right after its own.
            if (!s.fits && !empty && HeadOrEndAfterPadding(start))
                Reach(start, id, damaged + Cost::Of(Cost::Emptied, 1), Step::Empty, kind);
            // Not placed: it holds bytes up to one of the next heads, but no whole bank. Where
            // its size fits and more than a record's bytes stand between its end and the head,
            // they are something else (a chunk whose head is damaged): the bank is read by its
            // size and they are named, not swallowed with it.
            const size_t reach = s.fits && s.size <= length_ - start
                                     ? start + s.size + UnitOf(kind) : length_;
            size_t weighed = 0;
            for (auto h = HeadFrom(start + 1);
                 h != heads_.end() && h->at < reach && weighed < 3; ++h, ++weighed) {
                if (shape_.NonZero(start, h->at) > 0)
                    Reach(h->at, id, damaged, Step::NotPlaced, kind);
                if (h->kind >= 0) break;
            }
            return;
        }
        if (kind == GlobalChunk || short_) return;
        // Kits and patterns: the whole records up to one of the next heads, those that stand a
        // whole number of records on (after padding) and the first, or the end of the file. The
        // bytes of a part record before the first head are the damaged chunk's own: a chunk
        // short of a few bytes ends there, and is not read by a size that runs over that head.
        size_t weighed = 0;
        for (auto h = HeadFrom(start + record); h != heads_.end() && weighed < MostEndsWeighed;
             ++h, ++weighed) {
            const size_t records = (h->at - start) / record, end = start + records * record;
            if (weighed == 0 || end == h->at ||
                (h->at - end <= MostPadding && shape_.NonZero(end, h->at) == 0))
                chunk(records * record, h->at, weighed == 0 ? damaged : damaged + Passed(end, h->at));
        }
        if (length_ - start >= record && (lastFitting_ == Bytes::npos || lastFitting_ < start)) {
            const size_t records = (length_ - start) / record, end = start + records * record;
            chunk(records * record, length_, damaged + Passed(end, length_));
        }
    }

    void OtherSteps(size_t p) {
        // Cut by the end, it would hide a chunk of ours that stands within its fields, or one
        // whose size holds anywhere after it: that one stands in the file, so this is no cut.
        const size_t first = p + ChunkHeadLength;
        const auto ours = HeadFrom(first);
        const bool hides = (ours != heads_.end() && ours->kind >= 0 &&
                            ours->at <= first + MostContainerFields) ||
                           (lastFitting_ != Bytes::npos && lastFitting_ > p);
        const Cost cut = Cost::Of(Cost::Damaged, 1).Add(Cost::Hidden, hides ? 1 : 0);
        if (first > length_) {
            Reach(length_, p, cut, Step::OtherCut);
            return;
        }
        const size_t size = shape_.FourAt(p + 4);
        const size_t end = size <= length_ - first ? first + size : Bytes::npos;
        if (end == Bytes::npos)
            Reach(length_, p, cut, Step::OtherCut);
        else if (size > 0 && !Straddled(first, end) && Hides(first, end) == 0)
            Reach(end, p, Cost::Of(Cost::Held, -1), Step::Other);
        else if (size > 0) {
            // It holds a chunk of ours: stepping over it would hide that chunk, so the reading
            // goes on at the first of each kind in it as well. The bytes stepped over to reach
            // one are explained by nothing, so that no chunk of ours before it is skipped free.
            Reach(end, p, Cost::Of(Cost::Held, -1).Add(Cost::Hidden, 1), Step::Other);
            const size_t from = static_cast<size_t>(HeadFrom(first) - heads_.begin());
            for (int kind = 0; kind < KindCount; ++kind)
                if (const size_t k = nextOfKind_[static_cast<size_t>(kind)][from];
                    k < heads_.size() && heads_[k].at < end)
                    Reach(heads_[k].at, p,
                          Cost::Of(Cost::Unexplained,
                                   static_cast<long long>(shape_.NonZero(first, heads_[k].at))),
                          Step::Container);
        }
        // A container's head: the chunks of ours it holds follow its fields, from the first.
        for (auto h = HeadFrom(first); h != heads_.end() && h->at <= first + MostContainerFields;
             ++h) {
            if (h->kind < 0) continue;
            const bool counted = end != Bytes::npos && Counts(first, h->at, end);
            Reach(h->at, p, counted ? Cost::Of(Cost::Held, -1).Add(Cost::Counted, -1) : Cost{},
                  Step::Container);
            break;
        }
    }

    // Whether another writer's chunk whose data run from `first` to `end` holds a chunk of ours,
    // so that passing over it would hide that chunk: the chunks of ours that stand one after
    // another from within its first fields, or the first of each kind in it, is one whose size
    // fits and ends inside it, or one whose size is damaged with room for a record of its kind
    // inside it. An empty bank, or text that names a chunk with a size that runs on past it but
    // inside the file, is no chunk held.
    long long Hides(size_t first, size_t end) const {
        // 1 held, 0 not, -1 an empty bank: the chunks after it may be.
        const auto held = [&](size_t id, int kind) -> int {
            const size_t start = id + HeadOf(kind);
            if (start > end) return 0;
            const Sized s = SizeAt(id, kind);
            if (s.empty && HeadOrEndAfterPadding(start)) return -1;
            if (s.fits && s.size <= end - start) return 1;
            // Its fixed length, or its whole records, fill the chunk to its end but for padding.
            const size_t room = end - start, record = RecordOf(kind);
            const size_t fill = Bank(kind) || kind == GlobalChunk ? record : room / record * record;
            if (fill > 0 && fill <= room && room - fill <= MostPadding &&
                shape_.NonZero(start + fill, end) == 0)
                return 1;
            if (s.fits && s.size <= length_ - start) return 0;
            // Damaged: a bank is held where it could be whole, or where it stands first in the
            // chunk's fields as in a container; another kind where one record could stand.
            if (Bank(kind) && room < record && id > first + MostContainerFields) return 0;
            if (Bank(kind) && room < record && shape_.NonZero(id + ChunkHeadLength, start) > 0)
                return 0;
            return room >= UnitOf(kind) ? 1 : 0;
        };
        auto h = HeadFrom(first);
        const size_t from = static_cast<size_t>(h - heads_.begin());
        for (int kind = 0; kind < KindCount; ++kind) {
            const size_t k = nextOfKind_[static_cast<size_t>(kind)][from];
            if (k < heads_.size() && heads_[k].at < end && held(heads_[k].at, kind) == 1) return 1;
        }
        while (h != heads_.end() && h->kind < 0 && h->at <= first + MostContainerFields) ++h;
        if (h == heads_.end() || h->kind < 0 || h->at > first + MostContainerFields) return 0;
        for (size_t count = 0; count < MostContainerChunks; ++count) {
            const int is = held(h->at, h->kind);
            if (is >= 0) return is;
            const size_t after = h->at + HeadOf(h->kind), zeros = shape_.ZerosAt(after);
            if (zeros > MostPadding || after + zeros >= end) return 0;
            h = HeadFrom(after + zeros);
            if (h == heads_.end() || h->at != after + zeros || h->kind < 0) return 0;
        }
        return 0;
    }

    // Whether the fields of a container, from `first` to its first chunk at `chunk`, give the
    // number of the chunks of ours that fill it to `end`, each placed by its size.
    bool Counts(size_t first, size_t chunk, size_t end) const {
        size_t count = 0, p = chunk;
        while (count < MostContainerChunks) {
            const int kind = shape_.IdentifierAt(p);
            if (kind < 0 || !HeadAt(p)) return false;
            const Sized s = SizeAt(p, kind);
            const size_t start = p + HeadOf(kind);
            if (s.size == Bytes::npos || start > end || s.size > end - start) return false;
            ++count;
            const size_t after = start + s.size;
            if (end - after <= MostPadding && shape_.NonZero(after, end) == 0) break;
            const size_t zeros = shape_.ZerosAt(after);
            if (zeros > MostPadding) return false;
            p = after + zeros;
        }
        for (size_t f = first; f + 4 <= chunk; ++f)
            if (shape_.FourAt(f) == count) return true;
        return false;
    }

    const PcgImage& image_;
    const FileShape& shape_;
    const size_t length_;
    const SizeCounting counting_;
    const std::vector<Head>& heads_;
    const std::vector<size_t>& ours_;
    const std::vector<size_t>& overlapped_;
    std::array<std::vector<size_t>, KindCount> nextOfKind_;  // by head: the next of each kind
    std::map<size_t, Node> nodes_;
    size_t lastFitting_ = Bytes::npos;  // the last head of ours whose size fits, in the file
    size_t lastOurs_ = Bytes::npos;     // the last head of ours
    size_t start_ = 0;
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

// The reading of the whole file by the way of counting sizes under which more of its heads hold,
// and else under which it explains the file better.
ChunkWalk WalkChunks(const PcgImage& image, const FileShape& shape) {
    const WholeReading after(image, shape, SizeCounting::AfterSize);
    const WholeReading dataOnly(image, shape, SizeCounting::DataOnly);
    // The way of counting under which more heads hold is the file's: a reading that calls every
    // size damaged must not win by leaving a few bytes fewer unexplained.
    const Cost& a = after.Total();
    const Cost& d = dataOnly.Total();
    if (a.v[Cost::Held] != d.v[Cost::Held])
        return d.v[Cost::Held] < a.v[Cost::Held] ? dataOnly.Walk() : after.Walk();
    return d < a ? dataOnly.Walk() : after.Walk();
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
    const ChunkWalk walk = WalkChunks(image, shape);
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
