#include "library/pcg_reading/left_out_check.h"

#include <algorithm>

namespace qorvane::pcg {

namespace {

// Every head of ours that the reading neither took nor passed over, that stands in no chunk read
// and no other writer's chunk stepped over, and that its own size or fixed length places: so
// that nothing of ours is left out without a word. The ranges are in the file's order; each head
// is looked at once.
void NameWhatNothingHolds(const SizeChain& c, const ChainReading& reading,
                          std::vector<LeftOut>& named, size_t& count) {
    auto covered = reading.covered.begin();
    auto passed = reading.passed.begin();
    for (int32_t k = 0; k < c.Count(); ++k) {
        const Head& h = c.HeadAt(k);
        if (h.kind < 0 || reading.taken[static_cast<size_t>(k)]) continue;
        while (covered != reading.covered.end() && covered->second <= h.at) ++covered;
        while (passed != reading.passed.end() && passed->to <= h.at) ++passed;
        if (covered != reading.covered.end() && covered->first <= h.at) continue;
        if (passed != reading.passed.end() && passed->from <= h.at) continue;
        if (c.Is(k, Holds) || c.Is(k, Placed)) NameLeftOut(named, count, {h.kind, h.at});
    }
}

}  // namespace

ChunkWalk CheckWhatWasLeftOut(const SizeChain& c, ChainReading reading) {
    ChunkWalk& walk = reading.walk;
    std::vector<LeftOut> named;
    size_t namedCount = 0;
    NameWhatNothingHolds(c, reading, named, namedCount);
    LeftOut firstBank{-1, 0};
    for (const PassedRange& range : reading.passed) {
        namedCount += range.more;
        bool any = false;
        c.Shape().OursIn(range.from, range.to, [&](size_t id) {
            const int kind = c.Shape().IdentifierAt(id);
            // A head quoted in a writer's text is no chunk of ours left out: the bytes are the
            // writer's.
            if (c.Shape().Quoted(id, kind)) return;
            any = true;
            NameLeftOut(named, namedCount,
                        Bank(kind)
                            ? LeftOut{kind, id, range.room - id, -1, !c.Is(c.IndexAt(id), NoBank)}
                            : LeftOut{kind, id});
            if (!Bank(kind) && (walk.chunkNotPlaced.kind < 0 || id < walk.chunkNotPlaced.id))
                walk.chunkNotPlaced = {kind, id};
            if (Bank(kind) && firstBank.kind < 0) firstBank = {kind, id};
        });
        // Bytes around a name that spells identifiers are no chunk's either: not named.
        const std::vector<uint32_t>& names = c.Shape().Overlapped();
        const auto name = std::lower_bound(names.begin(), names.end(), range.from);
        if (range.bytes && !any && (name == names.end() || *name >= range.to) &&
            c.Shape().NonZeroIn(range.from, range.to)) {
            // Bytes right after bytes named are named with them.
            if (!named.empty() && named.back().kind < 0 &&
                named.back().id + named.back().bytes == range.from)
                named.back().bytes += range.to - range.from;
            else
                NameLeftOut(named, namedCount, {-1, range.from, range.to - range.from});
        }
    }
    // A file of which nothing is read names in its refusal the first chunk of ours it holds.
    if (walk.chunkNotPlaced.kind < 0) walk.chunkNotPlaced = firstBank;
    // Both lists stand in the file's order: their first parts are the first of all.
    walk.notPlaced.insert(walk.notPlaced.end(), named.begin(), named.end());
    std::stable_sort(walk.notPlaced.begin(), walk.notPlaced.end(),
                     [](const LeftOut& a, const LeftOut& b) { return a.id < b.id; });
    if (walk.notPlaced.size() > MostNamed) walk.notPlaced.resize(MostNamed);
    walk.notPlacedCount += namedCount;
    return std::move(walk);
}

}  // namespace qorvane::pcg
