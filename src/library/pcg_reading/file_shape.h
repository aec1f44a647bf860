#pragma once
// Finding the heads of a PCG file: every place where a chunk may start, ours and other writers',
// in one pass over the file.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "library/pcg_reading/pcg_chunks.h"

namespace qorvane::pcg {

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
    explicit FileShape(const Bytes& content);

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
        uint32_t value;
        std::memcpy(&value, content_.data() + p, sizeof value);
        return __builtin_bswap32(value);
    }

    // Whether the `n` bytes from `p` are text (letters, digits, punctuation, blanks, line ends).
    bool TextAt(size_t p, size_t n) const {
        if (p + n > length_) return false;
        for (size_t i = p; i < p + n; ++i)
            if ((At(i) < 0x20 || At(i) > 0x7E) && At(i) != '\t' && At(i) != '\n' && At(i) != '\r')
                return false;
        return true;
    }

    // Whether the head of ours at `p` stands in prose, as a writer's note quotes one: words
    // before it and where its data would begin, longer than a record's name.
    bool Quoted(size_t p, int kind) const {
        return p >= NameLength && ProseAt(p - NameLength, NameLength) &&
               ProseAt(p + HeadOf(kind), 2 * NameLength);
    }
    // Text with a blank between words.
    bool ProseAt(size_t p, size_t n) const {
        return TextAt(p, n) && std::memchr(content_.data() + p, ' ', n) != nullptr;
    }

  private:
    // The head of a chunk of another kind at `p`: an identifier of letters and digits that
    // names no chunk of ours, and either a size of some bytes that lie in the file, or (a
    // container's) a chunk's identifier standing within its fields, or the file ending before
    // one could. Asked only while the heads are found: it leans on every identifier's place,
    // kept only then.
    bool OtherHeadAt(size_t p) const;

    // Whether the file ends in the first letters and digits of an identifier from `p` on.
    bool CutIdentifierAt(size_t p) const;

    const Bytes& content_;
    const size_t length_;
    std::vector<uint32_t> ids_;
    std::vector<uint32_t> inHead_;
    std::vector<uint32_t> overlapped_;
    std::vector<Head> heads_;
    size_t lastNonZero_ = 0;
};

}  // namespace qorvane::pcg
