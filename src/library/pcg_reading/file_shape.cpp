#include "library/pcg_reading/file_shape.h"

namespace qorvane::pcg {

FileShape::FileShape(const Bytes& content) : content_(content), length_(content.size()) {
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
        } else if (At(p) >= 'A' && At(p) <= 'Z' && OtherHeadAt(p)) {
            heads_.push_back({static_cast<uint32_t>(p), OtherHead});
        }
    }
    // Identifiers in the file's head are named when no chunk explains them.
    for (const uint32_t p : ids_)
        if (p < FileHeadLength && !TextAt(p + 4, 5)) inHead_.push_back(p);
    for (size_t p = length_ - std::min<size_t>(length_, 3); p < length_; ++p)
        if (p >= FileHeadLength && CutIdentifierAt(p) && (heads_.empty() || heads_.back().at < p)) {
            heads_.push_back({static_cast<uint32_t>(p), CutIdentifier});
            break;
        }
    // Only finding the heads needs every identifier.
    std::vector<uint32_t>().swap(ids_);
    heads_.shrink_to_fit();
}

bool FileShape::OtherHeadAt(size_t p) const {
    if (p + 4 > length_ || !(At(p) >= 'A' && At(p) <= 'Z') || !IdCharacter(At(p + 1)) ||
        !IdCharacter(At(p + 2)) || !IdCharacter(At(p + 3)) || IdentifierAt(p) >= 0)
        return false;
    const size_t first = p + ChunkHeadLength, last = first + MostContainerFields;
    if (first <= length_)
        if (const size_t size = FourAt(p + 4); size > 0 && size <= length_ - first) return true;
    // Letters that run on into a fifth ("PCMB1", a note's last letter before a head) are text,
    // not a head whose size says more than the file holds.
    if (p + 4 < length_ && IdCharacter(At(p + 4))) return false;
    if (last + 4 > length_) return true;
    const auto next = std::lower_bound(ids_.begin(), ids_.end(), first);
    return next != ids_.end() && *next <= last;
}

bool FileShape::CutIdentifierAt(size_t p) const {
    if (p >= length_ || length_ - p >= 4 || !(At(p) >= 'A' && At(p) <= 'Z')) return false;
    for (size_t i = p; i < length_; ++i)
        if (!IdCharacter(At(i))) return false;
    return true;
}

}  // namespace qorvane::pcg
