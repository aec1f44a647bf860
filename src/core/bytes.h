#pragma once
// Instrument data are byte strings addressed by 1-based positions, as the instrument's own
// documentation counts them. Every read and write of record bytes goes through these helpers,
// so that code and layout tables read alike and nothing ever reads or writes past an end.
#include <cstdint>
#include <string>
#include <string_view>

namespace qorvane {

// One character per byte; records may hold any value 0..255.
using Bytes = std::string;

// Byte at 1-based position `pos`; 0 when the position lies outside the string.
inline uint8_t GetByte(std::string_view b, long pos) {
    if (pos < 1 || pos > static_cast<long>(b.size())) return 0;
    return static_cast<uint8_t>(b[static_cast<size_t>(pos - 1)]);
}

// Sets the byte at 1-based `pos`; does nothing outside the string.
inline void SetByte(Bytes& b, long pos, int value) {
    if (pos < 1 || pos > static_cast<long>(b.size())) return;
    b[static_cast<size_t>(pos - 1)] = static_cast<char>(value & 0xFF);
}

// `len` bytes from 1-based `pos`, cut short at the end of the string.
inline Bytes GetSpan(std::string_view b, long pos, long len) {
    if (pos < 1 || len <= 0 || pos > static_cast<long>(b.size())) return {};
    return Bytes(b.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(len)));
}

// Bytes from 1-based `pos` to the end.
inline Bytes GetTail(std::string_view b, long pos) {
    if (pos < 1 || pos > static_cast<long>(b.size())) return {};
    return Bytes(b.substr(static_cast<size_t>(pos - 1)));
}

// Overwrites bytes from 1-based `pos` with `data`; never changes the length of `b`: what
// would fall outside is dropped.
inline void PutSpan(Bytes& b, long pos, std::string_view data) {
    if (pos < 1) return;
    for (size_t i = 0; i < data.size(); ++i) {
        long p = pos + static_cast<long>(i);
        if (p > static_cast<long>(b.size())) break;
        b[static_cast<size_t>(p - 1)] = data[i];
    }
}

// Bits hi..lo (7 = most significant) of the byte at `pos`, shifted down.
inline int GetBits(std::string_view b, long pos, int hi, int lo) {
    if (hi < lo || lo < 0 || hi > 7) return 0;
    int width = hi - lo + 1;
    return (GetByte(b, pos) >> lo) & ((1 << width) - 1);
}

// Writes `value`, reduced to the field's width, into bits hi..lo of the byte at `pos`;
// the other bits keep their values.
inline void SetBits(Bytes& b, long pos, int hi, int lo, int value) {
    if (hi < lo || lo < 0 || hi > 7) return;
    int width = hi - lo + 1;
    int mask = ((1 << width) - 1) << lo;
    int old = GetByte(b, pos);
    SetByte(b, pos, (old & ~mask) | ((value << lo) & mask));
}

inline bool GetBit(std::string_view b, long pos, int bit) { return GetBits(b, pos, bit, bit) != 0; }
inline void SetBit(Bytes& b, long pos, int bit, bool on) { SetBits(b, pos, bit, bit, on ? 1 : 0); }

// Builds a byte string from a list of values, e.g. MakeBytes({0xF0, 0x42}).
inline Bytes MakeBytes(std::initializer_list<int> values) {
    Bytes out;
    out.reserve(values.size());
    for (int v : values) out.push_back(static_cast<char>(v & 0xFF));
    return out;
}

// Left-aligned and blank-padded (or cut) to `width` characters, as names are stored in records.
inline Bytes PadName(std::string_view name, size_t width = 16) {
    Bytes out(name.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// Upper-case hexadecimal of each byte, separated by blanks ("F0 42 30 63").
std::string HexText(std::string_view b, size_t maxBytes = SIZE_MAX);

}  // namespace qorvane
