#include "library/pcg_reading/size_chain.h"

#include <algorithm>

#include "library/pcg_file.h"

namespace qorvane::pcg {

SizeChain::SizeChain(const PcgImage& image, const FileShape& shape, SizeCounting counting)
    : shape_(shape),
      length_(shape.Length()),
      counting_(counting),
      heads_(shape.Heads()),
      count_(static_cast<int32_t>(heads_.size())),
      records_{static_cast<size_t>(image.ProgramBankSize),
               static_cast<size_t>(image.CombinationBankSize), static_cast<size_t>(KitSize),
               static_cast<size_t>(PatternSize), static_cast<size_t>(image.GlobalSize)} {
    MarkFromTheEnd();
}

int32_t SizeChain::IndexFrom(size_t p) const {
    // Two cursors: the passes ask near the head they weigh and a chunk's length further on, in
    // turn; each search starts from the cursor nearer to `p`.
    const size_t n = heads_.size();
    const auto distance = [&](size_t cursor) {
        const size_t at = cursor < n ? heads_[cursor].at : length_;
        return at > p ? at - p : p - at;
    };
    if (distance(cursors_[1]) < distance(cursors_[0])) std::swap(cursors_[0], cursors_[1]);
    size_t& cursor_ = cursors_[0];
    const size_t from = std::min(cursor_, n);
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

int32_t SizeChain::IndexAt(size_t p) const {
    const int32_t i = IndexFrom(p);
    return i >= 0 && heads_[static_cast<size_t>(i)].at == p ? i : NoHead;
}

int32_t SizeChain::Landing(size_t end) const {
    if (end >= shape_.LastNonZero()) return ToTheEnd;
    const size_t zeros = shape_.ZerosAt(end);
    if (zeros > MostPadding) return Nowhere;
    const int32_t i = IndexAt(end + zeros);
    if (i < 0) return Nowhere;
    return CutByTheEnd(i) ? ToTheEnd : i;
}

int32_t SizeChain::EmptyLanding(int32_t i) const {
    const Head& h = HeadAt(i);
    const size_t start = h.at + HeadOf(h.kind);
    if (const Sized s = SizeAt(h.at, h.kind); (s.fits && s.size > 0) || !NumberFields(i))
        return Nowhere;
    if (start >= shape_.LastNonZero()) return ToTheEnd;
    const int32_t next = IndexAt(start);
    if (next < 0 || !Sound(next)) return Nowhere;
    return CutByTheEnd(next) ? ToTheEnd : next;
}

bool SizeChain::NumberFields(int32_t i) const {
    const Head& h = HeadAt(i);
    for (size_t f = h.at + ChunkHeadLength; f < h.at + HeadOf(h.kind) && f < length_; f += 4)
        if (shape_.At(f) != '\0') return false;
    return true;
}

bool SizeChain::Sound(int32_t i) const {
    // Four letters of ours with junk after them still begin something: an empty bank before them
    // ends there.
    return i == ToTheEnd || (i >= 0 && (HeadAt(i).kind >= 0 || Is(i, Holds) || CutByTheEnd(i)));
}

bool SizeChain::CountsRecords(int32_t i) const {
    const Head& h = HeadAt(i);
    const size_t fields = h.at + ChunkHeadLength;
    return fields + 8 <= length_ && shape_.FourAt(fields) <= static_cast<size_t>(BankRecords) &&
           shape_.FourAt(fields + 4) == UnitOf(h.kind);
}

bool SizeChain::DescribesOtherwise(int32_t i) const {
    const Head& h = HeadAt(i);
    const size_t fields = h.at + ChunkHeadLength, unit = UnitOf(h.kind);
    // Its count and record size both left zero by a writer that does not fill them.
    if (fields + 8 <= length_ && (shape_.FourAt(fields) | shape_.FourAt(fields + 4)) == 0)
        return true;
    const size_t raw = shape_.FourAt(h.at + 4), extra = HeadOf(h.kind) - ChunkHeadLength;
    for (const size_t size : {raw, raw >= extra ? raw - extra : Bytes::npos})
        if (size != Bytes::npos && size % unit == 0 && size <= RecordOf(h.kind)) return true;
    const int32_t end = FixedLanding(i);
    return end >= 0 && Ours(end) && Is(end, Holds);
}

bool SizeChain::RunsOver(int32_t i, size_t end) const {
    // While marking from the end, the last head of ours marked is the first after `i`.
    const int32_t k = marked_ ? NextWith(OursToEnd, i + 1, oursToEndFound_) : oursToEnd_;
    return k >= 0 && k > i && HeadAt(k).at < end;
}

bool SizeChain::RunsOverAChunk(int32_t i, size_t end) const {
    const int32_t k = marked_ ? NextWith(Anchored, i + 1, anchoredFound_) : anchored_;
    return k >= 0 && k > i && HeadAt(k).at < end;
}

bool SizeChain::BelieveSize(int32_t i, int32_t& land) const {
    const Head& h = HeadAt(i);
    const Sized s = SizeAt(h.at, h.kind);
    const size_t start = h.at + HeadOf(h.kind);
    land = Nowhere;
    if (!s.fits || start > length_ || s.size > length_ - start || RunsOver(i, start + s.size))
        return false;
    land = Landing(start + s.size);
    // Kits, patterns or global data whose size leads nowhere never take in a bank that its size
    // or fixed length places, or whose head counts its records as a bank's does.
    if (!Bank(h.kind) && land == Nowhere && wholeBank_ > i &&
        HeadAt(wholeBank_).at < start + s.size)
        return false;
    if (Bank(h.kind) && s.size == 0 && land != Nowhere && !Sound(land)) land = Nowhere;
    // An empty bank is one only where a head or the end follows its own.
    return land != Nowhere || !(Bank(h.kind) && s.size == 0);
}

bool SizeChain::OverNextHead(int32_t i) const {
    const Head& h = HeadAt(i);
    const size_t end = h.at + HeadOf(h.kind) + SizeAt(h.at, h.kind).size;
    const int32_t next = NextSound(i + 1);
    // A bank's head cut up by a loss of bytes counts too: the size runs over where bytes changed.
    const int32_t cutUp = NextWith(NoBank, i + 1, noBankFound_);
    return (next >= 0 && HeadAt(next).at < end) || (cutUp >= 0 && HeadAt(cutUp).at < end);
}

int32_t SizeChain::NextSound(int32_t k) const {
    if (soundFound_.from >= 0 && soundFound_.from <= k &&
        (soundFound_.at == NoHead || k <= soundFound_.at))
        return soundFound_.at;
    int32_t i = k;
    while (i < count_ && !Ours(i) && !Is(i, Holds)) ++i;
    soundFound_ = {k, i < count_ ? i : NoHead};
    return soundFound_.at;
}

void SizeChain::MarkFromTheEnd() {
    marks_.assign(heads_.size(), Mark{});
    for (int32_t i = count_; i-- > 0;) {
        const Head& h = HeadAt(i);
        bool believed = false, entered = false, container = false, fitting = false, placed = false,
             whole = false, honest = false;
        int32_t land = Nowhere;
        // What a bank's own fields say is asked once: most heads of a file are banks' heads.
        const bool cut = CutByTheEnd(i), counts = Bank(h.kind) && !cut && CountsRecords(i);
        const bool noBank = Bank(h.kind) && !cut && !counts && !DescribesOtherwise(i);
        if (cut || noBank) {
            land = Nowhere;
        } else if (h.kind >= 0) {
            believed = BelieveSize(i, land);
            const Sized s = SizeAt(h.at, h.kind);
            fitting = s.fits && s.size > 0;
            // A bank whose size holds needs no fixed length to anchor it.
            whole = Bank(h.kind) && !(believed && land != Nowhere) && PlacedWhole(i, count_);
            // The size is looked at first: most heads say no whole bank.
            const size_t record = RecordOf(h.kind), extra = HeadOf(h.kind) - ChunkHeadLength;
            honest = Bank(h.kind) && s.size != Bytes::npos &&
                     (s.size == record || s.size == record + extra || s.size + extra == record) &&
                     HonestHead(i);
            placed = believed || whole || (honest && NothingSaysOtherwise(i));
        } else {
            const size_t size = shape_.FourAt(h.at + 4), first = h.at + ChunkHeadLength;
            // A size of none is no chunk's: four letters before zero bytes.
            land = size > 0 && size <= length_ - first ? Landing(first + size) : Nowhere;
            if (land == Nowhere) {
                land = ContainerStart(i, false);
                entered = land >= 0;
            } else {
                // The chunks inside are marked already: they stand after its head.
                container = ContainerStart(i, true) >= 0;
                int32_t inner = InnerStart(i);
                // Or fields of its own, as long as a writer likes (text too), then our chunks up
                // to its end; but a head whose own fields or data are text is a note's quote.
                const bool far = !container && inner < 0 && nextInner_ >= 0 &&
                                 HeadAt(nextInner_).at < first + size;
                if (far) inner = nextInner_;
                if (!container && inner >= 0 && Quote(inner)) inner = NoHead;
                if (!container && inner >= 0) {
                    container = FilledByChunks(i, land, inner);
                    if (container && far) farInner_.emplace_back(i, inner);
                }
            }
            if (land == NoHead) land = Nowhere;
        }
        const bool holds = (believed || h.kind == OtherHead) && land != Nowhere;
        // A chunk of ours that its size, its fixed length or its whole records place: one a bank
        // that says it is whole must not run over.
        const bool anchored = h.kind >= 0 && !noBank &&
                              (holds || whole || (nextOurs_ >= 0 && FitsByRecords(i, nextOurs_)));
        // Entering a container whose size holds nothing mends a chain; it is no size that
        // holds, and no chunk of ours is refused for running over it.
        const bool toEnd = holds && !entered && (land == ToTheEnd || Is(land, ToEnd));
        // A bank with data that its size, or where its size holds nothing its fixed length,
        // places: one that makes another writer's chunk that holds it the file's own.
        const bool bankData =
            Bank(h.kind) && (believed && holds ? SizeAt(h.at, h.kind).size > 0 : placed);
        Mark& m = marks_[static_cast<size_t>(i)];
        m.land = land;
        m.flags = static_cast<uint16_t>(
            (believed ? Believed : 0) | (holds ? Holds : 0) | (toEnd ? ToEnd : 0) |
            (entered ? Entered : 0) | (container ? Container : 0) | (fitting ? Fitting : 0) |
            (placed ? Placed : 0) | (toEnd && h.kind >= 0 ? OursToEnd : 0) |
            (bankData ? BankData : 0) | (anchored ? Anchored : 0) | (noBank ? NoBank : 0));
        if (toEnd && h.kind >= 0) oursToEnd_ = i;
        if (anchored) anchored_ = i;
        if (honest) {
            m.flags |= h.kind == ProgramChunk ? HonestProgramBank : HonestCombinationBank;
            honest_[static_cast<size_t>(h.kind)] = i;
        }
        if (h.kind >= 0 && !noBank) nextOurs_ = i;
        if (Bank(h.kind) && (counts || whole || (holds && SizeAt(h.at, h.kind).size > 0)))
            wholeBank_ = i;
        if ((h.kind >= 0 && !noBank && !cut) || container) nextInner_ = i;
    }
    std::reverse(farInner_.begin(), farInner_.end());
    marked_ = true;
}

int32_t SizeChain::Resume(int32_t k) const {
    if (k < 0 || k >= count_) return NoHead;
    const int32_t holds = NextWith(Holds, k, holdsFound_), toEnd = NextWith(ToEnd, k, toEndFound_);
    if (holds >= 0 && (toEnd < 0 || holds == toEnd || ChainEnd(holds) <= HeadAt(toEnd).at))
        return holds;
    return toEnd;
}

int32_t SizeChain::NextWith(Flag flag, int32_t k, Found& found) const {
    if (found.from >= 0 && found.from <= k && (found.at == NoHead || k <= found.at))
        return found.at;
    int32_t i = k;
    while (i < count_ && !Is(i, flag)) ++i;
    found = {k, i < count_ ? i : NoHead};
    return found.at;
}

size_t SizeChain::ChainEnd(int32_t i) const {
    for (int32_t k = i;; k = MarkOf(k).land) {
        if (!Is(k, Holds) || Is(k, Entered)) return HeadAt(k).at;
        if (MarkOf(k).land == ToTheEnd) return length_;
    }
}

bool SizeChain::Fits(int32_t i, int32_t r) const {
    const Head& h = HeadAt(i);
    if (HeadAt(r).at < h.at + HeadOf(h.kind)) return false;
    return (Bank(h.kind) && EmptyLanding(i) == r) || FitsByRecords(i, r);
}

bool SizeChain::FitsByRecords(int32_t i, int32_t r) const {
    const Head& h = HeadAt(i);
    const size_t start = h.at + HeadOf(h.kind), record = RecordOf(h.kind);
    const size_t to = HeadAt(r).at;
    if (to < start) return false;
    if (h.kind == GlobalChunk) return to - start >= record && Landing(start + record) == r;
    const size_t whole = WholeRecords(i, to);
    return whole > 0 && Landing(start + whole) == r;
}

size_t SizeChain::WholeRecords(int32_t i, size_t to) const {
    const Head& h = HeadAt(i);
    const size_t start = h.at + HeadOf(h.kind), unit = UnitOf(h.kind);
    if (to < start) return 0;
    const size_t whole = (to - start) / unit * unit;
    return Bank(h.kind) ? std::min(whole, RecordOf(h.kind)) : whole;
}

int32_t SizeChain::PlausibleBefore(int32_t i, int32_t r, bool fits) const {
    int32_t k = fits ? r : NextWith(Fitting, i + 1, fittingFound_);
    if (k < 0 || k > r) k = r;
    // Or a bank that its size or fixed length places, or whose head says honestly it is whole: a
    // chunk read by its records must not pass over it. The reading asks from one head after
    // another before the same `r`: a search that found its bank after `i` stands.
    BankStop& last = bankStop_;
    if (last.from < 0 || last.from > i || last.r != r || last.stop <= i) {
        last = {i, r, r};
        for (int32_t b = NextOfOurs(i, r); b < r; b = NextOfOurs(b, r))
            if (Bank(HeadAt(b).kind) &&
                (Is(b, Holds) || Is(b, HonestProgramBank) || Is(b, HonestCombinationBank) ||
                 CountsRecords(b) || PlacedWhole(b, r))) {
                last.stop = b;
                break;
            }
    }
    return std::min(last.stop, k);
}

int32_t SizeChain::FixedLanding(int32_t i) const {
    const Head& h = HeadAt(i);
    const size_t start = h.at + HeadOf(h.kind);
    return start <= length_ && RecordOf(h.kind) <= length_ - start
               ? Landing(start + RecordOf(h.kind))
               : Nowhere;
}

bool SizeChain::CountsItsRecords(int32_t i) const {
    const Head& h = HeadAt(i);
    if (h.kind != KitChunk && h.kind != PatternChunk) return false;
    const Sized s = SizeAt(h.at, h.kind);
    const size_t record = RecordOf(h.kind);
    // The count follows the size, the record's size the count.
    const size_t count = h.at + ChunkHeadLength, recordSize = count + 4;
    return s.fits && recordSize + 4 <= length_ && shape_.FourAt(recordSize) == record &&
           shape_.FourAt(count) == s.size / record;
}

bool SizeChain::FirstInContainer(int32_t i) const {
    if (i <= 0 || HeadAt(i - 1).kind != OtherHead) return false;
    if (Is(i - 1, Entered)) return MarkOf(i - 1).land == i;
    return Is(i - 1, Container) && InnerStart(i - 1) == i;
}

bool SizeChain::HonestHead(int32_t i) const {
    const Head& h = HeadAt(i);
    if (!Bank(h.kind) || h.at + ChunkHeadLength + 4 > length_) return false;
    const size_t start = h.at + HeadOf(h.kind), record = RecordOf(h.kind);
    const size_t size = shape_.FourAt(h.at + 4);
    if (size != record && size != record + HeadOf(h.kind) - ChunkHeadLength) return false;
    return shape_.FourAt(h.at + ChunkHeadLength) == static_cast<size_t>(BankRecords) &&
           start <= length_ && record <= length_ - start;
}

bool SizeChain::HonestWhole(int32_t i) const {
    // Asked once the heads are marked: the mark says what the head says.
    return Is(i, HeadAt(i).kind == ProgramChunk ? HonestProgramBank : HonestCombinationBank) &&
           NothingSaysOtherwise(i);
}

bool SizeChain::NothingSaysOtherwise(int32_t i) const {
    const Head& h = HeadAt(i);
    const size_t end = h.at + HeadOf(h.kind) + RecordOf(h.kind);
    const size_t kind = static_cast<size_t>(h.kind);
    const int32_t same =
        marked_ ? NextWith(kind == ProgramChunk ? HonestProgramBank : HonestCombinationBank, i + 1,
                           honestFound_[kind])
                : honest_[kind];
    return !RunsOverAChunk(i, end) && !(same > i && HeadAt(same).at < end);
}

bool SizeChain::OwnsItsBytes(int32_t i, int32_t end) const {
    const Head& h = HeadAt(i);
    const size_t start = h.at + HeadOf(h.kind), record = RecordOf(h.kind);
    // Two whole banks side by side whose sizes are both damaged: each ends on the next.
    if (end >= 0) return Is(end, ToEnd) || (Bank(HeadAt(end).kind) && Is(end, Placed));
    // Or exactly on the file's last byte that is not zero: a length that ends among the zeros
    // after it may have run over a chunk inside and the zeros that pad the file after it.
    return end == ToTheEnd && start + record == shape_.LastNonZero();
}

bool SizeChain::ShortByCount(int32_t i) const {
    const Head& h = HeadAt(i);
    if (!CountsRecords(i)) return false;
    const size_t records = shape_.FourAt(h.at + ChunkHeadLength);
    if (records == 0 || records >= static_cast<size_t>(BankRecords)) return false;
    const size_t end = h.at + HeadOf(h.kind) + records * UnitOf(h.kind);
    if (end > length_) return false;
    const int32_t land = Landing(end);
    return land >= 0 && Sound(land);
}

bool SizeChain::CountsJust(int32_t i, size_t records) const {
    return CountsRecords(i) && shape_.FourAt(HeadAt(i).at + ChunkHeadLength) == records;
}

size_t SizeChain::RecordsItGives(int32_t i) const {
    const Head& h = HeadAt(i);
    const size_t count =
        h.at + ChunkHeadLength + 4 <= length_ ? shape_.FourAt(h.at + ChunkHeadLength) : 0;
    const Sized s = SizeAt(h.at, h.kind);
    return std::max(count <= static_cast<size_t>(BankRecords) ? count : 0,
                    s.fits ? s.size / UnitOf(h.kind) : 0);
}

int32_t SizeChain::LostBytesEnd(int32_t i) const {
    const Head& h = HeadAt(i);
    if (SizeAt(h.at, h.kind).size != RecordOf(h.kind) && !Is(i, HonestProgramBank) &&
        !Is(i, HonestCombinationBank))
        return NoHead;
    const size_t end = h.at + HeadOf(h.kind) + RecordOf(h.kind);
    // The next chunk the chain could go on at: ours, one whose size holds, or a container entered.
    int32_t k = i + 1;
    while (k < count_ && HeadAt(k).at < end && !Ours(k) && !Is(k, Holds) && !Is(k, Entered)) ++k;
    if (k >= count_ || HeadAt(k).at >= end) return NoHead;
    // A bank or a container there is the next chunk: a bank that lost bytes ends on it.
    while (!Bank(HeadAt(k).kind) && !Is(k, Container) && !Is(k, Entered) && Is(k, Holds) &&
           MarkOf(k).land >= 0 && HeadAt(MarkOf(k).land).at < end)
        k = MarkOf(k).land;
    return k;
}

bool SizeChain::PlacedWhole(int32_t i, int32_t r) const {
    const int32_t end = FixedLanding(i);
    const Head& h = HeadAt(i);
    if (end == Nowhere || ShortByCount(i)) return false;
    // A bank that ends exactly where the sizes hold from owns its bytes: a head inside them,
    // whatever its size, is its records' bytes.
    if (OwnsItsBytes(i, end)) return true;
    if (RunsOver(i, h.at + HeadOf(h.kind) + RecordOf(h.kind))) return false;
    if (end == ToTheEnd && EndsInTheZerosOver(i, h.at + HeadOf(h.kind) + RecordOf(h.kind)))
        return false;
    return end == ToTheEnd || Is(end, ToEnd) ||
           (r >= 0 && end >= 0 && (end == r || (end < r && HeadAt(end).kind >= 0)));
}

bool SizeChain::EndsInTheZerosOver(int32_t i, size_t end) const {
    if (!marked_ || end >= length_) return false;
    if (const int32_t k = NextWith(Believed, i + 1, believedFound_); k >= 0 && HeadAt(k).at < end)
        return true;
    // Or one whose own fixed length ends on the end too. Only the last bank's length of the
    // file is looked at: a length that ends in the zeros at the end starts there.
    for (int32_t k = i + 1; k < count_ && HeadAt(k).at < end; ++k) {
        const Head& h = HeadAt(k);
        if ((Bank(h.kind) || h.kind == GlobalChunk) &&
            EndsOnTheEnd(h.at + HeadOf(h.kind), RecordOf(h.kind)))
            return true;
    }
    return false;
}

bool SizeChain::EndsOnTheEnd(size_t start, size_t length) const {
    return start <= length_ && length <= length_ - start && Landing(start + length) == ToTheEnd;
}

int32_t SizeChain::NextOfOurs(int32_t i, int32_t r) const {
    for (int32_t k = i + 1; k < r; ++k)
        if (Ours(k)) return k;
    return r;
}

int32_t SizeChain::NextIdentifier(int32_t i, int32_t r) const {
    for (int32_t k = i + 1; k < r; ++k)
        if (HeadAt(k).kind >= 0) return k;
    return r;
}

int32_t SizeChain::PlacedBefore(int32_t k, int32_t r) const {
    const int32_t placed = NextWith(Placed, k, placedFound_);
    return placed >= 0 && placed < r ? placed : -1;
}

int32_t SizeChain::WholeBankFrom(size_t p) const {
    for (int32_t k = IndexFrom(p); k >= 0 && k < count_; ++k) {
        const Head& h = HeadAt(k);
        if (Bank(h.kind) && Ours(k) && h.at + HeadOf(h.kind) + RecordOf(h.kind) <= length_)
            return k;
    }
    return NoHead;
}

int32_t SizeChain::AfterGap(size_t p) const {
    for (int32_t k = IndexFrom(p); k >= 0 && k < count_; ++k)
        if (HeadAt(k).kind >= 0 || Is(k, Holds)) return k;
    return NoHead;
}

int32_t SizeChain::EndByRecords(int32_t i, bool& data) const {
    const Head& h = HeadAt(i);
    const size_t start = h.at + HeadOf(h.kind), record = RecordOf(h.kind);
    if (Bank(h.kind))
        if (const int32_t empty = EmptyLanding(i); empty != Nowhere) return empty;
    if (!NumberFields(i)) return Nowhere;
    data = true;
    if (h.kind == GlobalChunk)
        return record <= length_ - std::min(length_, start) ? Landing(start + record) : Nowhere;
    if (Bank(h.kind) && record <= length_ - std::min(length_, start) &&
        !RunsOver(i, start + record))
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

bool SizeChain::Quote(int32_t inner) const {
    const Head& h = HeadAt(inner);
    if (h.kind < 0) return false;
    const size_t fields = h.at + ChunkHeadLength, start = h.at + HeadOf(h.kind);
    // A head's fields after its size are numbers, whose highest bytes are zero: text there is a
    // writer's, four letters and a size sown into it.
    if (start > fields && shape_.TextAt(fields, start - fields)) return true;
    return shape_.TextAt(start, QuoteTextLength);
}

bool SizeChain::Within(int32_t k, size_t end) const {
    // Ending in the zeros at the end of the file, it ends within where those zeros begin inside.
    if (k < 0) return k != ToTheEnd || end >= shape_.LastNonZero();
    const size_t at = HeadAt(k).at;
    return at <= end || shape_.ZerosAt(end) >= at - end;
}

size_t SizeChain::EndBySize(int32_t i) const {
    const Head& h = HeadAt(i);
    return h.kind >= 0 ? h.at + HeadOf(h.kind) + SizeAt(h.at, h.kind).size
                       : h.at + ChunkHeadLength + shape_.FourAt(h.at + 4);
}

int32_t SizeChain::InnerStart(int32_t i) const {
    const size_t first = HeadAt(i).at + ChunkHeadLength;
    const int32_t from = IndexFrom(first);
    for (int32_t k = from; k >= 0 && k < count_ && HeadAt(k).at <= first + MostContainerLead; ++k)
        if (Ours(k) ? !CutByTheEnd(k) : Is(k, Container)) return k;
    const auto far = std::lower_bound(
        farInner_.begin(), farInner_.end(), i,
        [](const std::pair<int32_t, int32_t>& writer, int32_t at) { return writer.first < at; });
    return far != farInner_.end() && far->first == i ? far->second : NoHead;
}

bool SizeChain::FilledByChunks(int32_t i, int32_t land, int32_t k) const {
    const size_t end = HeadAt(i).at + ChunkHeadLength + shape_.FourAt(HeadAt(i).at + 4);
    bool data = false;
    for (int hops = 0; hops < MostContainerChunks; ++hops) {
        if (k == land) return data;
        if (k < 0 || HeadAt(k).at >= end) return false;
        const Head& h = HeadAt(k);
        if (Is(k, Holds)) {
            // A chunk inside ends within it: one whose size ends past it, though on the same
            // head after padding, is a writer's bytes.
            if (EndBySize(k) > end) return false;
            data = data || (h.kind >= 0 ? SizeAt(h.at, h.kind).size > 0 : Is(k, Container));
            k = MarkOf(k).land;
        } else if (Ours(k)) {
            bool records = false;
            k = EndByRecords(k, records);
            if (!Within(k, end)) return false;
            data = data || (records && k != Nowhere);
        } else {
            return false;
        }
    }
    return false;
}

int32_t SizeChain::ContainerStart(int32_t i, bool sizeHolds) const {
    const size_t first = HeadAt(i).at + ChunkHeadLength;
    const int32_t start = IndexFrom(first);
    // Its first chunk is ours, or, where its size holds nothing, a container of ours: a writer
    // that wraps the whole body around our containers, cut short.
    if (start < 0 || HeadAt(start).at > first + MostContainerFields || CutByTheEnd(start) ||
        (HeadAt(start).kind < 0 && (sizeHolds || !Is(start, Container))))
        return NoHead;
    const size_t fields = HeadAt(start).at;
    // Its chunks are looked at up to its end, where its size says one.
    const size_t size = shape_.FourAt(first - 4);
    const size_t end = size <= length_ - first ? first + size : length_;
    // A number's highest byte is zero where text's never is; padding is zero bytes.
    for (size_t f = first; f < fields; f += 4)
        if (shape_.At(f) != '\0' || (f + 4 > fields && shape_.NonZeroIn(f, fields))) return NoHead;
    // Where its own size holds nothing, the chunks of ours after its fields are where the
    // chain goes on; but not where it has no fields or its size is text (four letters
    // before a container's head, or before ours, are no container).
    if (!sizeHolds) return fields > first && !shape_.TextAt(first - 4, 4) ? start : NoHead;
    bool held = false, data = false, damaged = false;
    int count = 0;
    for (int32_t k = start; count < MostContainerChunks;) {
        int32_t next;
        if (Is(k, Holds)) {
            if (EndBySize(k) > end) break;
            held = true;
            data = data || SizeAt(HeadAt(k).at, HeadAt(k).kind).size > 0;
            next = MarkOf(k).land;
        } else if (!damaged) {
            damaged = true;
            bool records = false;
            next = EndByRecords(k, records);
            if (!Within(next, end)) next = Nowhere;
            data = data || (records && next != Nowhere);
            // Not placed by its records: the container's chunks go on at the first head
            // after it whose size holds.
            for (int32_t on = k + 1, steps = 0; next == Nowhere && on < count_ &&
                                                HeadAt(on).at < end && steps < MostContainerChunks;
                 ++on, ++steps)
                if (Is(on, Holds)) next = on;
        } else {
            break;
        }
        if (next == Nowhere) break;
        ++count;
        // Another writer's chunk among its chunks (a note) is stepped over by its size.
        for (int notes = 0; next >= 0 && HeadAt(next).kind == OtherHead && HeadAt(next).at < end &&
                            Is(next, Holds) && !Is(next, Entered) && notes < MostContainerChunks;
             ++notes)
            next = MarkOf(next).land;
        if (next == ToTheEnd || next < 0 || !Ours(next) || HeadAt(next).at >= end) break;
        k = next;
    }
    if (data) return start;
    // One chunk of ours with bytes alone in a container, its own size damaged, is entered
    // where a field counts it, and the chunk placed or named: whether its records end on the
    // container's end or it lost bytes and its container's size runs on over the chunks after.
    if (!held) {
        const Head& lone = HeadAt(start);
        const size_t from = lone.at + HeadOf(lone.kind);
        if (from + UnitOf(lone.kind) > end || !shape_.NonZeroIn(from, end)) return NoHead;
        count = 1;
    }
    for (size_t f = first; f + 4 <= fields; f += 4)
        if (shape_.FourAt(f) == static_cast<size_t>(count)) return start;
    return NoHead;
}

}  // namespace qorvane::pcg
