#include "library/pcg_reading/chain_reader.h"

#include <algorithm>

#include "library/pcg_file.h"
#include "library/pcg_reading/left_out_check.h"

namespace qorvane::pcg {

ChainReader::ChainReader(const SizeChain& chain, bool lenient, KindSet ownInside,
                         bool wholeInside)
    : c(chain),
      lenient(lenient),
      ownInside(ownInside),
      wholeInside(wholeInside),
      taken(static_cast<size_t>(chain.Count()), false) {}

ChainReading ChainReader::Read() {
    FollowTheChain();
    return {std::move(walk),  std::move(passed), kindsRead,         kindsInside,
            kindsWholeInside, std::move(taken),  std::move(covered)};
}

void ChainReader::Pass(size_t from, size_t to, bool bytes) {
    passed.push_back({from, to, bytes, c.Length()});
    ++awaitingRoom;
}

void ChainReader::Cover(size_t from, size_t to) {
    // Chunks read one after another, padding between, make one range: a file dense with
    // chunks keeps few.
    if (!covered.empty() && covered.back().second <= from &&
        c.Shape().ZerosAt(covered.back().second) >= from - covered.back().second) {
        covered.back().second = std::max(covered.back().second, to);
        return;
    }
    covered.emplace_back(from, to);
}

void ChainReader::PassHead(size_t from, size_t to) {
    if (headsAwaiting >= MostNamed) {
        ++passed.back().more;
        return;
    }
    Pass(from, to, true);
    passed.back().head = true;
    ++headsAwaiting;
}

void ChainReader::Reached(size_t at) {
    for (size_t k = passed.size() - awaitingRoom; k < passed.size(); ++k) passed[k].room = at;
    awaitingRoom = headsAwaiting = 0;
}

void ChainReader::Keep(const FoundChunk& chunk) {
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

void ChainReader::FollowTheChain() {
    const size_t length = c.Length();
    size_t p = std::min(FileHeadLength, length);
    Pass(FileIdLength, p, false);
    while (p < length && p < c.Shape().LastNonZero()) {
        while (!writerEnds.empty() && writerEnds.back() <= p) writerEnds.pop_back();
        const size_t zeros = c.Shape().ZerosAt(p);
        const int32_t i = zeros <= MostPadding ? c.IndexAt(p + zeros) : NoHead;
        if (i < 0) {
            // Bytes that no chunk explains: the chain goes on at the next head of ours
            // or whose size holds. Inside another writer's chunk that was entered they are
            // its own, up to its end at most.
            int32_t r = c.AfterGap(p);
            size_t to = r >= 0 ? c.HeadAt(r).at : length;
            const bool inWriters = !writerEnds.empty();
            if (inWriters) to = std::min(to, writerEnds.back());
            Pass(p, to, !inWriters);
            landed = inWriters && to == writerEnds.back();
            p = to;
            continue;
        }
        const size_t next = Take(i);
        if (next == Bytes::npos) break;
        p = next;
    }
}

size_t ChainReader::Take(int32_t i) {
    const Head& h = c.HeadAt(i);
    taken[static_cast<size_t>(i)] = true;
    // After a bank that says honestly it is whole, the bytes that no chunk explains are junk
    // after it, and a chunk of ours after them that its size, fixed length or records place
    // keeps its place as one a length reached.
    const bool wasLanded = landed || (afterHonest && c.Is(i, Anchored));
    landed = true;
    afterHonest = false;
    if (h.kind == CutIdentifier) {
        walk.cutIdentifier = h.at;
        Cover(h.at, c.Length());
        return Bytes::npos;
    }
    if (c.CutByTheEnd(i)) {
        Cover(h.at, c.Length());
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
    // Four letters that describe no bank are the bytes of whatever holds them: named, no letter.
    if (c.Is(i, NoBank)) {
        const size_t to = i + 1 < c.Count() ? c.HeadAt(i + 1).at : c.Length();
        PassHead(h.at, to);
        landed = false;
        return to;
    }
    if (c.SizeAt(h.at, h.kind).fits) ++walk.fitting;
    // A bank that says honestly it holds a whole bank is read whole, whatever its records hold and
    // whatever follows: bytes after it that hold no chunk are named. One found only by looking is
    // so read only where no head of ours stands in its bytes: a bank that lost bytes before the
    // next one's head says as much of itself.
    if (Bank(h.kind) && !c.Is(i, Holds) && c.HonestWhole(i)) {
        const size_t end = h.at + HeadOf(h.kind) + c.RecordOf(h.kind);
        const int32_t next = wasLanded ? c.Count() : c.NextIdentifier(i, c.Count());
        if (next == c.Count() || c.HeadAt(next).at >= end) {
            if (c.Is(i, Believed)) walk.explained += end - h.at;
            Chunk(i, c.RecordOf(h.kind));
            afterHonest = true;
            return end;
        }
    }
    const int32_t r = c.Resume(i + 1);
    // A size believed that leads nowhere is the chunk's where no size after it holds;
    // else only where its fixed length or whole records do not end on the head from
    // which the chain goes on and it runs over no head (bytes that hold no chunk may
    // follow a whole chunk, but not stand where a head is).
    if (c.Is(i, Believed) &&
        (c.Is(i, Holds) || r < 0 || lenient || (!c.Fits(i, r) && !c.OverNextHead(i))))
        return TakeBySize(i);
    if (Bank(h.kind)) return PlaceBank(i, r, wasLanded);
    if (r < 0) return PlaceAlone(i, wasLanded);
    return PlaceBefore(i, c.PlausibleBefore(i, r, c.Fits(i, r)));
}

size_t ChainReader::TakeOther(int32_t i) {
    const Head& h = c.HeadAt(i);
    const size_t size = c.Shape().FourAt(h.at + 4), first = h.at + ChunkHeadLength;
    const bool past = size > c.Length() - first;
    // A container is entered: its fields are its own, its chunks ours.
    const int32_t inner = c.Is(i, Entered)     ? c.MarkOf(i).land
                          : c.Is(i, Container) ? c.InnerStart(i)
                                               : c.ContainerStart(i, true);
    if (inner >= 0) {
        // A container entered whose size runs past the end tells of a cut, unless no file the
        // program reads could be that long: then its size is damaged and its chunks say all.
        if (past && first + size <= static_cast<size_t>(LongestPcgFile) &&
            walk.overrun == Bytes::npos)
            walk.overrun = h.at;
        return c.HeadAt(inner).at;
    }
    // Another writer's chunk whose size holds is stepped over; nothing in it is looked at,
    // unless it holds chunks of ours of a kind the file holds nowhere else: they are its own.
    if (c.Is(i, Holds)) return StepOver(i, first, first + size);
    // Its size holds nothing: its bytes are its own up to the next head that holds, but
    // a chunk of ours among them that its own size or its fixed length places is read, and
    // a head of ours among them that nothing places is named. A size that runs past the end
    // of the file tells of no cut: four letters and a number may stand anywhere.
    int32_t r = c.Resume(i + 1);
    landed = false;
    size_t to;
    if (const int32_t ours = c.PlacedBefore(i + 1, r >= 0 ? r : c.Count()); ours >= 0) {
        to = c.HeadAt(ours).at;
    } else {
        if (r < 0) r = i + 1 < c.Count() ? i + 1 : NoHead;
        to = r >= 0 ? c.HeadAt(r).at : c.Length();
    }
    Pass(first, to, false);
    return to;
}

size_t ChainReader::StepOver(int32_t i, size_t first, size_t end) {
    if (ownInside != 0) {
        const int32_t own = NextOwnInside(i + 1, end);
        if (own >= 0 && c.HeadAt(own).at < end) {
            // Entered at its first chunk, of ours or another writer's whose size holds: the
            // writer's fields before it are its own.
            writerEnds.push_back(end);
            const int32_t inner = c.AfterGap(first);
            return inner >= 0 && c.HeadAt(inner).at < end ? c.HeadAt(inner).at : end;
        }
        Cover(c.HeadAt(i).at, end);
        return end;
    }
    // Which kinds of ours it holds: read only where the file holds them nowhere else. The
    // chunks stepped over never overlap: each head is looked at once.
    for (int32_t k = c.IndexFrom(first); k >= 0 && k < c.Count() && c.HeadAt(k).at < end; ++k) {
        // What stands there as the file's own stands whole.
        if (!c.Ours(k) || !StandsInside(k, end, true)) continue;
        kindsWholeInside |= KindBit(c.HeadAt(k).kind);
        if (StandsInside(k, end, false)) kindsInside |= KindBit(c.HeadAt(k).kind);
    }
    Cover(c.HeadAt(i).at, end);
    return end;
}

bool ChainReader::StandsInside(int32_t k, size_t end, bool whole) const {
    const Head& h = c.HeadAt(k);
    const size_t start = h.at + HeadOf(h.kind);
    // A bank, which no note quotes whole by chance, stands as the file's own where its size,
    // or its fixed length, places it.
    if (Bank(h.kind))
        return c.Is(k, BankData) &&
               start + (c.Is(k, Holds) ? c.SizeAt(h.at, h.kind).size : c.RecordOf(h.kind)) <= end;
    // Whatever follows its data in the writer's chunk: its fields or text of its own.
    if (!c.Is(k, Believed) || start + c.SizeAt(h.at, h.kind).size > end) return false;
    // A kit, a pattern or the global data are short enough for a note to quote whole: they stand
    // as the file's own in a container of ours, or with a count and a record size that agree
    // with their size, as no text's bytes do. Where the file holds nothing of ours outside
    // writers' chunks, whatever stands whole in them is its own.
    return whole || c.CountsItsRecords(k) || c.FirstInContainer(k);
}

int32_t ChainReader::NextOwnInside(int32_t k, size_t end) {
    // Asked in the file's order, nested chunks inside the one last asked: the heads before
    // where the last search stopped hold none, and the search goes on from there.
    int32_t i = std::max(k, ownSearched);
    for (; i >= 0 && i < c.Count() && c.HeadAt(i).at < end; ++i) {
        const int kind = c.HeadAt(i).kind;
        if (c.Ours(i) && (ownInside & KindBit(kind)) != 0 && StandsInside(i, end, wholeInside)) {
            ownSearched = i;
            return i;
        }
    }
    ownSearched = i;
    return NoHead;
}

size_t ChainReader::TakeBySize(int32_t i) {
    const Head& h = c.HeadAt(i);
    const size_t size = c.SizeAt(h.at, h.kind).size, start = h.at + HeadOf(h.kind);
    walk.explained += HeadOf(h.kind) + size;
    if (Bank(h.kind) && size == 0)
        Empty(i);
    else
        Chunk(i, h.kind == GlobalChunk ? c.RecordOf(h.kind) : size);
    return start + size;
}

size_t ChainReader::PlaceBank(int32_t i, int32_t r, bool wasLanded) {
    const Head& h = c.HeadAt(i);
    const size_t start = h.at + HeadOf(h.kind), record = c.RecordOf(h.kind);
    if (c.PlacedWhole(i, r)) {
        Chunk(i, record);
        return start + record;
    }
    // A head found only by looking takes a letter only where its length places it.
    const bool letter = wasLanded;
    // A bank that says it is whole but lost bytes holds what stands in them up to the chunk
    // after it: it is read by its whole records only where they end there. Only a bank the
    // chain reached so owns bytes: one found by looking may be a writer's text.
    const int32_t lost = letter ? c.LostBytesEnd(i) : NoHead;
    if (lost >= 0) r = lost;
    if (r < 0) return PlaceAlone(i, letter);
    const int32_t next = lost >= 0 ? lost : c.NextOfOurs(i, r);
    const int32_t empty = c.EmptyLanding(i);
    // Where the bank may end, the nearest first, the second looked for only when needed; a bank
    // that lost bytes ends where they end or nowhere.
    for (int candidate = 0; candidate < (lost >= 0 ? 1 : 3); ++candidate) {
        const int32_t k = candidate == 0 ? next : candidate == 1 ? c.PlausibleBefore(i, r) : r;
        // An empty bank is one wherever a head follows its own; only a bank that keeps its
        // letter, or whose count's records end there, is read by its whole records.
        if (empty == k && k >= 0) {
            Empty(i);
            return c.HeadAt(k).at;
        }
        if (!c.FitsByRecords(i, k)) continue;
        const size_t whole = c.WholeRecords(i, c.HeadAt(k).at);
        if (!letter && !c.CountsJust(i, whole / c.UnitOf(h.kind))) continue;
        Chunk(i, whole);
        return c.HeadAt(k).at;
    }
    if (const size_t whole = ReadWholeWhereNothingElse(i); whole != 0) return whole;
    // A bank that keeps its letter holds the bytes up to the next head of ours, which the
    // chain so reaches, where they make a record at least, as it reaches a head after a length
    // that places a chunk.
    const size_t to = c.HeadAt(next).at;
    if (letter && c.Shape().NonZeroIn(start, to)) {
        NotPlaced(i);
        // The bank that lost bytes is named with them: heads in them are its records' bytes.
        if (lost >= 0) Cover(h.at, to);
        landed = c.Ours(next) && to - start >= c.UnitOf(h.kind);
    } else {
        PassHead(h.at, to);
        landed = false;
    }
    return to;
}

size_t ChainReader::PlaceBefore(int32_t i, int32_t r) {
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

size_t ChainReader::ReadWholeWhereNothingElse(int32_t i) {
    const Head& h = c.HeadAt(i);
    const size_t start = h.at + HeadOf(h.kind), record = c.RecordOf(h.kind);
    if (!lenient || start > c.Length() || record > c.Length() - start) return 0;
    Chunk(i, record);
    return start + record;
}

size_t ChainReader::PlaceAlone(int32_t i, bool wasLanded) {
    const Head& h = c.HeadAt(i);
    const size_t length = c.Length(), start = h.at + HeadOf(h.kind);
    const size_t record = c.RecordOf(h.kind);
    const int32_t after = i + 1 < c.Count() ? i + 1 : NoHead;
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
        // A bank whose length ends nowhere, or in the zeros at the end over a chunk of ours, is
        // read by its whole records where they end on the next chunk of ours.
        const int32_t end = c.Landing(start + record);
        if (Bank(h.kind) &&
            (end == Nowhere || (end == ToTheEnd && c.EndsInTheZerosOver(i, start + record)))) {
            const int32_t next = c.NextOfOurs(i, c.Count());
            if (wasLanded && next < c.Count() && c.Fits(i, next)) {
                Chunk(i, c.WholeRecords(i, c.HeadAt(next).at));
                return c.HeadAt(next).at;
            }
        } else if (end != Nowhere || h.kind == GlobalChunk) {
            // Read where its length ends on a head, padding or the end; global data of
            // another writer may run on to the next head.
            Chunk(i, record);
            if (h.kind == GlobalChunk) {
                const int32_t next = c.IndexFrom(start + record);
                return at(next);
            }
            return start + record;
        }
        if (const size_t whole = ReadWholeWhereNothingElse(i); whole != 0) return whole;
        // A head only found by looking takes no letter: its bytes are named.
        if (wasLanded && c.Shape().NonZeroIn(start, at(after)))
            NotPlaced(i);
        else
            PassHead(h.at, at(after));
        landed = false;
        return at(after);
    }
    const Sized s = c.SizeAt(h.at, h.kind);
    const int32_t next = c.IndexFrom(start + record);
    if (next < 0 || (s.fits && s.size > length - start)) {
        // Kits or patterns that run to the end end before a whole bank in their bytes: a bank's
        // records are never counted as theirs.
        if (const int32_t bank = c.WholeBankFrom(start + record); bank >= 0) {
            Chunk(i, (c.HeadAt(bank).at - start) / record * record);
            return c.HeadAt(bank).at;
        }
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

void ChainReader::Chunk(int32_t i, size_t data) {
    const Head& h = c.HeadAt(i);
    kindsRead |= KindBit(h.kind);
    Reached(h.at);
    // A bank read with fewer records than its head gives is named with those it holds.
    if (Bank(h.kind) && data > 0 && data < c.RecordOf(h.kind)) {
        const size_t records = data / c.UnitOf(h.kind), gives = c.RecordsItGives(i);
        if (gives > records)
            NameLeftOut(walk.readShort, walk.readShortCount,
                        {h.kind, h.at, placed[static_cast<size_t>(h.kind)], records, gives});
    }
    Keep({h.kind, h.at, data});
    ++placed[static_cast<size_t>(h.kind)];
    if (data > 0) Cover(h.at, h.at + HeadOf(h.kind) + data);
}

void ChainReader::Empty(int32_t i) {
    const Head& h = c.HeadAt(i);
    kindsRead |= KindBit(h.kind);
    Reached(h.at);
    NameLeftOut(walk.empty, walk.emptyCount,
                {h.kind, h.at, 0, placed[static_cast<size_t>(h.kind)]++});
    Keep({h.kind, h.at, 0});
}

void ChainReader::NotPlaced(int32_t i) {
    const Head& h = c.HeadAt(i);
    kindsRead |= KindBit(h.kind);
    Reached(h.at);
    // A bank keeps its letter: it is named by it.
    NameLeftOut(walk.notPlaced, walk.notPlacedCount,
                {h.kind, h.at, 0, Bank(h.kind) ? placed[static_cast<size_t>(h.kind)] : -1});
    if (walk.chunkNotPlaced.kind < 0) walk.chunkNotPlaced = {h.kind, h.at};
    if (!Bank(h.kind)) return;
    Keep({h.kind, h.at, 0});
    ++placed[static_cast<size_t>(h.kind)];
}

void ChainReader::Cut(int32_t i, size_t records) {
    const Head& h = c.HeadAt(i);
    kindsRead |= KindBit(h.kind);
    Reached(h.at);
    walk.cut = h.at;
    walk.cutKind = h.kind;
    walk.cutNumber = placed[static_cast<size_t>(h.kind)];
    walk.cutRecords = records;
    if (records > 0) Chunk(i, records * c.RecordOf(h.kind));
    Cover(h.at, c.Length());
}

ChunkWalk ReadByTheChain(const SizeChain& chain) {
    ChainReading reading = ChainReader(chain, false, 0, false).Read();
    // Chunks of ours inside other writers' chunks are the file's own where it holds no chunk of
    // their kind outside them and they stand there as the file's own do; beside the file's own
    // they are quotes. Where nothing of ours stands outside, whatever stands whole inside is.
    const bool wholeInside = reading.kindsRead == 0;
    const KindSet ownInside =
        (wholeInside ? reading.kindsWholeInside : reading.kindsInside) & ~reading.kindsRead;
    if (ownInside != 0) reading = ChainReader(chain, false, ownInside, wholeInside).Read();
    ChunkWalk walk = CheckWhatWasLeftOut(chain, std::move(reading));
    if (walk.withData) return walk;
    // Where nothing else could be read, a chunk of ours is read by every size believed (one
    // that runs over a head after it included), a bank by its fixed length where that lies in
    // the file, before the file is refused.
    ChunkWalk lenient =
        CheckWhatWasLeftOut(chain, ChainReader(chain, true, ownInside, wholeInside).Read());
    if (lenient.withData) return lenient;
    // A refusal names the first chunk of ours the file holds, wherever it stands (in another
    // writer's chunk too): it says nothing was found only where nothing of ours is.
    if (walk.chunkNotPlaced.kind < 0 && walk.emptyCount == 0)
        chain.Shape().OursIn(0, chain.Length(), [&](size_t id) {
            if (walk.chunkNotPlaced.kind < 0)
                walk.chunkNotPlaced = {chain.Shape().IdentifierAt(id), id};
        });
    return walk;
}

}  // namespace qorvane::pcg
